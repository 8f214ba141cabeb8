// The repair of damaged content of HotFixManager: a container that failed to load is
// fetched again from where its row says it came from.

#include <filesystem>
#include <memory>

#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "core/Tools/Digest.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/Time.h"
#include "platform/engine/Workers.h"
#include "resources/ABLocation.h"
#include "resources/PackManifestUtil.h"
#include "resources/PathConst.h"
#include "update/HotFixManager.h"
#include "update/PackHotfixManager.h"

namespace Velmo::Resources {

using AssetBuilder::ABLocation;
using AssetBuilder::CsvFileListUtil;

namespace {

constexpr float kRepairRest = 1.0f;

// The result always holds a list, an empty one when the file is missing or unreadable.
// HandleAssetLoadError can therefore use it without a test and does not load it again for each
// error.
std::optional<HotFixManager::FileListMap> LoadList(const char* name) {
    try {
        if (auto list = CsvFileListUtil::LoadDicAtPath(PathConst::DestPath() + name))
            return list;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[HotFix] ") + name + ": " + e.what());
    }
    return HotFixManager::FileListMap{};
}

// The checksum a file list gives a file: of the unpacked text for a manifest, else of
// the bytes.
std::string ContentMd5(const std::string& id, const std::string& bytes) {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (!PathConst::CheckIsManifest(id))
        return Core::Tools::Digest::Md5Hex(data);
    try {
        return AssetBuilder::PackManifestUtil::GetMD5(data);
    } catch (const std::exception&) {
        // An empty result cannot equal the non-empty MD5 that Repair compares it with, so a
        // manifest that cannot be unpacked counts as a mismatch.
        return {};
    }
}

} // namespace

void HotFixManager::OnAssetLoadError(const std::string& name, const std::string& error) {
    if (Engine::Application::isQuitting())
        return;
    Core::GameManager* gm = Core::GameManager::Existing();
    if (!gm || !gm->Initialized()) {
        Engine::Debug::LogError("[HotFix] " + name + " failed to load (" + error +
                                ") before the framework runs: not repaired");
        return;
    }
    // The lists and the task map are touched only in the action run on the main thread. The lambda
    // holds copies of both strings, as the caller's may be gone by then.
    gm->DoActionInMainThread([name, error] { Instance().HandleAssetLoadError(name, error); });
}

void HotFixManager::HandleAssetLoadError(const std::string& name, const std::string& error) {
    if (!_fileListBase)
        _fileListBase = LoadList(PathConst::FileListName);
    if (!_fileListPack)
        _fileListPack = LoadList(PathConst::PacksFileListName);
    // While an entry for the name exists, further errors for it start no second repair and do not
    // reach AfterOnAssetLoadError.
    if (_redownloadTasks.count(name))
        return;
    const Row* row = _fileListBase->Find(name);
    // The pack list is asked only when the base list has no usable row, so the base row wins if
    // both have one.
    if (!row || !*row)
        row = _fileListPack->Find(name);
    if (row && *row) {
        // The entry must exist before the task starts, because Repair looks it up to store its
        // result.
        _redownloadTasks[name] = Redownload{};
        const Engine::Coroutine task = Core::CoroutineManager::Instance()->StartCoroutine(Repair(**row, name));
        // Looked up again, since the task may already have run a part of its work and the map may
        // have changed meanwhile.
        if (auto it = _redownloadTasks.find(name); it != _redownloadTasks.end() && !it->second.ended)
            it->second.task = task;
    }
    // Runs for names without a row too, and without waiting for the repair to end. The handler is
    // copied first, so it may replace itself while it runs.
    if (auto after = AfterOnAssetLoadError)
        after(name, error);
}

// Takes the row and the name by value, as the task outlives the call and the lists they came from
// may change during its waits.
Engine::Routine HotFixManager::Repair(AssetBuilder::CsvFileListInfo row, std::string name) {
    const unsigned life = life_;
    const std::string& file = row.BundleName;
    std::string source;
    std::string bytes;
    std::string why;
    bool fetched = false;
    const bool plain = Engine::Files::IsValidName(file, Engine::Files::NameForm::PlainName);
    const std::string root = PathConst::GetServerRootUrl(0);
    const auto location = static_cast<ABLocation>(row.Location);
    // A root is needed only for content that comes from a server; PersistentBase is read from the
    // app and works without one.
    if ((location == ABLocation::PersistentPack || location == ABLocation::PersistentHotfix) && root.empty())
        why = "no content server is configured";
    switch (location) {
    case ABLocation::PersistentPack:
        source = PathConst::GetPackOSPath(root, PackHotfixManager::PackVersion, 0) + PathConst::AssetBundlePath;
        break;
    case ABLocation::PersistentHotfix:
        source = PathConst::GetHotfixOSBundlePath(root, PathConst::AppVer());
        break;
    case ABLocation::PersistentBase:
        source = PathConst::SourceOSPath();
        break;
    default:
        why = "its place is not the writable folder: nothing to fetch";
        break;
    }
    // What the fetch hands back; shared, as this task may be stopped before it ends.
    struct Got {
        bool done = false;
        bool ok = false;
        std::string bytes;
        std::string error;
    };
    auto got = std::make_shared<Got>();
    // A non-empty why is the sign that nothing may be fetched: both branches below require it to
    // be empty, and so does taking over the result.
    if (!plain) {
        why = "the file name \"" + file + "\" is not a plain file name";
    } else if (why.empty() && location == ABLocation::PersistentBase) {
        // The packaged content is a folder of the app, read on the worker.
        Engine::Workers::Run(
            [got, path = source + file] {
                try {
                    got->bytes = Engine::Files::ReadGuarded(path);
                    got->ok = true;
                } catch (const std::exception& e) {
                    got->error = e.what();
                }
            },
            [got] { got->done = true; });
        // A plain pointer: the task keeps got alive while it waits.
        const Got* waiting = got.get();
        co_await Engine::WaitUntil{[waiting] { return waiting->done; }};
    } else if (why.empty()) {
        const Engine::Coroutine fetch = DownloadManager::Instance().DownloadOne(
            source + file,
            [got](const std::string* data, const std::string& e) {
                got->done = true;
                got->ok = data != nullptr;
                if (data)
                    got->bytes = *data;
                got->error = e;
            },
            3, 1.0f, "", row.Size, CheckIsUAb(row.ID, row.EncryptKeyType), row.MD5);
        // The callback may have run inside DownloadOne, in which case there is nothing left to
        // wait for.
        if (!got->done)
            co_await fetch;
        // The fetch ended without calling back, so it gave neither data nor a reason.
        if (!got->done)
            got->error = "stopped";
    }
    if (why.empty()) {
        fetched = got->ok;
        bytes = std::move(got->bytes);
        why = got->error;
    }
    bool repaired = false;
    if (fetched) {
        // The copy is checked in memory, so a mismatch leaves the file on disk as it was. A row
        // without an MD5 is written unchecked.
        if (!row.MD5.empty() && ContentMd5(row.ID, bytes) != row.MD5) {
            why = "the fetched copy does not match its MD5";
        } else if (!Engine::Files::TryWriteAtomic(PathConst::DestPath() + file, bytes, &why)) {
            why = "cannot write " + file + ": " + why;
        } else {
            repaired = true;
        }
    }
    // life_ may have changed during the waits; the task then ends without logging or touching
    // _redownloadTasks.
    if (life != life_)
        co_return;
    const std::string result = repaired ? "repaired from " + source + file : "not repaired: " + why;
    if (repaired)
        Engine::Debug::Log("[HotFix] " + name + " " + result);
    else
        Engine::Debug::LogWarning("[HotFix] " + name + " " + result);
    // The result is stored before the rest below, so it can be read while the task is still
    // waiting.
    if (auto it = _redownloadTasks.find(name); it != _redownloadTasks.end()) {
        it->second.repaired = repaired;
        it->second.result = result;
    }
    // Measured in unscaled time, so the rest also passes while the game time is paused.
    const float until = Engine::Time::unscaledTime() + kRepairRest;
    co_await Engine::WaitUntil{[until] { return Engine::Time::unscaledTime() >= until; }};
    if (life != life_)
        co_return;
    if (auto it = _redownloadTasks.find(row.ID); it != _redownloadTasks.end()) {
        it->second.ended = true;
        it->second.task = {};
    }
}

} // namespace Velmo::Resources

/*
 * Installs the packaged content and carries the manager's settings, reporting and reset code.
 * CheckInstall compares the build identifier with the stored one and, when they differ or the file
 * list is missing, starts InstallCo on the task host. InstallCo alternates between workers, which
 * do the bulk file work, and the main thread, which owns the members; EndInstall closes each run
 * that was not dropped. Workers hand results back through shared job objects whose atomic flag is
 * set last. A generation number, compared after each wait and in the copy callbacks, keeps a
 * dropped install from touching the state of a newer one.
 */
#include "update/HotFixManager.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <random>
#include <set>

#include "core/Compression/CompressionHelper.h"
#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "core/Setting/VelmoSetting.h"
#include "core/Tools/Digest.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/Workers.h"
#include "platform/native/Device.h"
#include "resources/ABLocation.h"
#include "resources/Csv/CsvLoader.h"
#include "resources/CsvFileListUtil.h"
#include "resources/DeviceLevel/DeviceLevel.h"
#include "resources/GraphicsQualityExtensions.h"
#include "resources/PackManifestUtil.h"
#include "resources/PathConst.h"
#include "resources/ResourcesLoaderSetting.h"
#include "resources/loader/AssetLoadError.h"
#include "update/DownloadManager.h"
#include "update/PackHotfixManager.h"

namespace Velmo::Resources {

// Built on first use. The constructor must not call Instance() itself, since that would re-enter
// the initialisation of this static; its handler does so only when an error arrives.
HotFixManager& HotFixManager::Instance() {
    static HotFixManager instance;
    return instance;
}

HotFixManager::HotFixManager() {
    AssetLoadError::OnAssetLoadError = [](const std::string& name, const std::string& error) {
        Instance().OnAssetLoadError(name, error);
    };
}

namespace {

// The packaged platform folder ("Android/"): its files are copied flat into the
// writable folder, where the file lists name them by file name.
std::string OSFolder() {
    return std::string(PathConst::OSDir) + "/";
}

// Packaged files by their path relative to the root, in name order.
std::vector<std::string> PackagedFiles(const std::filesystem::path& root) {
    // The error-code overloads keep this from throwing on file-system errors: a missing root gives
    // an empty list, a failed step ends the walk with what was found so far, and an entry that
    // cannot be examined is skipped.
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        // generic_string uses forward slashes on every platform, which the platform-folder prefix
        // test and the search for '/' in CopyPackagedTree depend on.
        std::string rel = std::filesystem::relative(it->path(), root, ec).generic_string();
        if (!rel.empty())
            files.push_back(std::move(rel));
    }
    // Directory order is unspecified. BuildGuid hashes the files in this order, so without the
    // sort the same content could yield different identifiers.
    std::sort(files.begin(), files.end());
    return files;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, std::string_view head) {
    return text.rfind(head, 0) == 0;
}

bool EndsWith(const std::string& text, std::string_view tail) {
    // The length test must come first: with a tail longer than the text the subtraction would wrap
    // around.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Result of the first worker job. Only done is atomic; the other fields belong to the worker until
// the main thread has seen done as true.
struct TreeCopy {
    std::atomic<bool> done{false};
    std::string error;
    int copied = 0;
    // Files the copy put directly in the destination folder.
    std::set<std::string> topLevel;
};

// The packaged files outside the platform folder (scripts, settings, data texts) by
// their paths: the engine's built-in folder serves them here, where the platform
// folder's files come through the copy list.
void CopyPackagedTree(const std::filesystem::path& root, const std::filesystem::path& dest,
                      const std::string& failCopyOf, TreeCopy& out) {
    // The first file that fails ends the copy. Files written before it stay in place, and the
    // exception becomes the job's error text instead of leaving the worker.
    try {
        for (const std::string& rel : PackagedFiles(root)) {
            if (StartsWith(rel, OSFolder()))
                continue;
            if (rel == failCopyOf)
                throw Engine::FileError("cannot read " + (root / rel).string() + ": injected failure");
            const std::string bytes = Engine::Files::ReadGuarded(root / rel);
            Engine::Files::WriteAtomic(Engine::Files::Resolve(dest, rel, Engine::Files::NameForm::RelativePath), bytes);
            ++out.copied;
            // These names are remembered because the final clean-up deletes files directly in the
            // folder that no list names. "a.txt" is recorded; "data/a.txt" is not, as the clean-up
            // does not enter subfolders.
            if (rel.find('/') == std::string::npos)
                out.topLevel.insert(rel);
        }
    } catch (const std::exception& e) {
        out.error = e.what();
    }
}

// Result of the second worker job, with the same rule: error may be read only after done is seen
// as true.
struct ListsJob {
    std::atomic<bool> done{false};
    std::string error;
};

// What the copied lists need once every file is in place: the pack lists and pack
// manifests merged, the installed list marked as built in, and the files no list
// names deleted. Each step runs even when an earlier one failed; the first failure
// is the result.
void FinishInstalledLists(const std::filesystem::path& dest, const std::vector<std::string>& packLists,
                          const std::vector<std::string>& packManifests, bool useStreamingAsset,
                          bool manualLoadManifest, const std::set<std::string>& copiedTopLevel, ListsJob& out) {
    using AssetBuilder::ABLocation;
    using AssetBuilder::CsvFileListUtil;
    // Runs one step and turns an exception into a logged message, so the steps after it still run.
    // Only the first message is kept in out.error.
    auto step = [&](const char* what, const std::function<void()>& body) {
        try {
            body();
        } catch (const std::exception& e) {
            const std::string why = std::string(what) + ": " + e.what();
            Engine::Debug::LogError("[HotFix] install: " + why);
            if (out.error.empty())
                out.error = why;
        }
    };
    if (!packLists.empty())
        step("merging the pack lists", [&] {
            // The merge starts from the pack list already in the folder, whose rows are marked as
            // downloaded packs. Rows of the lists just copied are set afterwards, in the order of
            // packLists.
            CsvFileListUtil::FileListMap merged;
            if (auto local = CsvFileListUtil::LoadDicAtPath(dest / PathConst::PacksFileListName)) {
                merged = std::move(*local);
                for (auto [id, row] : merged)
                    if (row)
                        row->Location = static_cast<int>(ABLocation::PersistentPack);
            }
            for (const std::string& name : packLists)
                if (auto list = CsvFileListUtil::LoadDicAtPath(dest / name))
                    for (auto [id, row] : *list) {
                        if (!row)
                            continue;
                        // With streaming on, the containers were not copied to the folder, so
                        // their rows keep the location they were written with.
                        if (!useStreamingAsset)
                            row->Location = static_cast<int>(ABLocation::PersistentBase);
                        merged.Set(id, row);
                    }
            CsvFileListUtil::Save(merged, dest / PathConst::PacksFileListName);
        });
    if (!manualLoadManifest && !packManifests.empty())
        step("merging the pack manifests", [&] {
            // A folder without a merged manifest starts from an empty one. An exception from this
            // load fails the whole step, unlike one from a single pack manifest below.
            auto merged = AssetBuilder::PackManifestUtil::Load(dest / PathConst::PacksManifestName);
            if (!merged)
                merged = std::make_shared<AssetBuilder::PackAssetBundleManifest>();
            for (const std::string& name : packManifests) {
                std::shared_ptr<AssetBuilder::PackAssetBundleManifest> m;
                // The inner catch confines a bad pack manifest to itself: it is logged and left
                // out, the others are still merged, and the install does not fail for it.
                try {
                    m = AssetBuilder::PackManifestUtil::Load(dest / name);
                } catch (const std::exception& e) {
                    Engine::Debug::LogError("[HotFix] install: pack manifest " + name + ": " + e.what());
                }
                if (m)
                    for (auto [key, info] : m->Infos())
                        merged->Infos().Set(key, info);
            }
            merged->Infos();
            merged->Save(dest / PathConst::PacksManifestName);
        });
    if (!useStreamingAsset)
        step("marking the installed list", [&] {
            if (auto list = CsvFileListUtil::LoadDicAtPath(dest / PathConst::FileListName)) {
                for (auto [id, row] : *list)
                    if (row)
                        row->Location = static_cast<int>(ABLocation::PersistentBase);
                CsvFileListUtil::Save(*list, dest / PathConst::FileListName);
            }
        });
    // This step has to come last, because the names to keep are read from the lists the earlier
    // steps have just saved.
    step("deleting files no list names", [&] {
        std::set<std::string> keep = copiedTopLevel;
        keep.insert(PathConst::ManifestName);
        keep.insert(PathConst::PacksManifestName);
        for (const char* listName : {PathConst::PacksFileListName, PathConst::FileListName})
            if (auto list = CsvFileListUtil::LoadDicAtPath(dest / listName))
                for (auto [id, row] : *list)
                    if (row)
                        keep.insert(row->BundleName);
        // Paths are collected first and removed afterwards, since it is unspecified whether a
        // directory iterator notices files removed while it runs.
        std::vector<std::filesystem::path> stray;
        for (const auto& entry : std::filesystem::directory_iterator(dest)) {
            std::error_code ec;
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file(ec) && !EndsWith(name, ".csv") && !keep.count(name))
                stray.push_back(entry.path());
        }
        for (const auto& path : stray)
            std::filesystem::remove(path);
    });
    // The release store pairs with the acquire load in InstallCo, so a reader that sees true also
    // sees the finished error text. It must stay the last statement.
    out.done.store(true, std::memory_order_release);
}

} // namespace

std::string HotFixManager::PackagedRoot() {
    return Engine::Application::contentPath().string();
}

// Hashes one text made of each file's path and checksum on lines of their own, so a renamed,
// added, removed or edited file changes the result. It reads all packaged files on the calling
// thread, and CheckInstall calls it each time.
std::string HotFixManager::BuildGuid() {
    const std::filesystem::path root = PackagedRoot();
    std::string all;
    for (const std::string& rel : PackagedFiles(root)) {
        all += rel;
        all += '\n';
        try {
            all += Velmo::Core::Tools::Digest::Md5HexFile(root / rel);
        } catch (const std::exception&) {
            // A file that cannot be read adds a fixed word instead of failing the call, so the
            // identifier stays the same for as long as the file stays unreadable.
            all += "unreadable";
        }
        all += '\n';
    }
    return Native::Device::Facts().appVersion + "-" + Velmo::Core::Tools::Digest::Md5Hex(all);
}

// Returns a copy, so callers keep a stable set of values for the length of their work, and the
// defaults when no settings object or section is available.
ResourcesLoaderSetting HotFixManager::LoaderSettings() {
    if (Setting::VelmoSetting::Initialized() && Setting::VelmoSetting::Instance())
        if (auto s = Setting::VelmoSetting::Instance()->GetObjectSettingWithDefaultName<ResourcesLoaderSetting>())
            return *s;
    return ResourcesLoaderSetting{};
}

int HotFixManager::ApplyServerSettings() {
    const ResourcesLoaderSetting s = LoaderSettings();
    PackHotfixManager::SetPackVersion(s.PackVersion);
    // The override is chosen by its presence, not its content: an override holding an empty list
    // still replaces the configured roots and leaves no server.
    PathConst::SetServerRootUrls(ServerRootsOverride ? *ServerRootsOverride : s.ProductionHotfixPaths);
    return static_cast<int>(PathConst::ServerUrlArr.size());
}

// Falls back to Default in each doubtful case. A device tier named "Low" gives Low only if limit
// includes it; with a limit covering High alone, the same device gets Default, as does a tier with
// any other name.
AssetBuilder::GraphicsQuality HotFixManager::CheckGraphicsQuality(AssetBuilder::GraphicsQuality limit) {
    using AssetBuilder::GraphicsQuality;
    using AssetBuilder::GraphicsQualityExtensions;
    const auto* tier = DeviceLevel::DeviceLevel::DeviceLevelData();
    if (limit == GraphicsQuality::Unspecified || !tier)
        return GraphicsQuality::Default;
    if (tier->LevelName == "Low" && GraphicsQualityExtensions::IsInclude(limit, GraphicsQuality::Low))
        return GraphicsQuality::Low;
    if (tier->LevelName == "High" && GraphicsQualityExtensions::IsInclude(limit, GraphicsQuality::High))
        return GraphicsQuality::High;
    return GraphicsQuality::Default;
}

// Settings, server roots and the content variant are applied before the test for an existing
// install, so they take effect even when nothing needs copying.
void HotFixManager::CheckInstall(InstallCallback callback, int, int quality) {
    using AssetBuilder::GraphicsQuality;
    const ResourcesLoaderSetting s = LoaderSettings();
    DownloadManager::ReCompressLZ4OnDownloadAb = s.ReCompressLZ4OnDownloadAb;
    DownloadManager::CheckMD5OnDownloadAb = s.CheckMD5OnDownloadAb;
    ApplyServerSettings();
    // The variant whose update folders the check reads.
    GraphicsQuality q = static_cast<GraphicsQuality>(quality);
    if (q == GraphicsQuality::Unspecified)
        q = CheckGraphicsQuality(s.GraphicsQualityLimit);
    // The setting overrules the argument: with variants disabled, a requested High still gives the
    // Default paths and EnableGQ false. With them enabled, EnableGQ is true for anything but
    // Default.
    PathConst::SetGraphQuality(s.EnableHotfixGQualitys ? q : GraphicsQuality::Default);
    EnableGQ = q != GraphicsQuality::Default && s.EnableHotfixGQualitys;

    const std::filesystem::path dest = PathConst::DestPath();
    const std::string guid = BuildGuid();
    std::error_code ec;
    // Both conditions are needed: a matching identifier alone would accept a folder whose file
    // list has since been deleted. On this short path the callback runs before CheckInstall
    // returns.
    const bool listed = std::filesystem::is_regular_file(dest / PathConst::FileListName, ec);
    if (listed && Engine::PlayerPrefs::GetString(BUILD_GUID_KEY) == guid) {
        IsInstalling = false;
        if (callback)
            callback(InstallState::InstallOver);
        return;
    }
    // A copy still running is dropped: one install at a time.
    if (installTask_)
        Core::CoroutineManager::Instance()->StopCoroutine(installTask_);
    // Stopping the task does not recall a worker job or a download batch it has started. The new
    // number makes the batch's callbacks return without effect.
    ++installGeneration_;
    _onInstallState = std::move(callback);
    _useStreamingAsset = s.UseStreamingAsset;
    _manualLoadManifest = s.ManualLoadManifest;
    if (_onInstallState)
        _onInstallState(InstallState::Install);
    IsInstalling = true;
    _startCopyTime = Engine::Time::realtimeSinceStartup();
    installTask_ = Core::CoroutineManager::Instance()->StartCoroutine(InstallCo(installGeneration_, guid));
}

// Works in four stages: the packaged tree, the copy list, the listed files, then the merging of
// lists. After each wait the generation is compared before a member is touched. guid is taken by
// value because the routine outlives the caller's string.
Engine::Routine HotFixManager::InstallCo(int generation, std::string guid) {
    const std::filesystem::path dest = PathConst::DestPath();
    std::error_code ec;
    std::filesystem::create_directories(dest, ec);
    _copyFileList.clear();
    _installError.clear();
    // The total is one more than the number of rows, and the extra one stands for the list work.
    // With 20 rows it is 21, and the count is raised to 21 only after the lists are merged.
    _copyFileAllCount = 1;
    _copyedFileCount = 0;
    _packsFileListNames.clear();
    _packsManifestNames.clear();

    // Shared ownership lets the worker finish writing into the job even if the routine has been
    // stopped and its frame destroyed.
    auto tree = std::make_shared<TreeCopy>();
    Engine::Workers::Run([root = PackagedRoot(), dest, tree, fail = FailCopyOf] {
        CopyPackagedTree(root, dest, fail, *tree);
        tree->done.store(true, std::memory_order_release);
    });
    // Named awaiters: GCC 12 destroys a closure written inside co_await twice.
    Engine::WaitUntil treeCopied{[tree] { return tree->done.load(std::memory_order_acquire); }};
    co_await treeCopied;
    if (generation != installGeneration_)
        co_return;
    // A failed tree copy ends the install before the downloader is involved.
    if (!tree->error.empty()) {
        _installError = tree->error;
        EndInstall(guid, 0);
        co_return;
    }

    DownloadManager& downloader = DownloadManager::Instance();
    const std::string source = PathConst::SourceOSUrl();
    std::string copyListText;
    std::string readError;
    // Awaited within this routine, so the callback may capture locals by reference. It makes up to
    // 3 attempts one second apart, into memory and without a checksum; the size of 128 KiB gives a
    // time-out of about 19 seconds (128 x 0.15).
    co_await downloader.Fetch(
        source + PathConst::CopyFileListName,
        [&](const std::string* data, const std::string& error) {
            // data is null on failure, so it is tested before use, while the error is stored
            // either way: an empty readError means success.
            if (data)
                copyListText = *data;
            readError = error;
        },
        3, 1.0f, "", kListSize, false, "");
    if (generation != installGeneration_)
        co_return;
    if (!readError.empty()) {
        _installError = std::string("cannot read ") + PathConst::CopyFileListName + ": " + readError;
        EndInstall(guid, tree->copied);
        co_return;
    }
    _copyFileList = AssetBuilder::CsvFileListUtil::LoadByContent(copyListText);
    _copyFileAllCount = static_cast<int>(_copyFileList.size()) + 1;

    std::deque<DownloadPair> queue;
    for (const Row& row : _copyFileList) {
        if (!row)
            continue;
        if (_useStreamingAsset && !EndsWith(row->ID, ".csv") && !PathConst::CheckIsManifest(row->ID))
            continue;
        // The key is the list ID, used to classify the file and count its failures. The value is
        // the file name below both roots, which is why the merge lists collect values.
        queue.push_back(
            DownloadPair{row->ID, row->BundleName, row->MD5, row->Size, CheckIsUAb(row->ID, row->EncryptKeyType)});
    }
    // The downloader tries a failing file again without end; a packaged file that
    // cannot be copied in that many rounds ends the install in Error (the launcher
    // starts it again) instead of holding it for ever.
    auto failures = std::make_shared<std::map<std::string, int>>();
    // Both flags are shared with the batch's callbacks and the wait condition, so they remain
    // valid if this frame goes away while the batch is still running.
    auto finished = std::make_shared<bool>(false);
    auto gaveUp = std::make_shared<bool>(false);
    downloader.SetRootPath(source, dest.string());
    downloader.StartDownload(
        std::move(queue),
        [this, generation, failures, gaveUp](const DownloadPair& pair, const std::string& error) {
            // The members now belong to a newer install or to a reset manager, so a late answer
            // must not add to them.
            if (generation != installGeneration_)
                return;
            if (!error.empty()) {
                _installError = error;
                Engine::Debug::LogError("copyed file " + pair.Key + ":" + pair.Value + ",e:" + error);
                // Rounds are counted per file: with a limit of 3, two failures each of two
                // different files do not give up, but the third failure of one file does.
                if (++(*failures)[pair.Key] >= kInstallCopyRounds)
                    *gaveUp = true;
                return;
            }
            // Names are recorded only after a successful copy, so the merge is given files that
            // have landed. The main file list shares the prefix but is excluded, since it is
            // marked separately and not merged into the pack list.
            if (StartsWith(pair.Key, PathConst::FileListShortName) && pair.Key != PathConst::FileListName)
                _packsFileListNames.push_back(pair.Value);
            else if (StartsWith(pair.Key, PathConst::PacksManifestName))
                _packsManifestNames.push_back(pair.Value);
            ++_copyedFileCount;
        },
        [finished] { *finished = true; }, kStepSlots);
    // Either flag ends the wait. The queue alone would not be enough, because a file that keeps
    // failing is queued again and onAll would never come.
    Engine::WaitUntil queueEnded{[finished, gaveUp] { return *finished || *gaveUp; }};
    co_await queueEnded;
    if (generation != installGeneration_)
        co_return;
    if (*gaveUp && !*finished) {
        // Needed because the batch would otherwise go on retrying after the install has ended. It
        // stops every fetch started through the downloader, not just this batch.
        DownloadManager::StopAllDownload();
        EndInstall(guid, tree->copied + _copyedFileCount);
        co_return;
    }

    auto lists = std::make_shared<ListsJob>();
    // The worker gets copies of the names and switches and does not capture this, because a new
    // install clears those members on the main thread.
    Engine::Workers::Run([dest, lists, packLists = _packsFileListNames, packManifests = _packsManifestNames,
                          streaming = _useStreamingAsset, manual = _manualLoadManifest, top = tree->topLevel] {
        FinishInstalledLists(dest, packLists, packManifests, streaming, manual, top, *lists);
    });
    Engine::WaitUntil listsDone{[lists] { return lists->done.load(std::memory_order_acquire); }};
    co_await listsDone;
    if (generation != installGeneration_)
        co_return;
    if (_installError.empty())
        _installError = lists->error;
    const int copied = tree->copied + _copyedFileCount;
    _copyedFileCount = _copyFileAllCount;
    EndInstall(guid, copied);
}

void HotFixManager::EndInstall(const std::string& guid, int copied) {
    // On the main thread (the copy task's continuation).
    IsInstalling = false;
    // The handle is dropped before any callback runs, so an install started from a callback does
    // not try to stop the task that is just ending.
    installTask_ = {};
    // A copy is called because the callback may start another install or reset the manager, either
    // of which replaces the member while the function is still running.
    const InstallCallback callback = _onInstallState;
    // On failure the function returns before the preferences are written, so the stored identifier
    // is unchanged. Listeners of OnError hear the reason before the state callback gets Error.
    if (!_installError.empty()) {
        Engine::Debug::LogError("[HotFix] install failed: " + _installError);
        RaiseError(HotfixErrorCode::SaveFileFail, _installError);
        if (callback)
            callback(InstallState::Error);
        return;
    }
    lastInstallCopied = copied;
    if (callback)
        callback(InstallState::InstallOver);
    Engine::PlayerPrefs::SetString(HOT_VERSION_GQ_KEY, "");
    // The copy has brought back the packaged content, so the recorded content version returns to
    // the app's own and the variant's version is emptied. The stored identifier lets the next
    // CheckInstall take the short path.
    Engine::PlayerPrefs::SetString(HOT_VERSION_KEY, Native::Device::Facts().appVersion);
    Engine::PlayerPrefs::SetString(BUILD_GUID_KEY, guid);
    Engine::PlayerPrefs::Save();
}

void HotFixManager::Report(HotfixState state) {
    // The flag is true only while the last reported state is NeedDown. It is set before the
    // callback, which can therefore read it.
    IsHotfix = state == HotfixState::NeedDown;
    // Calling a copy keeps the function alive if the callback resets the manager or starts another
    // check.
    if (auto cb = callback_)
        cb(state);
}

void HotFixManager::RaiseError(HotfixErrorCode code, const std::string& message) {
    OnError.Invoke(code, message);
}

// Stops running tasks before dropping their handles and raises the counters, so answers still on
// their way are recognised as stale.
void HotFixManager::Reset() {
    StopCheck();
    ++check_;
    // Existing() may return null, in which case there are no tasks to stop; the calls on the host
    // below are guarded for this.
    Core::CoroutineManager* host = Core::CoroutineManager::Existing();
    if (host && tempTask_)
        host->StopCoroutine(tempTask_);
    tempTask_ = {};
    ++tempCheck_;
    ++life_;
    if (host)
        for (auto& [name, entry] : _redownloadTasks)
            if (entry.task)
                host->StopCoroutine(entry.task);
    _redownloadTasks.clear();
    _fileListBase.reset();
    _fileListPack.reset();
    _versionLists.reset();
    _fileListMain.Clear();
    _fileListDownloading.Clear();
    // One rather than zero, because DownloadProgerss divides by it: a fresh manager reports 0 / 1
    // = 0.
    _needDownAllCount = 1;
    _downloadedCount = 0;
    _hotfixError.clear();
    versionText_.clear();
    _loadingVersion = {};
    MaxHotfixStr.clear();
    UseTempVersion = false;
    EnableGQ = false;
    DownloadOneVersionOnce = false;
    // The constructor runs once per process, so a handler replaced in the meantime has to be put
    // back here.
    AssetLoadError::OnAssetLoadError = [](const std::string& name, const std::string& error) {
        Instance().OnAssetLoadError(name, error);
    };
    callback_ = nullptr;
    if (host && installTask_)
        host->StopCoroutine(installTask_);
    installTask_ = {};
    IsInstalling = false;
    _onInstallState = nullptr;
    _installError.clear();
    ++installGeneration_;
    lastInstallCopied = -1;
    // Drops the listeners too: whoever needs install and update errors after a reset must
    // subscribe again.
    OnError.Clear();
    AfterOnAssetLoadError = nullptr;
    IsHotfix = false;
    DownloadSize = 0.0;
    NeedDownAllSize = 0.0;
}

} // namespace Velmo::Resources

/*
 * Brings content packs up to date by comparing a server file list with the local one, fetching
 * what differs and handing the merged lists to the asset loader. A check loads the server list
 * (for a single asset the pack manifest too), a start method turns the differing rows into a
 * queue, and both kinds of download end in CommonEnd. One set of members describes the current
 * download, so its pack, sizes and callback belong to the latest start. Callbacks that arrive late
 * are filtered twice: life_ drops those from before a Reset, and tokens keep a replaced coroutine
 * from touching its successor's entry.
 */
#include "update/PackHotfixManager.h"

#include <algorithm>
#include <any>
#include <filesystem>
#include <set>
#include <unordered_set>

#include "core/CoroutineManager.h"
#include "core/Setting/VelmoSetting.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "resources/PackManifestUtil.h"
#include "resources/PackResLoader.h"
#include "resources/PathConst.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/ResourcesLoaderSetting.h"
#include "update/DownloadManager.h"

namespace Velmo::Resources {

using AssetBuilder::CsvFileListUtil;
using AssetBuilder::PackManifestUtil;

namespace {

// A shared_ptr and not a plain static object, because the same pointer is also registered through
// IPackHotfixManager::Use. As a function-local static it is created on first use, independent of
// the initialisation order of other files.
std::shared_ptr<PackHotfixManager>& Holder() {
    static std::shared_ptr<PackHotfixManager> instance;
    return instance;
}

// Returns a copy, and default settings when the setting system is not up or holds no such object,
// so callers need no null check. Each call reads afresh, which lets a changed ManualLoadManifest
// take effect at the next save or merge.
ResourcesLoaderSetting Settings() {
    if (Setting::VelmoSetting::Initialized() && Setting::VelmoSetting::Instance())
        if (auto s = Setting::VelmoSetting::Instance()->GetObjectSettingWithDefaultName<ResourcesLoaderSetting>())
            return *s;
    return ResourcesLoaderSetting{};
}

// Names from file lists and manifests are appended directly to DestPath, so each one has to pass
// this check before it becomes part of a path.
bool PlainName(const std::string& name) {
    return Engine::Files::IsValidName(name, Engine::Files::NameForm::PlainName);
}

// The length test comes first because the sizes are unsigned: with text "a" and tail ".csv" the
// subtraction 1 - 4 would wrap round to a huge offset and compare would throw.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Starting rfind at position 0 lets it match only at the very front, so it does not scan the rest
// of a long text.
bool StartsWith(const std::string& text, const std::string& head) {
    return text.rfind(head, 0) == 0;
}

// Writes the entries of one manifest on top of another and leaves keys that only the target has.
// Since the target changes in place, callers that need a fresh result start from an empty
// manifest.
void Merge(AssetBuilder::PackAssetBundleManifest& into, AssetBuilder::PackAssetBundleManifest& from) {
    for (auto [key, info] : from.Infos())
        into.Infos().Set(key, info);
}

void LogWarning(const std::string& text) {
    Engine::Debug::LogWarning("[PackHotfix] " + text);
}

} // namespace

// Creates the manager on first use and registers it at the same moment. Later calls only return
// it, so they do not replace whatever was registered in the meantime; Install does that. The
// creation has no lock.
PackHotfixManager& PackHotfixManager::Instance() {
    auto& holder = Holder();
    if (!holder) {
        holder.reset(new PackHotfixManager());
        IPackHotfixManager::Use(holder);
    }
    return *holder;
}

// Instance registers only when it creates the object, so the explicit Use is what puts an already
// existing manager back in place, as Reset relies on.
void PackHotfixManager::Install() {
    Instance();
    IPackHotfixManager::Use(Holder());
}

// ---- rows and files ----

bool PackHotfixManager::ExistsInDest(const std::string& bundleName) {
    if (!PlainName(bundleName))
        return false;
    // The error_code overload turns a missing folder or a denied access into false instead of an
    // exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(PathConst::DestPath() + bundleName, ec);
}

// Decides whether a server row has to be downloaded. A row that is locally absent or has another
// BundleName is fetched. With the same name, Location 0 counts as present without a look at the
// disk, and any other Location is fetched only if the file is gone from DestPath. A null server
// row is never fetched.
bool PackHotfixManager::NeedsFetch(const Row& server) const {
    if (!server)
        return false;
    const Row* local = _packsFileList ? _packsFileList->Find(server->ID) : nullptr;
    if (!local || !*local || (*local)->BundleName != server->BundleName)
        return true;
    return (*local)->Location != 0 && !ExistsInDest(server->BundleName);
}

// Adds a row to the queue and its size to NeedDownAllSize. The caller has to zero that total
// before the first row. A refused name is logged and left out, so the remaining files still
// download.
void PackHotfixManager::Enqueue(std::deque<DownloadPair>& queue, const Row& row) {
    if (!PlainName(row->BundleName)) {
        Engine::Debug::LogError("[PackHotfix] refused the file name \"" + row->BundleName + "\" of " + row->ID);
        return;
    }
    DownloadPair pair{row->ID, row->BundleName, row->MD5, row->Size, CheckIsUAb(row->ID, row->EncryptKeyType)};
    // Tested before the size is added, otherwise a file queued twice would inflate the total and
    // progress could not reach it by counting files.
    if (std::find(queue.begin(), queue.end(), pair) != queue.end())
        return;
    NeedDownAllSize += row->Size;
    queue.push_back(std::move(pair));
}

// Reads a manifest from DestPath and returns null for a refused name or a failed read. Infos is
// called inside the try so that an exception from it also ends here as null and does not surface
// later in a caller that has no handler.
PackHotfixManager::ManifestPtr PackHotfixManager::LoadManifestFile(const std::string& bundleName) const {
    if (!PlainName(bundleName))
        return nullptr;
    try {
        auto m = PackManifestUtil::Load(PathConst::DestPath() + bundleName);
        if (m)
            m->Infos();
        return m;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[PackHotfix] manifest " + bundleName + ": " + e.what());
        return nullptr;
    }
}

PackHotfixManager::ManifestPtr PackHotfixManager::PackManifest(int pack) const {
    auto it = _packManifestDic.find(pack);
    return it == _packManifestDic.end() ? nullptr : it->second;
}

// The pointer leads into _packFileListDic and stays valid only until that pack's entry is erased
// or the map is cleared; assigning a new list changes what it shows. Don't hold it across a
// co_await. Null means that no list has been loaded, which differs from an empty list.
const PackHotfixManager::FileListMap* PackHotfixManager::ServerList(int pack) const {
    auto it = _packFileListDic.find(pack);
    return it == _packFileListDic.end() ? nullptr : &it->second;
}

// Uses server 0, the first choice. OnDownloadOne builds the same kind of path with server 1 after
// a failure.
std::string PackHotfixManager::PackRoot(int tempVersion) const {
    return PathConst::GetPackOSPath(PathConst::GetServerRootUrl(0), PackVersion, tempVersion);
}

// Only a row with a negative encryptKeyType can qualify, and then neither text files nor the
// manifests do. For example, "a.csv" with -1 gives false through its ending, and any id with key
// type 0 gives false at once.
bool PackHotfixManager::CheckIsUAb(const std::string& id, int encryptKeyType) {
    if (encryptKeyType >= 0)
        return false;
    for (const char* ext : {".csv", ".json", ".txt"})
        if (EndsWith(id, ext))
            return false;
    return !StartsWith(id, PathConst::ManifestName) && !StartsWith(id, PathConst::PacksManifestName);
}

// ---- lists ----

void PackHotfixManager::Forget(std::map<int, Running>& dic, int key, unsigned token) {
    if (auto it = dic.find(key); it != dic.end() && it->second.token == token)
        dic.erase(it);
}

// Stores the handle after the coroutine has been started. A coroutine that finishes inside
// StartCoroutine has already removed its entry through Forget, so nothing is found here and a
// finished run is not listed as running again.
void PackHotfixManager::Keep(std::map<int, Running>& dic, int key, unsigned token, Engine::Coroutine handle) {
    if (auto it = dic.find(key); it != dic.end() && it->second.token == token)
        it->second.handle = handle;
}

void PackHotfixManager::StopPull(int pack) {
    if (auto it = _packInitCoDic.find(pack); it != _packInitCoDic.end()) {
        Core::CoroutineManager::Instance()->StopCoroutine(it->second.handle);
        _packInitCoDic.erase(it);
    }
}

// Fetches one pack's list from the server and stores it before calling action, so action can
// already read it through ServerList. On failure an earlier list stays in place and action
// receives the error text. After a Reset neither the list nor action is touched.
Engine::Coroutine PackHotfixManager::DownloadPackFileList(int pack, std::function<void(const std::string&)> action) {
    const unsigned life = life_;
    auto onData = [this, pack, life, action](const std::string* data, const std::string& error) {
        if (life != life_)
            return;
        if (data)
            _packFileListDic[pack] = CsvFileListUtil::LoadDicByContent(*data);
        if (action)
            action(error);
    };
    return Core::CoroutineManager::Instance()->StartCoroutine(DownloadManager::Instance().Fetch(
        PackRoot(TempVersion) + PathConst::GetPackFileList(pack), onData, kTries, 1.0f, "", kListSize, false, ""));
}

// Starts a new session: reloads the local list and merged manifest, drops the server data, then
// gets one list per pack. Contents are matched to packs by index, and a missing or empty one is
// downloaded. With packs {1, 2, 3} and a content for the first only, pack 1 is parsed at once, 2
// and 3 are fetched, and callBack runs when the last of them ends.
void PackHotfixManager::PullPackFileLists(const std::vector<int>& packs, std::function<void()> callBack,
                                          const std::vector<std::string>& fileListContents, int) {
    TempVersion = 0;
    const ResourcesLoaderSetting settings = Settings();
    // Emplaced before the read so that a missing or unreadable local list leaves an empty one.
    // Every row then counts as absent and is fetched.
    _packsFileList.emplace();
    try {
        if (auto local = CsvFileListUtil::LoadDicAtPath(PathConst::DestPath() + PathConst::PacksFileListName))
            _packsFileList = std::move(*local);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[PackHotfix] ") + e.what());
    }
    _packsManifest = nullptr;
    if (!settings.ManualLoadManifest)
        _packsManifest = LoadManifestFile(PathConst::PacksManifestName);
    // An empty manifest stands in when none was read, so later merges and lookups always have an
    // object to work on.
    if (!_packsManifest)
        _packsManifest = std::make_shared<AssetBuilder::PackAssetBundleManifest>();
    _packsManifest->Infos();
    _packFileListDic.clear();
    _packManifestDic.clear();
    _customPackManifestDic.emplace();
    _packInitCoDic.clear();
    _packCoDic.clear();
    // Has to be set before the downloads below, because PackRoot puts it into their URLs.
    PackVersion = settings.PackVersion;

    if (packs.empty()) {
        if (callBack)
            callBack();
        return;
    }
    // Shared between the callbacks because they can run after this method has returned. Failed
    // downloads count too, so callBack signals that all attempts are over, not that every list is
    // there; CheckPackPullOver tells which ones are.
    auto done = std::make_shared<std::size_t>(0);
    const std::size_t total = packs.size();
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const int pack = packs[i];
        if (i < fileListContents.size() && !fileListContents[i].empty()) {
            _packFileListDic[pack] = CsvFileListUtil::LoadDicByContent(fileListContents[i]);
            if (++*done == total && callBack)
                callBack();
            continue;
        }
        const unsigned token = ++nextToken_;
        // Entered before the start so that a fetch that ends immediately finds its entry to
        // remove.
        _packInitCoDic[pack] = {token, {}};
        const Engine::Coroutine handle = DownloadPackFileList(pack, [this, pack, token, done, total, callBack](auto&) {
            Forget(_packInitCoDic, pack, token);
            if (++*done == total && callBack)
                callBack();
        });
        Keep(_packInitCoDic, pack, token, handle);
    }
}

// Fills the lists of many packs from one combined file. The text comes from fileListContent if
// given, otherwise from the server; an empty fileListName only resets and reports. A failed
// download still calls callBack, with no lists stored.
void PackHotfixManager::PullCombinedPackFileLists(const std::string& fileListName, std::function<void()> callBack,
                                                  const std::string& fileListContent) {
    // The same reset as a pull of single lists, without its TempVersion.
    const int tempVersion = TempVersion;
    // With no packs and no callback this call only resets. It also sets TempVersion to 0, so the
    // value saved above is put back before the URL is built.
    PullPackFileLists({}, nullptr);
    TempVersion = tempVersion;

    // Collects everything in a local map and moves it over only at the end. If one name appears
    // twice in a pack, the whole text is dropped and no pack receives a partial list.
    auto parse = [this](std::string_view text) {
        std::map<int, FileListMap> packs;
        for (const auto& row : CsvFileListUtil::LoadCombinedByContent(text)) {
            if (!row)
                continue;
            if (!packs[row->PackID].TryAdd(row->Name, row->ToInfo())) {
                Engine::Debug::LogError("[PackHotfix] combined list names " + row->Name + " twice in pack " +
                                        std::to_string(row->PackID));
                return;
            }
        }
        for (auto& [pack, list] : packs)
            _packFileListDic[pack] = std::move(list);
    };
    if (fileListName.empty()) {
        if (callBack)
            callBack();
        return;
    }
    if (!fileListContent.empty()) {
        parse(fileListContent);
        if (callBack)
            callBack();
        return;
    }
    const unsigned token = ++nextToken_;
    const unsigned life = life_;
    // The combined download belongs to no single pack, so it is tracked under a key of its own
    // next to the per-pack pulls.
    _packInitCoDic[kCombinedKey] = {token, {}};
    auto onData = [this, token, life, parse, callBack](const std::string* data, const std::string&) {
        if (life != life_)
            return;
        if (data)
            parse(*data);
        Forget(_packInitCoDic, kCombinedKey, token);
        if (callBack)
            callBack();
    };
    const Engine::Coroutine handle =
        Core::CoroutineManager::Instance()->StartCoroutine(DownloadManager::Instance().Fetch(
            PackRoot(TempVersion) + fileListName, onData, kTries, 1.0f, "", kListSize, false, ""));
    Keep(_packInitCoDic, kCombinedKey, token, handle);
}

// ---- whole packs ----

void PackHotfixManager::CheckPack(int pack, StateCallback action, bool forceReload) {
    // Run only when the answer is due, so after a fetch it compares the new list. The first row
    // that needs fetching settles it.
    auto state = [this, pack] {
        const FileListMap* list = ServerList(pack);
        if (list)
            for (auto [id, row] : *list)
                if (NeedsFetch(row))
                    return PackHotfixState::NeedDownload;
        return PackHotfixState::None;
    };
    if (!forceReload && ServerList(pack)) {
        if (action)
            action(state());
        return;
    }
    auto* host = Core::CoroutineManager::Instance();
    StopPull(pack);
    if (auto it = _packCoDic.find(pack); it != _packCoDic.end())
        host->StopCoroutine(it->second.handle);
    const unsigned token = ++nextToken_;
    _packCoDic[pack] = {token, {}};
    const Engine::Coroutine handle = DownloadPackFileList(pack, [this, pack, token, action, state](auto& error) {
        Forget(_packCoDic, pack, token);
        if (action)
            action(error.empty() ? state() : PackHotfixState::Error);
    });
    Keep(_packCoDic, pack, token, handle);
}

// The bool form only picks the number of parallel downloads and forwards to the int form. An
// argument of another type can select the wrong overload, so pass a real bool or int.
void PackHotfixManager::StartDownload(int pack, StateCallback action, bool isSlow) {
    IsSlowDownload = isSlow;
    StartDownload(pack, std::move(action), isSlow ? kSlowCount : kNormalCount);
}

void PackHotfixManager::StartDownload(int pack, StateCallback action, int maxCount) {
    const FileListMap* list = ServerList(pack);
    if (!list) {
        LogWarning("no file list of pack " + std::to_string(pack) + " to download");
        if (action)
            action(PackHotfixState::Error);
        return;
    }
    downloadingPack_ = pack;
    // An empty name marks a whole-pack download. CheckPackFine then answers IsChecking for every
    // asset of this pack, and CheckPackFineExist answers false.
    DownloadingFine.clear();
    _onDownloadFinish = std::move(action);
    NeedDownAllSize = 0.0f;
    if (!_packsFileList)
        _packsFileList.emplace();
    // Kept as a member because OnDownloadOne looks up each finished file here by its key, long
    // after this method has returned.
    _fileListDownloading = *list;
    std::deque<DownloadPair> queue;
    for (auto [id, row] : _fileListDownloading)
        if (NeedsFetch(row))
            Enqueue(queue, row);
    // The limit is held between 1 and kNormalCount: a request for 0 still downloads one file at a
    // time, and a very large one is cut down.
    StartQueue(std::move(queue), std::clamp(maxCount, 1, kNormalCount), false);
}

void PackHotfixManager::StartQueue(std::deque<DownloadPair> queue, int maxCount, bool fine) {
    DownloadSize = 0.0f;
    // One more than the number of files, for the closing step. With 3 files the count stands at 3
    // of 4 after the last one, and CommonEnd sets it to 4 of 4 once the lists are combined. An
    // empty queue gives 1 instead of 0, so a ratio never divides by zero.
    _needDownAllCount = static_cast<int>(queue.size()) + 1;
    _downloadedCount = 0;
    std::error_code ec;
    std::filesystem::create_directories(PathConst::DestPath(), ec);
    DownloadManager& downloader = DownloadManager::Instance();
    // Starts each download at server 0 again, even if the previous one had switched to server 1.
    downloader.SetRootPath(PackRoot(0) + PathConst::AssetBundlePath, PathConst::DestPath());
    const unsigned life = life_;
    downloader.StartDownload(
        std::move(queue),
        [this, life](const DownloadPair& pair, const std::string& error) {
            if (life == life_)
                OnDownloadOne(pair, error);
        },
        [this, life, fine] {
            if (life != life_)
                return;
            // The manifest has to be combined before CommonEnd, which clears downloadingPack_ and
            // hands the merged manifest on. OnDownloadAll keeps the same order.
            if (fine) {
                CombinePackFineManifest(downloadingPack_);
                CommonEnd();
            } else {
                OnDownloadAll();
            }
        },
        maxCount);
}

// Counts a file only when it arrived without an error, so failed attempts leave the progress
// unchanged. A key that is not in _fileListDownloading, or whose row is null, is ignored.
void PackHotfixManager::OnDownloadOne(const DownloadPair& pair, const std::string& error) {
    if (!error.empty()) {
        // The next server; the downloader tries the file again.
        DownloadManager::Instance().SetRootPath(
            PathConst::GetPackOSPath(PathConst::GetServerRootUrl(1), PackVersion, 0) + PathConst::AssetBundlePath,
            PathConst::DestPath());
        return;
    }
    const Row* row = _fileListDownloading.Find(pair.Key);
    if (!row || !*row)
        return;
    (*row)->Location = 3; // PersistentPack
    // Recording the row locally is what lets a later start skip this file: NeedsFetch then sees
    // the same BundleName and only checks that the file is on disk.
    _packsFileList->Set(pair.Key, *row);
    ++_downloadedCount;
    DownloadSize += (*row)->Size;
}

// A pack's manifest is itself a row of its file list, so by now it is found in the local list,
// either from this download or from an earlier one. Without it the files stay recorded, but no
// manifest entries are merged.
void PackHotfixManager::OnDownloadAll() {
    const Row* row = _packsFileList->Find(PathConst::GetCustomPackManifest(downloadingPack_));
    if (row && *row)
        CombinePacksManifest((*row)->BundleName, downloadingPack_);
    else
        LogWarning("pack " + std::to_string(downloadingPack_) + " has no manifest row");
    CommonEnd();
}

void PackHotfixManager::CombinePacksManifest(const std::string& name, int pack) {
    ManifestPtr m = LoadManifestFile(name);
    if (!m)
        return;
    if (!_packsManifest)
        _packsManifest = std::make_shared<AssetBuilder::PackAssetBundleManifest>();
    Merge(*_packsManifest, *m);
    // In manual mode the manifest is also kept per pack, which saves RefreshAssetLoadInfos from
    // reading it from disk again.
    if (Settings().ManualLoadManifest) {
        if (!_customPackManifestDic)
            _customPackManifestDic.emplace();
        (*_customPackManifestDic)[pack] = m;
    }
}

// Merges only the entries of the files just handled, not the pack's whole manifest, as the pack's
// other files may not have been downloaded. It uses the manifest in memory and does nothing if
// there is none.
void PackHotfixManager::CombinePackFineManifest(int pack) {
    ManifestPtr m = PackManifest(pack);
    if (!m)
        return;
    if (!_packsManifest)
        _packsManifest = std::make_shared<AssetBuilder::PackAssetBundleManifest>();
    for (auto [id, row] : _fileListDownloading)
        if (const auto* info = m->Infos().Find(id)) {
            _packsManifest->Infos().Set(id, *info);
            // The container's assets too, or the asset just fetched would not resolve
            // to its container until the merged manifest is read again.
            _packsManifest->UpdateInfo(*info, true);
        }
}

// Writes the local list and, outside manual mode, the merged manifest. Only the list can go to the
// background; the manifest is saved before the method returns. _packsFileList must hold a value.
// Exceptions caught here are logged, so the caller carries on.
void PackHotfixManager::SaveLists(bool inBackground) {
    const std::string list = PathConst::DestPath() + PathConst::PacksFileListName;
    try {
        if (inBackground)
            CsvFileListUtil::SaveAsync(*_packsFileList, list).Forget();
        else
            CsvFileListUtil::Save(*_packsFileList, list);
        if (!Settings().ManualLoadManifest && _packsManifest)
            _packsManifest->Save(PathConst::DestPath() + PathConst::PacksManifestName);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[PackHotfix] saving the pack lists: ") + e.what());
    }
}

// Closes a whole-pack or single-asset download: save, bring the progress to its end, hand the
// lists to the loader, then report. A failure to hand them on is logged and DownloadOver is still
// reported.
void PackHotfixManager::CommonEnd() {
    SaveLists(true);
    _downloadedCount = _needDownAllCount;
    // Cleared before the callback runs, so that a check made from inside it no longer finds this
    // pack busy.
    downloadingPack_ = NotDownloading;
    DownloadSize = NeedDownAllSize;
    try {
        // The list goes first as a value and the manifest second as a shared pointer.
        // RefreshAssetLoadInfos builds the same order.
        const std::any files[] = {*_packsFileList, _packsManifest};
        ResourceLoaderManager::AssetLoader().LoadFileLists(true, files);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[PackHotfix] handing the pack lists on: ") + e.what());
    }
    // Calls a copy, because the callback may start another download and replace _onDownloadFinish
    // while it is still running.
    if (auto finish = _onDownloadFinish)
        finish(PackHotfixState::DownloadOver);
    PackResLoader::TryDequeue();
}

// Ends a download early without calling its finish callback. Rows of files that did arrive are
// already in the local list, and saving it lets a later start fetch only the rest. The save is not
// sent to the background, so the list is written before the method returns.
void PackHotfixManager::StopDownload() {
    if (downloadingPack_ == NotDownloading)
        return;
    DownloadManager::StopAllDownload();
    if (_packsFileList)
        SaveLists(false);
    downloadingPack_ = NotDownloading;
}

// Looks at the checks only; list pulls are tracked in _packInitCoDic and don't count.
bool PackHotfixManager::IsChecking() const {
    return std::any_of(_packCoDic.begin(), _packCoDic.end(), [](const auto& e) { return bool(e.second.handle); });
}

// ---- one asset ----

bool PackHotfixManager::NeedsFiles(int pack, const std::string& fineName) {
    ManifestPtr m = PackManifest(pack);
    const FileListMap* list = ServerList(pack);
    const std::string* c = m ? m->GetBundleName(fineName) : nullptr;
    if (!c || !list)
        return false;
    std::vector<std::string> names{*c};
    if (const auto* deps = m->GetAllDependencies(fineName))
        names.insert(names.end(), deps->begin(), deps->end());
    for (const std::string& name : names)
        if (const Row* row = list->Find(name); row && NeedsFetch(*row))
            return true;
    return false;
}

// Fetches a pack's list and then the manifest that list names, reporting once through action: an
// empty text for success, otherwise the reason. action is called without a null test, so it must
// be set. After a Reset it is not called at all.
Engine::Routine PackHotfixManager::DownloadPackFileListAndManifestCo(int pack,
                                                                     std::function<void(const std::string&)> action) {
    const unsigned life = life_;
    const std::string where = "DownloadPackFileListAndManifest-" + std::to_string(pack) + ":";
    std::string remembered;
    co_await DownloadManager::Instance().Fetch(
        PackRoot(0) + PathConst::GetPackFileList(pack),
        [&](const std::string* data, const std::string& error) {
            if (life != life_)
                return;
            if (data)
                _packFileListDic[pack] = CsvFileListUtil::LoadDicByContent(*data);
            else
                remembered = error;
        },
        kTries, 1.0f, "", kListSize, false, "");
    // Checked again after the wait, since a Reset during the fetch has cleared the maps used
    // below.
    if (life != life_)
        co_return;
    const FileListMap* list = ServerList(pack);
    // Tests for a list, not for the fetch result: if the fetch failed but an earlier list is in
    // memory, the work goes on with that one.
    if (!list) {
        action(where + remembered);
        co_return;
    }
    const Row* row = list->Find(PathConst::GetCustomPackManifest(pack));
    if (!row || !*row) {
        action(where + "manifest not exist");
        co_return;
    }
    // Copied because row points into the stored list, which another fetch may replace while this
    // coroutine waits for the manifest.
    const Row manifestRow = *row;
    if (!PlainName(manifestRow->BundleName)) {
        action(where + "refused manifest file name " + manifestRow->BundleName);
        co_return;
    }
    std::string error;
    co_await DownloadManager::Instance().Fetch(
        PackRoot(0) + PathConst::AssetBundlePath + manifestRow->BundleName,
        [&](const std::string* data, const std::string& failure) {
            if (life != life_)
                return;
            error = failure;
            if (!data)
                return;
            // A manifest that cannot be parsed turns into an error text for action. It is stored
            // only after Infos has succeeded, so a broken one does not replace an earlier one.
            try {
                const auto* bytes = reinterpret_cast<const std::uint8_t*>(data->data());
                auto m = PackManifestUtil::LoadContent({bytes, data->size()});
                m->Infos();
                _packManifestDic[pack] = std::move(m);
            } catch (const std::exception& e) {
                error = e.what();
            }
        },
        kTries, 1.0f, "", manifestRow->Size, false, "");
    if (life == life_)
        action(error);
}

// Checks one asset of a pack. It answers IsChecking if that asset or its whole pack is
// downloading, answers from memory if list and manifest are loaded, and otherwise fetches both. If
// a check is already running, it answers IsChecking unless forceReload is set, which replaces the
// running one.
void PackHotfixManager::CheckPackFine(int pack, const std::string& fineName, StateCallback action, bool forceReload) {
    auto state = [this, pack, fineName] {
        ManifestPtr m = PackManifest(pack);
        if (!m || !m->GetBundleName(fineName)) {
            LogWarning("pack " + std::to_string(pack) + " has no asset " + fineName);
            return PackHotfixState::Error;
        }
        return NeedsFiles(pack, fineName) ? PackHotfixState::NeedDownload : PackHotfixState::None;
    };
    // Holds action by reference, so it is only for answers given before this method returns. The
    // callback that runs later, done, keeps its own copy.
    auto report = [&action](PackHotfixState s) {
        if (action)
            action(s);
    };
    if (pack == downloadingPack_ && (fineName == DownloadingFine || DownloadingFine.empty()))
        return report(PackHotfixState::IsChecking);
    if (!forceReload && ServerList(pack) && PackManifest(pack))
        return report(state());
    auto* host = Core::CoroutineManager::Instance();
    StopPull(pack);
    if (auto it = _packCoDic.find(pack); it != _packCoDic.end()) {
        if (!forceReload)
            return report(PackHotfixState::IsChecking);
        host->StopCoroutine(it->second.handle);
    }
    const unsigned token = ++nextToken_;
    _packCoDic[pack] = {token, {}};
    auto done = [this, pack, token, action, state](const std::string& error) {
        Forget(_packCoDic, pack, token);
        if (action)
            action(error.empty() ? state() : PackHotfixState::Error);
    };
    const Engine::Coroutine handle = host->StartCoroutine(DownloadPackFileListAndManifestCo(pack, done));
    Keep(_packCoDic, pack, token, handle);
}

// Tells whether an asset can be used from local data alone. The container comes from the merged
// manifest and the dependencies from the pack's own, which is read from DestPath and remembered if
// not in memory. One absent file is enough for false.
bool PackHotfixManager::CheckPackFineExist(int pack, const std::string& fineName) {
    if (!_packsFileList || !_packsManifest)
        return false;
    if (pack == downloadingPack_ && (fineName == DownloadingFine || DownloadingFine.empty()))
        return false;
    ManifestPtr m = PackManifest(pack);
    if (!m) {
        const Row* row = _packsFileList->Find(PathConst::GetCustomPackManifest(pack));
        if (!row || !*row || !ExistsInDest((*row)->BundleName))
            return false;
        m = LoadManifestFile((*row)->BundleName);
        if (!m)
            return false;
        _packManifestDic[pack] = m;
    }
    const std::string* found = _packsManifest->GetBundleName(fineName);
    if (!found)
        return false;
    const std::string c = *found;
    // Needs a row in the local list; Location 0 is accepted as it is, any other value requires the
    // file in DestPath.
    auto present = [this](const std::string& name) {
        const Row* row = _packsFileList->Find(name);
        return row && *row && ((*row)->Location == 0 || ExistsInDest((*row)->BundleName));
    };
    if (!present(c))
        return false;
    if (const auto* deps = m->GetAllDependencies(c))
        for (const std::string& d : *deps)
            if (!present(d))
                return false;
    return true;
}

// Downloads one asset with what it needs: the pack manifest if its file is missing, the
// dependencies and the container. The server list and manifest must already be loaded, as
// CheckPackFine does, otherwise action gets Error and the state of a current download stays
// untouched.
void PackHotfixManager::StartDownloadFine(int pack, const std::string& fineName, StateCallback action, bool isSlow) {
    const FileListMap* list = ServerList(pack);
    ManifestPtr m = PackManifest(pack);
    const std::string* found = m ? m->GetBundleName(fineName) : nullptr;
    if (!list || !found) {
        LogWarning("pack " + std::to_string(pack) + " has no list or manifest naming " + fineName);
        if (action)
            action(PackHotfixState::Error);
        return;
    }
    const std::string c = *found;
    downloadingPack_ = pack;
    DownloadingFine = fineName;
    IsSlowDownload = isSlow;
    _onDownloadFinish = std::move(action);
    NeedDownAllSize = 0.0f;
    if (!_packsFileList)
        _packsFileList.emplace();
    // Collected in a map first, so a container that is also listed as a dependency enters once.
    // NeedsFetch then filters the rows, and what is already present is not queued.
    FileListMap rows;
    if (const Row* mrow = list->Find(PathConst::GetCustomPackManifest(pack));
        mrow && *mrow && !ExistsInDest((*mrow)->BundleName))
        rows.TryAdd((*mrow)->ID, *mrow);
    if (const auto* deps = m->GetAllDependencies(fineName))
        for (const std::string& d : *deps)
            if (const Row* r = list->Find(d); r && *r)
                rows.TryAdd(d, *r);
    if (const Row* r = list->Find(c); r && *r)
        rows.TryAdd(c, *r);
    _fileListDownloading = std::move(rows);
    std::deque<DownloadPair> queue;
    for (auto [id, row] : _fileListDownloading)
        if (NeedsFetch(row))
            Enqueue(queue, row);
    StartQueue(std::move(queue), isSlow ? kSlowCount : kNormalCount, true);
}

// ---- queries ----

std::vector<bool> PackHotfixManager::CheckPackPullOver(const std::vector<int>& packs) const {
    std::vector<bool> out;
    for (int pack : packs)
        out.push_back(ServerList(pack) != nullptr);
    return out;
}

// A bundle shared by several packs is counted for the first one only, so the results can be added
// up. If packs 1 and 2 both need a file of size 5 and nothing else, the result is {5, 0}. Ask for
// one pack alone to get its full size.
std::vector<float> PackHotfixManager::GetPackDownloadSize(const std::vector<int>& packs) {
    std::unordered_set<std::string> counted;
    std::vector<float> out;
    for (int pack : packs) {
        float sum = 0.0f;
        if (const FileListMap* list = ServerList(pack))
            for (auto [id, row] : *list) {
                if (!NeedsFetch(row))
                    continue;
                const Row* local = _packsFileList ? _packsFileList->Find(id) : nullptr;
                // Takes the size from the local row when there is one, and from the server row
                // otherwise.
                const Row& from = local && *local ? *local : row;
                if (counted.insert(from->BundleName).second)
                    sum += from->Size;
            }
        out.push_back(sum);
    }
    return out;
}

// Checks a whole pack against local data: its manifest must be in DestPath and readable, and each
// entry needs a local row that has Location 0 or a file on disk. No server list is needed.
bool PackHotfixManager::CheckPackExist(int pack) {
    if (!_packsFileList)
        return false;
    const Row* row = _packsFileList->Find(PathConst::GetCustomPackManifest(pack));
    if (!row || !*row || !ExistsInDest((*row)->BundleName))
        return false;
    ManifestPtr m = LoadManifestFile((*row)->BundleName);
    if (!m)
        return false;
    for (auto [key, info] : m->Infos()) {
        const Row* r = info ? _packsFileList->Find(info->Name) : nullptr;
        if (!r || !*r || ((*r)->Location != 0 && !ExistsInDest((*r)->BundleName)))
            return false;
    }
    return true;
}

std::vector<std::string> PackHotfixManager::GetPackFileListNames(int pack) {
    if (!ServerList(pack)) {
        // Falls back to a list file in DestPath. The result is stored like a pulled list, so a
        // later CheckPack without forceReload answers from it and makes no request.
        try {
            if (auto local = CsvFileListUtil::LoadDicAtPath(PathConst::DestPath() + PathConst::GetPackFileList(pack)))
                _packFileListDic[pack] = std::move(*local);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[PackHotfix] ") + e.what());
        }
    }
    const FileListMap* list = ServerList(pack);
    return list ? CsvFileListUtil::GetAllID(*list) : std::vector<std::string>{};
}

// Rebuilds the loader's view from the chosen packs, for manual mode only; otherwise it just calls
// callBack. Manifests already held are reused, so only new ones are read.
void PackHotfixManager::RefreshAssetLoadInfos(const std::vector<int>& packs, std::function<void()> callBack,
                                              bool isAsync) {
    if (!Settings().ManualLoadManifest) {
        if (callBack)
            callBack();
        return;
    }
    // Captures nothing and takes all it needs as parameters. Parameters are kept in the
    // coroutine's own frame, while captures would live in the lambda object, which is gone once
    // this method returns, possibly before the coroutine ends.
    auto refresh = [](PackHotfixManager* self, std::vector<int> packs, std::function<void()> callBack,
                      bool isAsync) -> Engine::Routine {
        const unsigned life = self->life_;
        const std::string dest = PathConst::DestPath();
        if (!self->_customPackManifestDic)
            self->_customPackManifestDic.emplace();
        auto& held = *self->_customPackManifestDic;
        if (!self->_packsFileList) {
            self->_packsFileList.emplace();
            try {
                if (auto local = CsvFileListUtil::LoadDicAtPath(dest + PathConst::PacksFileListName))
                    self->_packsFileList = std::move(*local);
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("[PackHotfix] ") + e.what());
            }
        }
        // Where each manifest still to read lies (key -1: the main content's).
        std::vector<std::pair<int, std::string>> toRead;
        if (!held.count(-1)) {
            try {
                if (auto main = CsvFileListUtil::LoadDicAtPath(dest + PathConst::FileListName))
                    if (const Row* row = main->Find(PathConst::ManifestName);
                        row && *row && ExistsInDest((*row)->BundleName))
                        toRead.emplace_back(-1, (*row)->BundleName);
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("[PackHotfix] ") + e.what());
            }
        }
        for (int pack : packs)
            if (!held.count(pack))
                if (const Row* row = self->_packsFileList->Find(PathConst::GetCustomPackManifest(pack));
                    row && *row && ExistsInDest((*row)->BundleName))
                    toRead.emplace_back(pack, (*row)->BundleName);
        if (isAsync) {
            std::vector<Engine::Task<ManifestPtr>> loads;
            for (const auto& [pack, name] : toRead)
                loads.push_back(PackManifestUtil::LoadAsync(dest + name));
            // Waits for all reads together, so loads[i] can then be matched with toRead[i] by
            // index and no Result call is made on an unfinished task.
            co_await Engine::WaitUntil{[&loads] {
                return std::all_of(loads.begin(), loads.end(), [](const auto& t) { return t.IsCompleted(); });
            }};
            // Has to come before the next use of held, which refers into an optional that Reset
            // empties.
            if (life != self->life_)
                co_return;
            for (std::size_t i = 0; i < loads.size(); ++i) {
                try {
                    if (ManifestPtr m = loads[i].Result()) {
                        m->Infos();
                        held[toRead[i].first] = m;
                    }
                } catch (const std::exception& e) {
                    Engine::Debug::LogError("[PackHotfix] manifest " + toRead[i].second + ": " + e.what());
                }
            }
        } else {
            for (const auto& [pack, name] : toRead)
                if (ManifestPtr m = self->LoadManifestFile(name))
                    held[pack] = m;
        }
        // Built anew each time, so packs left out of this call vanish from the result. The main
        // content is merged last unless packs names it: {2, 5} merges 2, 5, then -1.
        auto merged = std::make_shared<AssetBuilder::PackAssetBundleManifest>();
        merged->Infos();
        for (int pack : packs)
            if (auto it = held.find(pack); it != held.end() && it->second)
                Merge(*merged, *it->second);
        if (std::find(packs.begin(), packs.end(), -1) == packs.end())
            if (auto it = held.find(-1); it != held.end() && it->second)
                Merge(*merged, *it->second);
        try {
            const std::any files[] = {*self->_packsFileList, merged};
            ResourceLoaderManager::AssetLoader().LoadFileLists(true, files);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[PackHotfix] handing the pack lists on: ") + e.what());
        }
        if (callBack)
            callBack();
    };
    Core::CoroutineManager::Instance()->StartCoroutine(refresh(this, packs, std::move(callBack), isAsync));
}

// Returns the manager to its starting state and makes it the registered one again. The finish
// callback of a running download is dropped without being called.
void PackHotfixManager::Reset() {
    // Raised before anything is stopped, so a callback that fires during the stops below already
    // sees another life and does nothing.
    ++life_;
    auto* host = Core::CoroutineManager::Instance();
    for (auto* dic : {&_packInitCoDic, &_packCoDic})
        for (auto& [pack, running] : *dic)
            host->StopCoroutine(running.handle);
    if (downloadingPack_ != NotDownloading)
        DownloadManager::StopAllDownload();
    _packsFileList.reset();
    _fileListDownloading = {};
    _packsManifest = nullptr;
    _packFileListDic.clear();
    _packManifestDic.clear();
    _customPackManifestDic.reset();
    _packInitCoDic.clear();
    _packCoDic.clear();
    _onDownloadFinish = nullptr;
    _needDownAllCount = 1;
    _downloadedCount = 0;
    downloadingPack_ = NotDownloading;
    DownloadingFine.clear();
    IsSlowDownload = false;
    PackVersion = "3.0.0";
    DownloadSize = 0.0f;
    NeedDownAllSize = 0.0f;
    TempVersion = 0;
    Install();
}

} // namespace Velmo::Resources

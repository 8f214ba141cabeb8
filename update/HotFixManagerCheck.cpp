// The update check of HotFixManager: server test, version table, target choice and
// the steps that install one content version each.

#include <algorithm>
#include <filesystem>
#include <limits>
#include <random>

#include "core/CoroutineManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WebRequest.h"
#include "platform/native/Device.h"
#include "resources/ABLocation.h"
#include "resources/Csv/CsvLoader.h"
#include "resources/PathConst.h"
#include "resources/ResourcesLoaderSetting.h"
#include "update/HotFixManager.h"
#include "update/PackHotfixManager.h"

namespace Velmo::Resources {

using AssetBuilder::CsvFileListUtil;

namespace {

// Both ends of the range are included, so the value runs from 1 to the largest int minus 1 and is
// never zero or negative. The static generator is seeded once, and later calls continue its
// sequence.
int RandomQuery() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(1, std::numeric_limits<int>::max() - 1)(generator);
}

bool PlainName(const std::string& name) {
    return Engine::Files::IsValidName(name, Engine::Files::NameForm::PlainName);
}

// The name test comes first, so no path is built from a name that fails it. With the error_code
// overload a lookup that fails counts as a missing file instead of throwing, and OnFileList then
// queues the file.
bool FileInDest(const std::string& name) {
    std::error_code ec;
    return PlainName(name) && std::filesystem::is_regular_file(PathConst::DestPath() + name, ec);
}

} // namespace

bool HotFixManager::CheckIsUAb(const std::string& id, int encryptKeyType) {
    return PackHotfixManager::CheckIsUAb(id, encryptKeyType);
}

// ---- the version table ----

std::shared_ptr<HotFixManager::VersionTable> HotFixManager::ParseVersionTable(std::string_view text) {
    return Csv::CsvLoader<std::string>::Import<CsvHotfix>(text, false);
}

// Returns the IDs from highest to lowest in the order of CsvHotfix::Compare: rows sorted as 1.0.1,
// 1.0.2, 1.0.3 come back as 1.0.3, 1.0.2, 1.0.1. Rows that compare equal come out in reverse table
// order, because the stable sort keeps their order and the walk runs backwards. Null rows take
// part in the sort and are dropped only while the IDs are collected.
std::vector<std::string> HotFixManager::TempVersionIds(const VersionTable& table) {
    std::vector<const CsvHotfix*> rows;
    for (auto [id, row] : table)
        rows.push_back(row.get());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CsvHotfix* a, const CsvHotfix* b) { return CsvHotfix::Compare(a, b) < 0; });
    std::vector<std::string> ids;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it)
            ids.push_back((*it)->ID);
    return ids;
}

// Works from its arguments alone and picks one step. ChooseAndGo calls it again after each
// installed step with the version just stored, so a check walks the table row by row until a row
// gives no further update.
HotFixManager::Target HotFixManager::ChooseTarget(const VersionTable& table, const TargetOptions& o) {
    Target t;
    t.installed = HotfixVersion(o.installedText);
    // The key is the parsed version written out again, not the stored text itself, so the IDs in
    // the table must have the form that ToString gives.
    const auto* row = table.Find(t.installed.ToString());
    if (!row || !*row)
        return t;
    t.hotVer = (*row)->HotVer;
    const auto target = HotfixVersion::TryParse(t.hotVer);
    if (!target) {
        t.kind = Target::Kind::NotAVersion;
        return t;
    }
    // Tested before the versions are compared, so a forced row is reported even when its HotVer is
    // not above the installed version. t.version is not set from the row in this case.
    if ((*row)->ForceUpdate) {
        t.kind = Target::Kind::ForceUpdate;
        return t;
    }
    t.version = *target;
    // Lets one install through although nothing is newer: with app version 1.0.0 installed, a row
    // naming 1.0.0, enableGQ on and no gqVersion stored, the result is Update. OnStepEnd then
    // stores the quality version, which makes this false on the next pass; without that the same
    // version would be installed again and again.
    const bool qualityRefetch = o.enableGQ && *target == o.appVer && o.gqVersion.empty();
    if (!qualityRefetch && !(*target > t.installed)) {
        t.kind = Target::Kind::UpToDate;
        return t;
    }
    t.kind = Target::Kind::Update;
    // Installed 1.0.3 with HotVer 1.0.6 goes to 1.0.4 if the table has a row for 1.0.4, else
    // straight to 1.0.6. The row is required because the next pass looks up the version just
    // installed.
    if (o.oneVersionOnce) {
        const HotfixVersion next(t.installed.VersionNumber1, t.installed.VersionNumber2,
                                 t.installed.VersionNumber3 + 1);
        // One version at a time, never past the version the table names.
        if (next < t.version && table.ContainsKey(next.ToString()))
            t.version = next;
    }
    return t;
}

// ---- the check ----

void HotFixManager::Finish(HotfixState state) {
    // Cleared before the report, so that a handler which starts a new check from it does not have
    // the new IsHotfix overwritten afterwards.
    IsHotfix = false;
    Report(state);
}

void HotFixManager::Fail(HotfixErrorCode code, const std::string& message) {
    // The number is taken before RaiseError because an error handler may start another check. The
    // Error state of the old check must then not reach the new one.
    const unsigned check = check_;
    RaiseError(code, message);
    if (Current(check))
        Finish(HotfixState::Error);
}

// Ends the tasks of the current check without reporting a state. Existing is used so that stopping
// does not create a coroutine host just to find nothing to stop.
void HotFixManager::StopCheck() {
    if (auto* host = Core::CoroutineManager::Existing()) {
        for (Engine::Coroutine c : checkTasks_)
            host->StopCoroutine(c);
        for (Engine::Coroutine c : testTasks_)
            host->StopCoroutine(c);
    }
    checkTasks_.clear();
    testTasks_.clear();
    // The downloader is shared, so its downloads are stopped only when this check has a step in
    // progress.
    if (stepRunning_)
        DownloadManager::StopAllDownload();
    stepRunning_ = false;
}

void HotFixManager::CheckHotfix(StateCallback callback, const std::string& versionTable, const std::string&, bool) {
    StopCheck();
    // Callbacks of an earlier check may still arrive after its tasks are stopped. They hold the
    // old number, fail their Current test and leave the state set below alone.
    ++check_;
    callback_ = std::move(callback);
    IsHotfix = true;
    UseTempVersion = false;
    MaxHotfixStr.clear();
    _hotfixError.clear();
    versionText_ = versionTable;
    TestDownloadSpeed(true);
}

// Fetches a path relative to the server root. Unless the task is stopped, the callback gets
// exactly one answer: the data with an empty error, or null with the last error.
Engine::Coroutine HotFixManager::Download(std::string path, DownloadManager::FetchCallback callback, int tries,
                                          float delay) {
    return Core::CoroutineManager::Instance()->StartCoroutine(
        DownloadCo(std::move(path), std::move(callback), tries, delay));
}

Engine::Routine HotFixManager::DownloadCo(std::string path, DownloadManager::FetchCallback callback, int tries,
                                          float delay) {
    while (true) {
        // Read again in each round, because a failed round moves to another server before the next
        // one starts.
        const std::string root = PathConst::GetServerRootUrl(0);
        std::string data;
        std::string error;
        bool ok = false;
        if (root.empty()) {
            error = "no content server is configured";
        } else {
            co_await DownloadManager::Instance().Fetch(
                root + path,
                [&](const std::string* got, const std::string& e) {
                    ok = got != nullptr;
                    if (got)
                        data = *got;
                    error = e;
                },
                3, 1.0f, "", kListSize, false, "");
        }
        if (ok) {
            if (callback)
                callback(&data, "");
            co_return;
        }
        // Counts whole rounds: tries = 3 gives three fetches with two waits between them, and a
        // value of 1 or less still gives one fetch.
        if (--tries < 1) {
            if (callback)
                callback(nullptr, error);
            co_return;
        }
        // Called for its effect on the current server; the next round reads the new root through
        // GetServerRootUrl(0).
        PathConst::GetServerRootUrl(1);
        co_await Engine::WaitForSeconds{delay};
    }
}

void HotFixManager::TestDownloadSpeed(bool useText) {
    const ResourcesLoaderSetting settings = LoaderSettings();
    // A copy, because a test that succeeds swaps entries of ServerUrlArr, possibly while this loop
    // is still starting the others.
    const std::vector<std::string> roots = PathConst::ServerUrlArr;
    if (roots.size() <= 1 || !settings.NeedTestSpeed) {
        LoadVersion(useText);
        return;
    }
    const unsigned check = check_;
    speedWinner_ = false;
    // Both arrays get their full size before the first test starts, since a test writes its own
    // slot and the last one to fail looks at all of them.
    _hasTestsFinished.assign(roots.size(), false);
    testTasks_.assign(roots.size(), Engine::Coroutine{});
    for (std::size_t i = 0; i < roots.size() && Current(check); ++i) {
        const std::string url =
            roots[i].empty() ? "" : roots[i] + settings.TestSpeedFileName + "?v=" + std::to_string(RandomQuery());
        const Engine::Coroutine handle = Core::CoroutineManager::Instance()->StartCoroutine(TestOne(check, i, url));
        // A test with an empty URL has nothing to wait for and may be over before its handle is
        // returned. The handle is kept only while the same check runs, the slots still exist and
        // no server has won.
        if (Current(check) && i < testTasks_.size() && !speedWinner_)
            testTasks_[i] = handle;
    }
}

// One task per server. The first success picks the server and goes on to the version table; if no
// test succeeds, the last one to finish does so with the server order unchanged.
Engine::Routine HotFixManager::TestOne(unsigned check, std::size_t index, std::string url) {
    bool ok = false;
    if (!url.empty()) {
        auto request = Engine::WebRequest::Get(url);
        request->timeoutSeconds = kSpeedTestTimeout;
        request->Send();
        co_await request->Done();
        ok = request->result() == Engine::WebRequest::Result::Success;
    }
    // After the wait the check may have been replaced or another server may have won; such a late
    // result changes nothing.
    if (!Current(check) || speedWinner_ || index >= _hasTestsFinished.size())
        co_return;
    _hasTestsFinished[index] = true;
    if (ok) {
        speedWinner_ = true;
        auto& roots = PathConst::ServerUrlArr;
        // With servers A, B, C and index 2 the order becomes C, B, A, so the former first server
        // stays in the list for later retries.
        if (index > 0 && index < roots.size())
            std::swap(roots[0], roots[index]);
        // The fastest server becomes the current one, so every fetch of the check uses it.
        PathConst::_serverIndex = 0;
        auto* host = Core::CoroutineManager::Instance();
        // The winner leaves itself out, as it still has to call LoadVersion below.
        for (std::size_t i = 0; i < testTasks_.size(); ++i)
            if (i != index && testTasks_[i])
                host->StopCoroutine(testTasks_[i]);
        testTasks_.clear();
        LoadVersion(false);
        co_return;
    }
    // An empty root counts as a finished, failed test, so it cannot keep the check waiting.
    if (std::all_of(_hasTestsFinished.begin(), _hasTestsFinished.end(), [](bool b) { return b; })) {
        testTasks_.clear();
        LoadVersion(false);
    }
}

// Gets the table from the text given to CheckHotfix or from the server; both ways end in
// OnVersionTable, which handles success and failure alike.
void HotFixManager::LoadVersion(bool useText) {
    _versionLists.reset();
    if (useText && !versionText_.empty()) {
        auto table = ParseVersionTable(versionText_);
        OnVersionTable(table, table ? "" : "the given version table holds no table");
        return;
    }
    const unsigned check = check_;
    const std::string path = PathConst::GetHotVersionPath("", PathConst::AppVer(), false);
    Track(Download(
        path,
        [this, check, path](const std::string* data, const std::string& error) {
            if (!Current(check))
                return;
            auto table = data ? ParseVersionTable(*data) : nullptr;
            // Keeps two failures apart: without data the download error is passed on, while data
            // that gives no table is reported with its path.
            OnVersionTable(table, data ? (table ? "" : path + " holds no table") : error);
        },
        std::max(1, static_cast<int>(PathConst::ServerUrlArr.size())), 1.0f));
}

void HotFixManager::OnVersionTable(std::shared_ptr<VersionTable> table, const std::string& error) {
    if (!table) {
        Fail(HotfixErrorCode::LoadVersionFail, error);
        return;
    }
    _versionLists = std::move(table);
    const unsigned check = check_;
    // The lambda captures nothing and takes its values as parameters. Parameters are copied into
    // the coroutine frame, while captures would live in the closure, which is gone when this
    // function returns and the wait is still running.
    auto wait = [](HotFixManager* self, unsigned check) -> Engine::Routine {
        co_await Engine::WaitForSeconds{0.1f};
        if (self->Current(check))
            self->ChooseAndGo();
    };
    Track(Core::CoroutineManager::Instance()->StartCoroutine(wait(this, check)));
}

// Entered once the table is loaded and again from OnStepEnd, so _versionLists must stay set for
// the whole check. Every case except Update ends the check.
void HotFixManager::ChooseAndGo() {
    TargetOptions options;
    // A player with no stored content version starts from the app version, so the table needs a
    // row for that one too.
    options.installedText = Engine::PlayerPrefs::GetString(HOT_VERSION_KEY, Native::Device::Facts().appVersion);
    options.appVer = PathConst::AppVer();
    options.enableGQ = EnableGQ;
    options.gqVersion = Engine::PlayerPrefs::GetString(HOT_VERSION_GQ_KEY, "");
    options.oneVersionOnce = DownloadOneVersionOnce;
    const Target t = ChooseTarget(*_versionLists, options);
    switch (t.kind) {
    case Target::Kind::NoRow:
        Fail(HotfixErrorCode::LoadVersionFail, t.installed.ToString() + " dose not exist hotfix");
        return;
    case Target::Kind::NotAVersion:
        Fail(HotfixErrorCode::LoadVersionFail,
             t.installed.ToString() + " moves to \"" + t.hotVer + "\", which is no content version");
        return;
    case Target::Kind::ForceUpdate:
        Finish(HotfixState::ForceUpdate);
        return;
    case Target::Kind::UpToDate:
        _fileListMain.Clear();
        _fileListDownloading.Clear();
        Finish(HotfixState::DownOver);
        return;
    case Target::Kind::Update: {
        // The counters are reset before NeedDown is reported, so a handler that reads them does
        // not see figures of the previous step. That handler may also start a new check, hence the
        // test after the report.
        DownloadSize = 0.0;
        NeedDownAllSize = 0.0;
        _needDownAllCount = 1;
        _downloadedCount = 0;
        const unsigned check = check_;
        Report(HotfixState::NeedDown);
        if (!Current(check))
            return;
        _loadingVersion = t.version;
        StartStep();
        return;
    }
    }
}

// ---- one step ----

void HotFixManager::StartStep() {
    const unsigned check = check_;
    const std::string path =
        PathConst::GetHotfixOSVersionPath("", _loadingVersion, PathConst::HotfixQuality) + PathConst::FileListName;
    // The number of tries equals the number of servers, at least one, so a list that fails on one
    // server can be asked for on each of the others.
    Track(Download(
        path,
        [this, check](const std::string* data, const std::string& error) {
            if (!Current(check))
                return;
            if (!data)
                Fail(HotfixErrorCode::LoadFileListFail, error);
            else
                OnFileList(*data);
        },
        std::max(1, static_cast<int>(PathConst::ServerUrlArr.size())), 1.0f));
}

// Checks the whole list before it replaces any state, then compares it with the installed list and
// queues only what differs or is missing on disk.
void HotFixManager::OnFileList(const std::string& text) {
    const std::string version = _loadingVersion.ToString();
    FileListMap target = CsvFileListUtil::LoadDicByContent(text);
    // A list that names no file (a page that is no list) or a file outside the content
    // folder installs nothing.
    if (target.Empty()) {
        Fail(HotfixErrorCode::LoadFileListFail, "the file list of " + version + " names no file");
        return;
    }
    for (auto [id, row] : target)
        if (!row || !PlainName(row->BundleName)) {
            Fail(HotfixErrorCode::LoadFileListFail, "the file list of " + version + " names the file \"" +
                                                        (row ? row->BundleName : std::string()) + "\" of " + id +
                                                        ", which is not a plain file name");
            return;
        }
    _fileListDownloading = std::move(target);
    _fileListMain.Clear();
    // If the installed list cannot be read, _fileListMain stays empty. No row then matches and
    // every file of the target is queued, so the check can go on.
    try {
        if (auto installed = CsvFileListUtil::LoadDicAtPath(PathConst::DestPath() + PathConst::FileListName))
            _fileListMain = std::move(*installed);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[HotFix] the installed file list: ") + e.what());
    }

    std::deque<DownloadPair> queue;
    NeedDownAllSize = 0.0;
    for (auto [id, row] : _fileListDownloading) {
        // A file is skipped only when the installed row names the same file and that file is on
        // disk. An unchanged row whose file was deleted is therefore fetched again.
        const Row* local = _fileListMain.Find(id);
        if (local && *local && (*local)->BundleName == row->BundleName && FileInDest(row->BundleName))
            continue;
        queue.push_back(
            DownloadPair{row->ID, row->BundleName, row->MD5, row->Size, CheckIsUAb(row->ID, row->EncryptKeyType)});
        NeedDownAllSize += row->Size;
    }
    // One more than the number of files: three queued files give 4, an empty queue gives 1.
    // OnStepEnd takes the one off again when it compares.
    _needDownAllCount = static_cast<int>(queue.size()) + 1;
    _downloadedCount = 0;
    DownloadSize = 0.0;
    std::error_code ec;
    std::filesystem::create_directories(PathConst::DestPath(), ec);
    DownloadManager& dm = DownloadManager::Instance();
    dm.SetRootPath(PathConst::GetHotfixOSBundlePath(PathConst::GetServerRootUrl(0), PathConst::AppVer()),
                   PathConst::DestPath());
    // Set before StartDownload, so that an end callback arriving during that call is not followed
    // by a late true.
    stepRunning_ = true;
    const unsigned check = check_;
    dm.StartDownload(
        std::move(queue),
        [this, check](const DownloadPair& pair, const std::string& error) {
            if (Current(check))
                OnStepFile(pair, error);
        },
        [this, check] {
            if (Current(check))
                OnStepEnd();
        },
        kStepSlots);
}

// Called for each result of a file. A good file moves its row into _fileListMain and counts
// towards the step; a bad one only leaves an error behind.
void HotFixManager::OnStepFile(const DownloadPair& pair, const std::string& error) {
    const unsigned check = check_;
    std::string why = error;
    const Row* found = _fileListDownloading.Find(pair.Key);
    const Row row = found ? *found : nullptr;
    if (why.empty() && row && !pair.isUAb && !row->MD5.empty() &&
        !DownloadManager::CheckMD5AtPath(PathConst::DestPath() + row->BundleName, row->MD5)) {
        // What no container check covers (tables, scripts, texts, manifests) is used
        // only as published.
        std::error_code ec;
        // Removed so that FileInDest does not later find the bad copy under its published name.
        std::filesystem::remove(PathConst::DestPath() + row->BundleName, ec);
        why = "download md5 not same";
    }
    if (!why.empty()) {
        // Stays set even if a later try brings the file, which is why OnStepEnd looks at the count
        // as well.
        _hotfixError = why;
        RaiseError(HotfixErrorCode::DownloadFail, pair.Key + ":" + why);
        // A fetch that failed is queued again by the downloader, from the next server.
        if (Current(check) && !error.empty())
            DownloadManager::Instance()._srcRootPath =
                PathConst::GetHotfixOSBundlePath(PathConst::GetServerRootUrl(1), PathConst::AppVer());
        return;
    }
    if (!row)
        return;
    // The row is copied, so the target list keeps its own Location. The copy is saved by
    // OnStepEnd, and Repair reads that Location to decide where a damaged file is fetched from.
    auto installed = std::make_shared<AssetBuilder::CsvFileListInfo>(*row);
    installed->Location = static_cast<int>(AssetBuilder::ABLocation::PersistentHotfix);
    _fileListMain.Set(row->ID, std::move(installed));
    ++_downloadedCount;
    DownloadSize += row->Size;
}

void HotFixManager::OnStepEnd() {
    stepRunning_ = false;
    // An error alone does not fail the step. With three files queued the limit is 3: two installed
    // files and an error end in Error, three installed files go on. The errors themselves were
    // already raised file by file.
    if (!_hotfixError.empty() && _downloadedCount < _needDownAllCount - 1) {
        Finish(HotfixState::Error);
        return;
    }
    try {
        // The list is saved before the version is stored. If saving fails, the stored version
        // stays the old one and the next check takes the same step again.
        CsvFileListUtil::Save(_fileListMain, PathConst::DestPath() + PathConst::FileListName);
    } catch (const std::exception& e) {
        Fail(HotfixErrorCode::SaveFileFail, e.what());
        return;
    }
    const std::string version = _loadingVersion.ToString();
    Engine::PlayerPrefs::SetString(HOT_VERSION_KEY, version);
    if (EnableGQ)
        Engine::PlayerPrefs::SetString(HOT_VERSION_GQ_KEY, version);
    Engine::PlayerPrefs::Save();
    Engine::Debug::Log("[HotFix] content version " + version + " installed");
    // The version just stored is now the installed one, so this either starts the next step or
    // ends with DownOver.
    ChooseAndGo();
}

// ---- test versions ----

void HotFixManager::GetTempVersion(int, int quality, std::function<void(std::vector<std::string>)> callback,
                                   const std::string& text, bool useTempVersion) {
    const int roots = ApplyServerSettings();
    PathConst::SetGraphQuality(static_cast<AssetBuilder::GraphicsQuality>(quality));
    if (tempTask_)
        if (auto* host = Core::CoroutineManager::Existing())
            host->StopCoroutine(tempTask_);
    tempTask_ = {};
    // These requests have their own counter, so they neither cancel a running check nor are
    // cancelled by one.
    const unsigned check = ++tempCheck_;
    // A table that could not be fetched or parsed is answered with an empty list, so the callback
    // cannot tell the two apart.
    auto answer = [callback](const std::shared_ptr<VersionTable>& table) {
        if (callback)
            callback(table ? TempVersionIds(*table) : std::vector<std::string>{});
    };
    if (!text.empty()) {
        answer(ParseVersionTable(text));
        return;
    }
    const Engine::Coroutine handle = Download(
        PathConst::GetHotVersionPath("", PathConst::AppVer(), useTempVersion),
        [this, check, answer](const std::string* data, const std::string&) {
            if (check != tempCheck_)
                return;
            // Cleared before the answer, because the callback may ask again and set a new task.
            tempTask_ = {};
            answer(data ? ParseVersionTable(*data) : nullptr);
        },
        std::max(1, roots), 1.0f);
    // The download may have ended, or its callback may have begun a newer request, before the
    // handle got here; storing it then would replace the newer task or keep a dead one.
    if (check == tempCheck_ && Engine::Coroutines::IsRunning(handle))
        tempTask_ = handle;
}

} // namespace Velmo::Resources

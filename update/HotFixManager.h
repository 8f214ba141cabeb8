#pragma once

// The content installer and update manager.
//
// The installer copies the content packaged with the app into the writable content
// folder (PathConst::DestPath) when its file list is missing there or the stored build
// identifier differs. The packaged platform folder's "CopyFileList.csv" names the
// files to copy (with UseStreamingAsset only the tables and manifests); the
// downloader copies them flat through 8 slots with its checksum rules. Then the
// copied pack lists and pack manifests are merged into "PackFileList.csv" and
// "PackManifest", the installed "FileList.csv" is marked as built in, and the files
// directly in the folder that no list names are deleted (tables stay). The packaged
// files outside the platform folder (scripts, settings, data texts) are copied by
// their paths first. The copies run on the engine's workers; the install ends on the
// main thread.
//
// The update check brings the installed content to the version the content servers
// name for it: the fastest server first (when several are configured and the setting
// asks for it), then the build line's version table "Version.csv", then, one content
// version at a time, that version's file list compared with the installed one, the
// missing files fetched in parallel, and the new list and version recorded only once
// the whole step has landed. Every check ends in exactly one of ForceUpdate, DownOver
// or Error (NeedDown comes before each step). Server replies are outside input: a
// version table that holds no table, a target that is no version, a file list that
// names no file or a file name that is not a plain name end the check in Error with
// nothing fetched; tables, texts, manifests and enciphered files are checked against
// their MD5 before the step records them (containers carry the CRC their loader checks).
//
// The repair takes the container loader's load errors: the damaged file is fetched
// once per run from where its row says it came from, checked against its MD5 and only
// then put in place of the damaged one.
//
// Main thread, except OnAssetLoadError (any thread).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"
#include "resources/CsvFileListUtil.h"
#include "resources/GraphicsQuality.h"
#include "resources/HotfixVersion.h"
#include "resources/ResourcesLoaderSetting.h"
#include "update/CsvHotfix.h"
#include "update/DownloadManager.h"
#include "update/HotfixErrorCode.h"
#include "update/HotfixState.h"
#include "update/InstallState.h"

namespace Velmo::Resources {

class HotFixManager {
public:
    using StateCallback = std::function<void(HotfixState)>;
    using InstallCallback = std::function<void(InstallState)>;
    static constexpr const char* BUILD_GUID_KEY = "build_guid";
    static constexpr int QUALITY_UNSPECIFIED = 0;

    static HotFixManager& Instance();

    using VersionTable = Csv::CsvTable<std::string, std::shared_ptr<CsvHotfix>>;
    using FileListMap = AssetBuilder::CsvFileListUtil::FileListMap;
    using Row = AssetBuilder::CsvFileListUtil::Row;
    // Parallel files of a step; the size whose time-out lists and tables get (KiB).
    static constexpr int kStepSlots = 8;
    static constexpr float kListSize = 128.0f;
    static constexpr float kSpeedTestTimeout = 30.0f;
    static constexpr const char* HOT_VERSION_KEY = "hot_version";
    static constexpr const char* HOT_VERSION_GQ_KEY = "hot_version_gq";

    // Starts an update check (see above) that reports its states to callback; a check
    // still running is dropped. A non-empty versionTable text is taken as the version
    // table unless the server test runs. The temporary-version options are cleared
    // (UseTempVersion, MaxHotfixStr): maxVersion and useTempVersion are not used.
    void CheckHotfix(StateCallback callback, const std::string& versionTable, const std::string& maxVersion,
                     bool useTempVersion);
    // Fetches the server-relative path into memory from the current server, moving to
    // the next one after each failed round of 3 attempts, tries rounds in all, delay
    // seconds apart. An empty root (no server configured) fails without a request.
    Engine::Coroutine Download(std::string path, DownloadManager::FetchCallback callback, int tries, float delay);
    float DownloadProgerss() const {
        return static_cast<float>(_downloadedCount) / static_cast<float>(_needDownAllCount);
    }
    // The test versions (the developer selector): the IDs of the test table
    // ("TempVersion.csv" when useTempVersion, else "Version.csv"), newest first, or of
    // text when given; an empty list when none can be read. Takes the configured
    // servers and sets the path quality. A list still being fetched is dropped.
    void GetTempVersion(int serverType, int quality, std::function<void(std::vector<std::string>)> callback,
                        const std::string& text, bool useTempVersion);

    // The version table of a text; none when it holds no table.
    static std::shared_ptr<VersionTable> ParseVersionTable(std::string_view text);
    // Every ID, newest first.
    static std::vector<std::string> TempVersionIds(const VersionTable& table);

    // What the version table says for the installed version.
    struct Target {
        enum class Kind { NoRow, NotAVersion, ForceUpdate, Update, UpToDate };
        Kind kind = Kind::NoRow;
        HotfixVersion installed; // as read, three parts
        HotfixVersion version;   // the version to install (Update)
        std::string hotVer;      // the row's text (NotAVersion)
    };
    struct TargetOptions {
        std::string installedText; // "hot_version", else the app version
        HotfixVersion appVer;
        bool enableGQ = false;
        std::string gqVersion; // "hot_version_gq"
        bool oneVersionOnce = false;
    };
    static Target ChooseTarget(const VersionTable& table, const TargetOptions& options);

    // A container failed to load (any thread): queued to the main thread, where the
    // file is repaired (see above) and AfterOnAssetLoadError is told. Installed as the
    // container loader's load-error handler when the manager is made.
    void OnAssetLoadError(const std::string& name, const std::string& error);
    struct Redownload {
        Engine::Coroutine task;
        bool ended = false;
        bool repaired = false;
        std::string result; // what the repair did, for the log and the tests
    };
    const std::map<std::string, Redownload>& RedownloadTasks() const { return _redownloadTasks; }

    // A plain engine container: not enciphered, no table, text or manifest.
    static bool CheckIsUAb(const std::string& id, int encryptKeyType);
    // Installs the packaged content when needed (see above): Install, then InstallOver
    // once copied, with the preferences "hot_version_gq" = "", "hot_version" = the app
    // version and "build_guid" = BuildGuid(); a failed copy (a file failing
    // kInstallCopyRounds rounds, an unreadable copy list, a list step failing) raises
    // OnError (SaveFileFail, the reason) and reports Error, leaving the preferences as
    // they were. Nothing to copy: InstallOver at once. An install still running is
    // dropped. Takes the content-server roots from
    // the resource-loader settings (or ServerRootsOverride) and sets the content
    // variant the update reads (quality, or the device's when 0, while the settings
    // enable variants; else the default). serverType is not used.
    void CheckInstall(InstallCallback callback, int serverType, int quality);
    // The device tier's variant within limit: Low or High when the tier is named so
    // and limit includes it, else Default.
    static AssetBuilder::GraphicsQuality CheckGraphicsQuality(AssetBuilder::GraphicsQuality limit);
    static constexpr int kInstallCopyRounds = 3;
    bool IsInstalling = false;
    // Files the last finished copy installed; -1 before any.
    int lastInstallCopied = -1;
    // The app version, "-", and the MD5 of the packaged files (names and bytes), so an
    // edited shipped file makes a new build.
    static std::string BuildGuid();
    // Where the packaged content is read from (the built-in content folder).
    static std::string PackagedRoot();
    // Replaces the configured content-server roots (the app's --content-server).
    inline static std::optional<std::vector<std::string>> ServerRootsOverride;
    // Copy failures injected by tests: the copy of this packaged file fails.
    inline static std::string FailCopyOf;

    // Reports a state to the running check's callback (the downloader's entry point).
    void Report(HotfixState state);
    // Raises OnError (install and update failures).
    void RaiseError(HotfixErrorCode code, const std::string& message);
    void OnUpdate() {}

    Engine::Event<HotfixErrorCode, const std::string&> OnError;
    // Install one content version per step (the developer panel's switch).
    inline static bool DownloadOneVersionOnce = false;
    std::string MaxHotfixStr;
    bool UseTempVersion = false;
    // Quality variants are fetched on this device (set by CheckInstall).
    bool EnableGQ = false;
    std::function<void(const std::string&, const std::string&)> AfterOnAssetLoadError;
    bool IsHotfix = false;
    // Kilobytes downloaded and to download.
    double DownloadSize = 0.0;
    double NeedDownAllSize = 0.0;

    // Back to a fresh manager (tests).
    void Reset();

private:
    HotFixManager();
    // The resource-loader settings section (its defaults before the settings load).
    static ResourcesLoaderSetting LoaderSettings();
    // Roots and settings of the content servers (the resource-loader section, or
    // ServerRootsOverride); the number of roots.
    static int ApplyServerSettings();
    void StopCheck();
    bool Current(unsigned check) const { return check == check_; }
    void Finish(HotfixState state);
    void Fail(HotfixErrorCode code, const std::string& message);
    Engine::Routine DownloadCo(std::string path, DownloadManager::FetchCallback callback, int tries, float delay);
    void TestDownloadSpeed(bool useText);
    Engine::Routine TestOne(unsigned check, std::size_t index, std::string url);
    void LoadVersion(bool useText);
    void OnVersionTable(std::shared_ptr<VersionTable> table, const std::string& error);
    void ChooseAndGo();
    void StartStep();
    void OnFileList(const std::string& text);
    void OnStepFile(const DownloadPair& pair, const std::string& error);
    void OnStepEnd();
    void Track(Engine::Coroutine handle) { checkTasks_.push_back(handle); }
    void HandleAssetLoadError(const std::string& name, const std::string& error);
    Engine::Routine Repair(AssetBuilder::CsvFileListInfo row, std::string name);

    StateCallback callback_;
    Engine::Routine InstallCo(int generation, std::string guid);
    void EndInstall(const std::string& guid, int copied);
    InstallCallback _onInstallState;
    Engine::Coroutine installTask_;
    bool _useStreamingAsset = false;
    bool _manualLoadManifest = false;
    std::vector<Row> _copyFileList;
    int _copyFileAllCount = 1;
    int _copyedFileCount = 0;
    std::vector<std::string> _packsFileListNames;
    std::vector<std::string> _packsManifestNames;
    std::string _installError;
    float _startCopyTime = 0.0f;
    // Bumped by Reset, so a copy that ends after it reports to nobody.
    int installGeneration_ = 0;

    // Bumped by every check and by Reset: answers of a dropped check land nowhere.
    unsigned check_ = 0;
    std::vector<Engine::Coroutine> checkTasks_;
    std::vector<Engine::Coroutine> testTasks_;
    std::vector<bool> _hasTestsFinished;
    bool speedWinner_ = false;
    bool stepRunning_ = false;
    std::string versionText_;
    std::shared_ptr<VersionTable> _versionLists;
    HotfixVersion _loadingVersion;
    FileListMap _fileListMain;
    FileListMap _fileListDownloading;
    int _needDownAllCount = 1;
    int _downloadedCount = 0;
    std::string _hotfixError;
    Engine::Coroutine tempTask_;
    unsigned tempCheck_ = 0;

    std::optional<FileListMap> _fileListBase;
    std::optional<FileListMap> _fileListPack;
    std::map<std::string, Redownload> _redownloadTasks;
    // Bumped by Reset, so a repair of an earlier life records nothing.
    unsigned life_ = 0;
};

} // namespace Velmo::Resources

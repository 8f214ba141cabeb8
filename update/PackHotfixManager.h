#pragma once

// The content-pack manager: fetches the packs' file lists from the content server,
// tells whether a whole pack or the containers behind one asset of a pack (a fine
// request) must be fetched, downloads them through the downloader, keeps the device's
// merged pack list "PackFileList.csv" and merged pack manifest "PackManifest" in the
// writable content folder, and hands both to the asset loader when a download ends.
// One instance for the life of the process; the first use installs it as the resource
// loaders' pack manager. Main thread; callbacks arrive on the main thread.
//
// Lists from the server are outside input: a row whose file name is not a plain name
// is never fetched (an error log), a fine request for an asset the pack's manifest
// does not know reports Error, and a download of a pack whose list is not loaded
// reports Error and starts nothing.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "resources/CsvFileListUtil.h"
#include "resources/IPackHotfixManager.h"
#include "resources/PackAssetBundleManifest.h"
#include "update/DownloadPair.h"

namespace Velmo::Resources {

class PackHotfixManager : public IPackHotfixManager {
public:
    using FileListMap = AssetBuilder::CsvFileListUtil::FileListMap;
    using Row = AssetBuilder::CsvFileListUtil::Row;
    using ManifestPtr = std::shared_ptr<AssetBuilder::PackAssetBundleManifest>;

    // Parallel files of a normal and of a silent download.
    static constexpr int kNormalCount = 8;
    static constexpr int kSlowCount = 4;
    // List downloads: 3 attempts a second apart, the time-out of a 128 KiB file.
    static constexpr int kTries = 3;
    static constexpr float kListSize = 128.0f;
    // The pull of a combined list is registered under this key.
    static constexpr int kCombinedKey = -100;

    // The one instance; its first use installs it (IPackHotfixManager::Use).
    static PackHotfixManager& Instance();
    // Installs the instance again (after a test put another in its place).
    static void Install();

    // Resets the lists from disk and fetches the lists of the packs (a non-empty text
    // of fileListContents at a pack's index is taken as its list instead);
    // callBack once every list has ended, fetched or failed. tempVersion is not used.
    void PullPackFileLists(const std::vector<int>& packs, std::function<void()> callBack,
                           const std::vector<std::string>& fileListContents = {}, int tempVersion = 0);
    // The same from one combined list (fetched from the test folder when no content is
    // given; nothing fetched when fileListName is empty).
    void PullCombinedPackFileLists(const std::string& fileListName, std::function<void()> callBack,
                                   const std::string& fileListContent = {});
    // Whether the whole pack needs files: None, NeedDownload or Error.
    void CheckPack(int pack, StateCallback action, bool forceReload);
    // Downloads the pack's missing files, 4 at a time when isSlow (a silent download),
    // else 8; DownloadOver once they are all in and the lists are handed on.
    void StartDownload(int pack, StateCallback action, bool isSlow);
    // The same with maxCount parallel files (1 to 8).
    void StartDownload(int pack, StateCallback action, int maxCount);

    void CheckPackFine(int pack, const std::string& fineName, StateCallback action, bool forceReload) override;
    bool CheckPackFineExist(int pack, const std::string& fineName) override;
    void StartDownloadFine(int pack, const std::string& fineName, StateCallback action, bool isSlow) override;
    std::vector<std::string> GetPackFileListNames(int pack) override;
    int DownloadingPack() const override { return downloadingPack_; }
    void SetDownloadingPack(int pack) { downloadingPack_ = pack; }

    // Stops the running download and writes the lists as they stand (files already in
    // stay recorded); the download's callback is not called. Idle: nothing.
    void StopDownload();
    float DownloadProgers() const {
        return static_cast<float>(_downloadedCount) / static_cast<float>(_needDownAllCount);
    }
    // A check's list download is running.
    bool IsChecking() const;
    static void SetPackVersion(std::string version) { PackVersion = std::move(version); }

    std::vector<bool> CheckPackPullOver(const std::vector<int>& packs) const;
    // Per pack, the KiB still to fetch (each file name counted once over the call).
    std::vector<float> GetPackDownloadSize(const std::vector<int>& packs);
    bool CheckPackExist(int pack);
    // Rebuilds the asset loader's pack lookup from the installed manifests (only when
    // the manifests are kept apart, ManualLoadManifest); then callBack.
    void RefreshAssetLoadInfos(const std::vector<int>& packs, std::function<void()> callBack, bool isAsync);
    // The file may be treated as a plain engine container: not enciphered, no table,
    // text or manifest.
    static bool CheckIsUAb(const std::string& id, int encryptKeyType);

    std::string DownloadingFine;
    bool IsSlowDownload = false;
    inline static std::string PackVersion = "3.0.0";
    float DownloadSize = 0.0f;
    float NeedDownAllSize = 0.0f;
    int TempVersion = 0;

    // Read access for tests and tools.
    const std::optional<FileListMap>& PacksFileList() const { return _packsFileList; }
    const ManifestPtr& PacksManifest() const { return _packsManifest; }
    const FileListMap* ServerList(int pack) const;

    // Back to a fresh manager (tests); stops what runs.
    void Reset();

private:
    PackHotfixManager() = default;
    bool NeedsFetch(const Row& server) const;
    static bool ExistsInDest(const std::string& bundleName);
    bool NeedsFiles(int pack, const std::string& fineName);
    Engine::Coroutine DownloadPackFileList(int pack, std::function<void(const std::string&)> action);
    Engine::Routine DownloadPackFileListAndManifestCo(int pack, std::function<void(const std::string&)> action);
    std::string PackRoot(int tempVersion) const;
    void StartQueue(std::deque<DownloadPair> queue, int maxCount, bool fine);
    void OnDownloadOne(const DownloadPair& pair, const std::string& error);
    void OnDownloadAll();
    void CombinePacksManifest(const std::string& name, int pack);
    void CombinePackFineManifest(int pack);
    void CommonEnd();
    // The merged list (written on a worker when inBackground) and manifest.
    void SaveLists(bool inBackground);
    ManifestPtr LoadManifestFile(const std::string& bundleName) const;
    void Enqueue(std::deque<DownloadPair>& queue, const Row& row);
    // The pack's manifest, fetched for fine requests, else none.
    ManifestPtr PackManifest(int pack) const;

    // A list download registered under a pack; the token tells a later registration
    // of the same pack apart.
    struct Running {
        unsigned token = 0;
        Engine::Coroutine handle;
    };
    static void Forget(std::map<int, Running>& dic, int key, unsigned token);
    static void Keep(std::map<int, Running>& dic, int key, unsigned token, Engine::Coroutine handle);
    void StopPull(int pack);

    std::optional<FileListMap> _packsFileList;
    FileListMap _fileListDownloading;
    ManifestPtr _packsManifest;
    std::map<int, FileListMap> _packFileListDic;
    std::map<int, ManifestPtr> _packManifestDic;
    std::optional<std::map<int, ManifestPtr>> _customPackManifestDic;
    std::map<int, Running> _packInitCoDic;
    std::map<int, Running> _packCoDic;
    StateCallback _onDownloadFinish;
    int _needDownAllCount = 1;
    int _downloadedCount = 0;
    int downloadingPack_ = NotDownloading;
    unsigned nextToken_ = 0;
    // Bumped by every reset, so late list answers of an earlier life land nowhere.
    unsigned life_ = 0;
};

} // namespace Velmo::Resources

#include "update/HotFixManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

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

std::string OSFileList() {
    return OSFolder() + PathConst::FileListName;
}

// Packaged files by their path relative to the root, in name order; the platform
// folder's file list is left out (it is written last).
std::vector<std::string> PackagedFiles(const std::filesystem::path& root) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        std::string rel = std::filesystem::relative(it->path(), root, ec).generic_string();
        if (rel.empty() || rel == OSFileList())
            continue;
        files.push_back(std::move(rel));
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct CopyResult {
    std::string error;
    int copied = 0;
};

// Copies every packaged file into dest, the platform folder's files flat, then writes
// "FileList.csv": the packaged platform list with every row at PersistentBase (a list
// without rows when none is packaged). It comes last, so a copy cut short leaves none.
CopyResult CopyPackaged(const std::filesystem::path& root, const std::filesystem::path& dest,
                        const std::string& failCopyOf) {
    CopyResult result;
    try {
        const std::string os = OSFolder();
        for (const std::string& rel : PackagedFiles(root)) {
            if (rel == failCopyOf)
                throw Engine::FileError("cannot read " + (root / rel).string() + ": injected failure");
            const std::string bytes = Engine::Files::ReadGuarded(root / rel);
            const bool flat = rel.rfind(os, 0) == 0;
            Engine::Files::WriteAtomic(flat ? Engine::Files::Resolve(dest, rel.substr(os.size()))
                                            : Engine::Files::Resolve(dest, rel, Engine::Files::NameForm::RelativePath),
                                       bytes);
            ++result.copied;
        }
        AssetBuilder::CsvFileListUtil::FileListMap list;
        if (auto packaged = AssetBuilder::CsvFileListUtil::LoadDicAtPath(root / OSFileList()))
            list = std::move(*packaged);
        for (auto [id, row] : list)
            if (row)
                row->Location = static_cast<int>(AssetBuilder::ABLocation::PersistentBase);
        AssetBuilder::CsvFileListUtil::Save(list, dest / PathConst::FileListName);
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

} // namespace

std::string HotFixManager::PackagedRoot() {
    return Engine::Application::contentPath().string();
}

std::string HotFixManager::BuildGuid() {
    const std::filesystem::path root = PackagedRoot();
    std::string all;
    for (const std::string& rel : PackagedFiles(root)) {
        all += rel;
        all += '\n';
        try {
            all += Velmo::Core::Tools::Digest::Md5HexFile(root / rel);
        } catch (const std::exception&) {
            all += "unreadable";
        }
        all += '\n';
    }
    return Native::Device::Facts().appVersion + "-" + Velmo::Core::Tools::Digest::Md5Hex(all);
}

ResourcesLoaderSetting HotFixManager::LoaderSettings() {
    if (Setting::VelmoSetting::Initialized() && Setting::VelmoSetting::Instance())
        if (auto s = Setting::VelmoSetting::Instance()->GetObjectSettingWithDefaultName<ResourcesLoaderSetting>())
            return *s;
    return ResourcesLoaderSetting{};
}

int HotFixManager::ApplyServerSettings() {
    const ResourcesLoaderSetting s = LoaderSettings();
    PackHotfixManager::SetPackVersion(s.PackVersion);
    PathConst::SetServerRootUrls(ServerRootsOverride ? *ServerRootsOverride : s.ProductionHotfixPaths);
    return static_cast<int>(PathConst::ServerUrlArr.size());
}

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
    PathConst::SetGraphQuality(s.EnableHotfixGQualitys ? q : GraphicsQuality::Default);
    EnableGQ = q != GraphicsQuality::Default && s.EnableHotfixGQualitys;

    const std::filesystem::path dest = PathConst::DestPath();
    const std::string guid = BuildGuid();
    std::error_code ec;
    const bool listed = std::filesystem::is_regular_file(dest / PathConst::FileListName, ec);
    if (listed && Engine::PlayerPrefs::GetString(BUILD_GUID_KEY) == guid) {
        if (callback)
            callback(InstallState::InstallOver);
        return;
    }
    if (callback)
        callback(InstallState::Install);
    installRunning_ = true;
    auto result = std::make_shared<CopyResult>();
    const int generation = installGeneration_;
    Engine::Workers::Run(
        [root = PackagedRoot(), dest, result, fail = FailCopyOf] { *result = CopyPackaged(root, dest, fail); },
        [this, result, guid, generation, callback] {
            if (generation != installGeneration_)
                return;
            installRunning_ = false;
            if (!result->error.empty()) {
                Engine::Debug::LogError("[HotFix] install failed: " + result->error);
                RaiseError(HotfixErrorCode::SaveFileFail, result->error);
                if (callback)
                    callback(InstallState::Error);
                return;
            }
            lastInstallCopied = result->copied;
            Engine::PlayerPrefs::SetString("hot_version_gq", "");
            Engine::PlayerPrefs::SetString("hot_version", Native::Device::Facts().appVersion);
            Engine::PlayerPrefs::SetString(BUILD_GUID_KEY, guid);
            Engine::PlayerPrefs::Save();
            if (callback)
                callback(InstallState::InstallOver);
        });
}

void HotFixManager::Report(HotfixState state) {
    IsHotfix = state == HotfixState::NeedDown;
    if (auto cb = callback_)
        cb(state);
}

void HotFixManager::RaiseError(HotfixErrorCode code, const std::string& message) {
    OnError.Invoke(code, message);
}

void HotFixManager::Reset() {
    StopCheck();
    ++check_;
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
    _needDownAllCount = 1;
    _downloadedCount = 0;
    _hotfixError.clear();
    versionText_.clear();
    _loadingVersion = {};
    MaxHotfixStr.clear();
    UseTempVersion = false;
    EnableGQ = false;
    DownloadOneVersionOnce = false;
    AssetLoadError::OnAssetLoadError = [](const std::string& name, const std::string& error) {
        Instance().OnAssetLoadError(name, error);
    };
    callback_ = nullptr;
    installRunning_ = false;
    ++installGeneration_;
    lastInstallCopied = -1;
    OnError.Clear();
    AfterOnAssetLoadError = nullptr;
    IsHotfix = false;
    DownloadSize = 0.0;
    NeedDownAllSize = 0.0;
}

} // namespace Velmo::Resources

#pragma once

// The loader back end over asset containers. An asset path maps to an asset name
// (file name, lower case, without extension unless ".luabundle") and through the
// base and pack manifests to its container (else a container of the asset's own
// name); the file lists give the container's file, folder (Location 0: the built-in
// folder, else the downloaded one), cipher slot and checksum. Dependencies load
// first; loaded containers are cached by lower-case name; concurrent asynchronous
// loads of one container share one open, read on a worker. An opened container's
// scenes become loadable by name (a scene built by code keeps its builder) until the
// last open container that provides them is unloaded (also by a bridge's end).
//
// Downloaded lists are outside input: a file name that is not a plain name, a key
// slot outside the table or empty, a damaged file or a checksum mismatch are load
// errors, reported to AssetLoadError with the reason, and the load gives none.
// Main thread. Pending asynchronous loads hold the bridge: it must outlive them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/AssetContainer.h"
#include "resources/AssetBuilderSetting.h"
#include "resources/CsvFileListUtil.h"
#include "resources/PackAssetBundleManifest.h"
#include "resources/loader/ILoaderBridge.h"

namespace Velmo::Resources {

class AssetsBundleLoaderBridge : public Interface::ILoaderBridge {
public:
    using ContainerPtr = std::shared_ptr<Engine::AssetContainer>;
    using FileListMap = AssetBuilder::CsvFileListUtil::FileListMap;
    static constexpr std::string_view LuaBundleExt = ".luabundle";
    // An enciphered container is read whole into memory: larger files are refused.
    static constexpr std::size_t kMaxContainerBytes = 1024u * 1024u * 1024u;

    AssetsBundleLoaderBridge() = default;
    AssetsBundleLoaderBridge(const AssetsBundleLoaderBridge&) = delete;
    AssetsBundleLoaderBridge& operator=(const AssetsBundleLoaderBridge&) = delete;
    ~AssetsBundleLoaderBridge() override;

    void Init(std::function<void()> onManifestLoaded, const std::vector<std::string>* enctyptKeys) override;
    // isPack false: reads the lists and manifests from the downloaded folder (throws
    // when the base list, its "Manifest" row or the base manifest is missing or bad).
    // isPack true: files[0] a FileListMap, files[1] a shared PackAssetBundleManifest.
    void LoadFileLists(bool isPack, std::span<const std::any> files) override;
    Engine::Object* LoadAsset(const std::string& path) override;
    void LoadSceneAsset(const std::string& path) override;
    std::vector<Engine::Object*> LoadAllAssets(const std::string& path) override;
    void UnloadAsset(Engine::Object* obj) override;
    Engine::Task<Engine::Object*> AsyncLoadAsset(std::string path, Engine::CancellationToken token) override;
    Engine::Task<std::optional<std::vector<Engine::Object*>>> AsyncLoadAssets(std::vector<std::string> paths,
                                                                              Engine::CancellationToken token) override;
    Engine::Task<std::vector<Engine::Object*>> AsyncLoadAllAssets(std::string path,
                                                                  Engine::CancellationToken token) override;
    Engine::Task<> AsyncUnloadAllAssets(UnloadType type, Engine::CancellationToken token) override;
    Engine::Routine IEUnloadAllAssets(UnloadType type) override;
    // True only when a file-list row names the path's container.
    bool CheckAssetExist(const std::string& path) override;

    static std::string StrToLower(std::string_view text);
    static std::string GetABName(std::string_view path);
    std::string GetBundleName(const std::string& assetName) const;
    const AssetBuilder::CsvFileListInfo* GetBundleInfo(const std::string& name) const;
    ContainerPtr GetAssetBundle(const std::string& bundleName);
    Engine::Task<ContainerPtr> GetAssetBundleAsync(std::string bundleName, Engine::CancellationToken token);
    void LoadDependenciesBundle(const std::string& bundleName);
    Engine::Task<> LoadDependenciesBundleAsync(std::string bundleName, Engine::CancellationToken token);
    void ClearBundles();
    void UnloadAssetBundle(const std::string& name, bool unloadAllLoadedObjects);
    static std::uint32_t GetBundleBufferSize(float size);
    // Reads an enciphered container file (at most kMaxContainerBytes), deciphers it with
    // key, checks the plain bytes' CRC-32 (0: none) and opens it; none with the reason.
    static std::unique_ptr<Engine::AssetContainer>
    OpenEnciphered(const std::filesystem::path& file, std::string_view key, std::uint32_t crc, std::string& error);
    void OnAssetLoadError(const std::string& bundleName, const std::string& error);

    // The containers opened from files or bytes so far, in order (each open reads its
    // file once).
    const std::vector<std::string>& OpenOrder() const { return opens_; }
    bool IsCached(const std::string& name) const { return _assetBundleDic.count(StrToLower(name)) != 0; }

private:
    struct Source {
        std::filesystem::path file;
        std::optional<std::string> key; // set: read whole and decipher
        std::uint32_t crc = 0;
    };
    struct Opened {
        ContainerPtr container;
        std::string error;
    };
    // Where and how the container lies; throws with the reason.
    Source Locate(const std::string& name) const;
    static Opened Open(const Source& source);
    Engine::Task<ContainerPtr> _GetAssetBundleAsync(std::string bundleName, Engine::CancellationToken token);
    const std::vector<std::string>* Dependencies(const std::string& bundleName) const;
    std::vector<Engine::Object*> AllOf(const ContainerPtr& container);
    void UnloadAll();
    // A container's scenes become loadable by name (a scene built by code keeps its
    // builder); released, they are forgotten once no open container provides them.
    static void RegisterScenes(const Engine::AssetContainer& container);
    static void ReleaseScenes(const Engine::AssetContainer& container);
    // Leaves every cached container (their scenes released) without unloading them.
    void ForgetContainers();
    // Unloading of type All: the cache emptied, manifests dropped, lists emptied.
    void ForgetAll();

    std::unordered_map<std::string, ContainerPtr> _assetBundleDic;
    std::unordered_map<std::string, Engine::Task<ContainerPtr>> _assetBundleAsyncLoadTask;
    std::shared_ptr<AssetBuilder::PackAssetBundleManifest> _manifest;
    std::shared_ptr<AssetBuilder::PackAssetBundleManifest> _packsManifest;
    std::optional<FileListMap> _fileList;
    std::optional<FileListMap> _packsFileList;
    AssetBuilder::AssetBuilderSetting::KeyChars m_EncryptKeys;
    std::vector<std::string> opens_;
};

} // namespace Velmo::Resources

#pragma once

// The loader back end over the resources packaged with the app (Engine::Resources).
// A project path loses a leading "Assets/Resources/" (exact letter case); nothing
// else changes, so a path with an extension finds nothing. Keeps no state: usable
// from creation on, with or without Init.

#include <string_view>

#include "resources/loader/ILoaderBridge.h"

namespace Velmo::Resources {

class AssetResourcesLoaderBridge : public Interface::ILoaderBridge {
public:
    static constexpr std::string_view AssetsResourcesPath = "Assets/Resources/";

    void Init(std::function<void()> onManifestLoaded, const std::vector<std::string>* enctyptKeys) override;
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
    bool CheckAssetExist(const std::string& path) override;

    // The built-in resources path of a project path.
    static std::string GetPath(std::string_view path);
};

} // namespace Velmo::Resources

// The resource managers' back ends in the golden build: the golden shots load no
// assets, and this build has no image, audio or container decoders, so both back ends
// find nothing, and there is no pack asset loader.

#include <memory>

#include "platform/engine/Tasks.h"
#include "resources/loader/LoaderBridges.h"

namespace Velmo::Resources {

namespace {
class NoAssets final : public Interface::ILoaderBridge {
public:
    void Init(std::function<void()> onManifestLoaded, const std::vector<std::string>*) override {
        if (onManifestLoaded)
            onManifestLoaded();
    }
    void LoadFileLists(bool, std::span<const std::any>) override {}
    Engine::Object* LoadAsset(const std::string&) override { return nullptr; }
    void LoadSceneAsset(const std::string&) override {}
    std::vector<Engine::Object*> LoadAllAssets(const std::string&) override { return {}; }
    void UnloadAsset(Engine::Object*) override {}
    Engine::Task<Engine::Object*> AsyncLoadAsset(std::string, Engine::CancellationToken) override {
        return Engine::Tasks::FromResult<Engine::Object*>(nullptr);
    }
    Engine::Task<std::optional<std::vector<Engine::Object*>>> AsyncLoadAssets(std::vector<std::string> paths,
                                                                              Engine::CancellationToken) override {
        return Engine::Tasks::FromResult(
            std::optional<std::vector<Engine::Object*>>(std::vector<Engine::Object*>(paths.size(), nullptr)));
    }
    Engine::Task<std::vector<Engine::Object*>> AsyncLoadAllAssets(std::string, Engine::CancellationToken) override {
        return Engine::Tasks::FromResult(std::vector<Engine::Object*>{});
    }
    Engine::Task<> AsyncUnloadAllAssets(UnloadType, Engine::CancellationToken) override {
        return Engine::Tasks::CompletedTask();
    }
    Engine::Routine IEUnloadAllAssets(UnloadType) override { co_return; }
    bool CheckAssetExist(const std::string&) override { return false; }
};
} // namespace

std::shared_ptr<Interface::ILoaderBridge> MakeAssetBridge() {
    return std::make_shared<NoAssets>();
}

std::shared_ptr<Interface::ILoaderBridge> MakeResourceBridge() {
    return std::make_shared<NoAssets>();
}

// No packs and no device tiers in this build.
void ConnectManagers() {}
void ClearPackQueue() {}

} // namespace Velmo::Resources

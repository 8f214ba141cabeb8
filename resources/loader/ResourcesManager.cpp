#include "resources/loader/ResourcesManager.h"

#include "core/GameManager.h"

namespace Velmo::Resources {

void ResourcesManager::Init(std::function<void()> callback, const std::vector<std::string>&) {
    ++initCount;
    initialized = true;
    if (!callback)
        return;
    auto* gm = Core::GameManager::Existing();
    if (gm && gm->Initialized())
        gm->DoActionInMainThread(std::move(callback));
    else
        callback();
}

Engine::Routine ResourcesManager::ClearAllAsset(ClearAssetType) {
    ++clearCount;
    initialized = false;
    co_return;
}

} // namespace Velmo::Resources

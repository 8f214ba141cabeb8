/*
 * Loads an asset group's object in a coroutine started by Awake and hands it to Place if the
 * component still exists.
 */
#include "resources/DeviceLevelAssetsLoader.h"

#include "platform/engine/Task.h"
#include "platform/engine/Transform.h"
#include "resources/ResourceLoaderManager.h"

namespace Velmo::Resources {

namespace {
// The parameters are taken by value because the coroutine can outlive the Awake call that started
// it.
Engine::Task<> LoadFor(Engine::Ref<DeviceLevelAssetsLoader> owner, std::string groupId,
                       std::function<void(DeviceLevelAssetsLoader&, Engine::GameObject*)> place) {
    Engine::Task<Engine::GameObject*> load =
        ResourceLoaderManager::AssetLoader().AsyncInstantiatedObject<Engine::GameObject>(groupId, true, true);
    Engine::GameObject* loaded = co_await load;
    if (!loaded)
        co_return;
    // The owner may have been destroyed during the wait, so the reference is resolved only now;
    // otherwise the copy would be left without an owner.
    if (DeviceLevelAssetsLoader* self = owner.Get())
        place(*self, loaded);
    else
        Engine::Object::Destroy(loaded);
}
} // namespace

void DeviceLevelAssetsLoader::Awake() {
    if (_assetGroupId.empty())
        return;
    LoadFor(this, _assetGroupId, [](DeviceLevelAssetsLoader& self, Engine::GameObject* loaded) {
        self.Place(loaded);
    }).Forget();
}

void DeviceLevelAssetsLoader::Place(Engine::GameObject* loaded) {
    if (Engine::GameObject* old = _obj.Get())
        Engine::Object::DestroyImmediate(old);
    loaded->transform().SetParent(&transform(), false);
    loaded->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    _obj = loaded;
    Engine::Object::Destroy(this);
}

} // namespace Velmo::Resources

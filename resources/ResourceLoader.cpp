/*
 * Turns a load by asset kind into a call on one of the two managers: the kind's static switch goes
 * to Manager, and the chosen manager does the loading and gets the cache flag. Sprites take a
 * further step, as the manager returns all sprites for the atlas path and PickSprite selects one.
 * The switches are shared by all callers, and changing one affects later calls only. The scene
 * helpers at the end use neither switches nor managers.
 */
#include "resources/ResourceLoader.h"

#include "resources/ResourceLoaderManager.h"
#include "resources/loader/ResourcesManager.h"

namespace Velmo::Resources {

ResourcesManager& ResourceLoader::Manager(bool useResourcesLoader) {
    return useResourcesLoader ? ResourceLoaderManager::ResourceLoader() : ResourceLoaderManager::AssetLoader();
}

Engine::TextAssetObject* ResourceLoader::LoadTextAsset(const std::string& path, bool cache) {
    return Manager(TextAssetUseResourcesLoader).LoadOriginalAsset<Engine::TextAssetObject>(path, cache);
}

// Not a coroutine itself: the switch is read and the manager called at once, and the manager's own
// task is handed back.
Engine::Task<Engine::TextAssetObject*> ResourceLoader::LoadTextAssetAsync(std::string path, bool cache) {
    return Manager(TextAssetUseResourcesLoader).AsyncLoadOriginalAsset<Engine::TextAssetObject>(std::move(path), cache);
}

Engine::AudioClip* ResourceLoader::LoadAudioClip(const std::string& file, bool cache) {
    // Read once, so that the manager and the cache flag follow the same value. With the switch on,
    // cache = true still reaches the manager as false.
    const bool builtIn = AudioClipUseResourcesLoader;
    return Manager(builtIn).LoadOriginalAsset<Engine::AudioClip>(file, builtIn ? false : cache);
}

Engine::Task<Engine::AudioClip*> ResourceLoader::LoadAudioClipAsync(std::string file, bool cache) {
    const bool builtIn = AudioClipUseResourcesLoader;
    return Manager(builtIn).AsyncLoadOriginalAsset<Engine::AudioClip>(std::move(file), builtIn ? false : cache);
}

// The result is a view into atlasName, so the caller's text must outlive it.
std::string_view ResourceLoader::SheetName(std::string_view atlasName) {
    // Folders go first, so that a dot in a folder name is not taken for the extension:
    // "ui.v2/icons" gives "icons", and "ui/Common.v2.png" gives "Common.v2" as only the last dot
    // counts.
    if (const auto slash = atlasName.find_last_of("/\\"); slash != std::string_view::npos)
        atlasName.remove_prefix(slash + 1);
    if (const auto dot = atlasName.find_last_of('.'); dot != std::string_view::npos)
        atlasName = atlasName.substr(0, dot);
    return atlasName;
}

// Returns the first sprite for which both names match exactly, including case. With atlas
// "ui/Common.png" and sprite "ok", an "ok" whose texture is named "Shop" is passed over.
Engine::Sprite* ResourceLoader::PickSprite(const std::vector<Engine::Sprite*>& sprites, std::string_view atlasName,
                                           std::string_view spriteName) {
    const std::string_view sheet = SheetName(atlasName);
    for (Engine::Sprite* s : sprites) {
        if (s->name != spriteName)
            continue;
        // A sprite without a texture cannot be tied to the sheet, so it is skipped even if its own
        // name matches.
        const Engine::Texture2D* tex = s->texture.Get();
        if (tex && tex->name == sheet)
            return s;
    }
    return nullptr;
}

Engine::Sprite* ResourceLoader::GetUISprite(const std::string& atlasName, const std::string& spriteName, bool cache) {
    return PickSprite(Manager(SpriteUseResourcesLoader).LoadAllOriginalAsset<Engine::Sprite>(atlasName, cache),
                      atlasName, spriteName);
}

Engine::Task<Engine::Sprite*> ResourceLoader::GetUISpriteAsync(std::string atlasName, std::string spriteName,
                                                               bool cache) {
    // atlasName is passed without a move because PickSprite needs it again after the wait. Both
    // names are value parameters, so they live in the coroutine and the caller's strings may be
    // gone by then.
    Engine::Task<std::vector<Engine::Sprite*>> load =
        Manager(SpriteUseResourcesLoader).AsyncLoadAllOriginalAsset<Engine::Sprite>(atlasName, cache);
    std::vector<Engine::Sprite*> sprites = co_await load;
    co_return PickSprite(sprites, atlasName, spriteName);
}

Engine::Texture2D* ResourceLoader::GetUITexture(const std::string& texPath, bool cache) {
    return Manager(TextureUseResourcesLoader).LoadOriginalAsset<Engine::Texture2D>(texPath, cache);
}

Engine::Task<Engine::Texture2D*> ResourceLoader::GetUITextureAsync(std::string texPath, bool cache) {
    return Manager(TextureUseResourcesLoader).AsyncLoadOriginalAsset<Engine::Texture2D>(std::move(texPath), cache);
}

Engine::GameObject* ResourceLoader::LoadPrefab(const std::string& path, bool cache) {
    return Manager(PrefabUseResourcesLoader).LoadOriginalAsset<Engine::GameObject>(path, cache);
}

Engine::Task<Engine::GameObject*> ResourceLoader::LoadPrefabAsync(std::string path, bool cache) {
    return Manager(PrefabUseResourcesLoader).AsyncLoadOriginalAsset<Engine::GameObject>(std::move(path), cache);
}

Engine::Object* ResourceLoader::LoadObjectPrefab(const std::string& path, bool cache) {
    return Manager(ObjectUseResourcesLoader).LoadOriginalAsset<Engine::Object>(path, cache);
}

Engine::Task<Engine::Object*> ResourceLoader::LoadObjectPrefabAsync(std::string path, bool cache) {
    return Manager(ObjectUseResourcesLoader).AsyncLoadOriginalAsset<Engine::Object>(std::move(path), cache);
}

// Has its own switch, apart from the one LoadPrefab reads, so the same path can be served by
// different managers in the two calls.
Engine::GameObject* ResourceLoader::LoadGameObject(const std::string& path, bool cache) {
    return Manager(GameObjectUseResourcesLoader).LoadInstantiatedObject<Engine::GameObject>(path, cache, false);
}

namespace {
// Shared body of the plain loads below. The switch arrives by value, already read by the caller; a
// new asset kind needs only its switch and a one-line call.
template <class T>
T* Source(bool useResourcesLoader, const std::string& path, bool cache) {
    return ResourceLoader::Manager(useResourcesLoader).LoadOriginalAsset<T>(path, cache);
}
template <class T>
Engine::Task<T*> SourceAsync(bool useResourcesLoader, std::string path, bool cache) {
    return ResourceLoader::Manager(useResourcesLoader).AsyncLoadOriginalAsset<T>(std::move(path), cache);
}
} // namespace

Engine::AnimationClip* ResourceLoader::LoadAnimationClip(const std::string& path, bool cache) {
    return Source<Engine::AnimationClip>(AnimationClipUseResourcesLoader, path, cache);
}

Engine::Task<Engine::AnimationClip*> ResourceLoader::LoadAnimationClipAsync(std::string path, bool cache) {
    return SourceAsync<Engine::AnimationClip>(AnimationClipUseResourcesLoader, std::move(path), cache);
}

Engine::MaterialAsset* ResourceLoader::LoadMaterial(const std::string& path, bool cache) {
    return Source<Engine::MaterialAsset>(MaterialUseResourcesLoader, path, cache);
}

Engine::Task<Engine::MaterialAsset*> ResourceLoader::LoadMaterialAsync(std::string path, bool cache) {
    return SourceAsync<Engine::MaterialAsset>(MaterialUseResourcesLoader, std::move(path), cache);
}

Engine::VideoClip* ResourceLoader::LoadVideoClip(const std::string& path, bool cache) {
    return Source<Engine::VideoClip>(VideoClipUseResourcesLoader, path, cache);
}

Engine::Task<Engine::VideoClip*> ResourceLoader::LoadVideoClipAsync(std::string path, bool cache) {
    return SourceAsync<Engine::VideoClip>(VideoClipUseResourcesLoader, std::move(path), cache);
}

Engine::RuntimeAnimatorController* ResourceLoader::LoadRuntimeAnimatorController(const std::string& path, bool cache) {
    return Source<Engine::RuntimeAnimatorController>(AnimatorUseResourcesLoader, path, cache);
}

Engine::Task<Engine::RuntimeAnimatorController*> ResourceLoader::LoadRuntimeAnimatorControllerAsync(std::string path,
                                                                                                    bool cache) {
    return SourceAsync<Engine::RuntimeAnimatorController>(AnimatorUseResourcesLoader, std::move(path), cache);
}

// A null template gives null, so the result of a failed load can be passed straight in.
Engine::GameObject* ResourceLoader::InstantiateGameObject(const Engine::GameObject* go, Engine::Transform* trans) {
    return go ? Engine::GameObject::Instantiate(*go, trans) : nullptr;
}

Engine::GameObject* ResourceLoader::GetGameObjectInParentByPath(std::string_view path, Engine::GameObject* parent) {
    if (!parent)
        return nullptr;
    // The exact path wins. Only when it finds nothing is the search widened to the last piece: for
    // "Panel/Ok" that is any "Ok" reached through active objects, perhaps under another parent, or
    // the parent itself if it bears that name.
    if (Engine::Transform* t = parent->transform().Find(path))
        return t->gameObject();
    const auto slash = path.find_last_of('/');
    // A path without a slash is searched whole; one ending in a slash leaves an empty name, which
    // matches only an object with an empty name.
    return GetGameObjectInParentByName(slash == std::string_view::npos ? path : path.substr(slash + 1), parent);
}

namespace {
// Tests an object before its children and finishes one child's whole subtree before the next. If
// the first child holds a deeper "Ok" and the second child is itself "Ok", the deeper one is
// returned.
Engine::GameObject* FindActive(Engine::GameObject* go, std::string_view name) {
    if (go->name() == name)
        return go;
    Engine::Transform& t = go->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Engine::GameObject* child = t.GetChild(i)->gameObject();
        // Skips the whole subtree, so an object that is active itself but sits below an inactive
        // one is not found. The starting object is not tested for this.
        if (!child->activeSelf())
            continue;
        if (Engine::GameObject* hit = FindActive(child, name))
            return hit;
    }
    return nullptr;
}
} // namespace

Engine::GameObject* ResourceLoader::GetGameObjectInParentByName(std::string_view name, Engine::GameObject* parent) {
    return parent ? FindActive(parent, name) : nullptr;
}

void ResourceLoader::ResetSwitches() {
    // A new switch must be added to this list too, or its value carries over from one test to the
    // next.
    for (bool* s : {&AudioClipUseResourcesLoader, &SpriteUseResourcesLoader, &TextureUseResourcesLoader,
                    &PrefabUseResourcesLoader, &ObjectUseResourcesLoader, &GameObjectUseResourcesLoader,
                    &AnimationClipUseResourcesLoader, &MaterialUseResourcesLoader, &VideoClipUseResourcesLoader,
                    &TextAssetUseResourcesLoader, &AnimatorUseResourcesLoader})
        *s = false;
}

} // namespace Velmo::Resources

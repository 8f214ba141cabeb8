#pragma once

// Loads by asset kind. Per kind a switch picks the manager: false (as at start) the one
// over asset containers, true the one over the resources packaged with the app; each
// call reads its switch when it starts. Group lookup is always off; the asynchronous
// forms pass no cancellation. Also three scene utilities to find and copy objects.
// Main thread.

#include <string>
#include <string_view>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/RuntimeAnimatorController.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Task.h"
#include "platform/engine/TextAssetObject.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/engine/VideoClip.h"

namespace Velmo::Resources {

class ResourcesManager;

class ResourceLoader {
public:
    inline static bool AudioClipUseResourcesLoader = false;
    inline static bool SpriteUseResourcesLoader = false;
    inline static bool TextureUseResourcesLoader = false;
    inline static bool PrefabUseResourcesLoader = false;
    inline static bool ObjectUseResourcesLoader = false;
    inline static bool GameObjectUseResourcesLoader = false;
    inline static bool AnimationClipUseResourcesLoader = false;
    inline static bool MaterialUseResourcesLoader = false;
    inline static bool VideoClipUseResourcesLoader = false;
    inline static bool TextAssetUseResourcesLoader = false;
    inline static bool AnimatorUseResourcesLoader = false;

    // Clips from the packaged resources are never cached.
    static Engine::AudioClip* LoadAudioClip(const std::string& file, bool cache);
    static Engine::Task<Engine::AudioClip*> LoadAudioClipAsync(std::string file, bool cache);
    // The source text asset (not a copy), or none.
    static Engine::TextAssetObject* LoadTextAsset(const std::string& path, bool cache);
    static Engine::Task<Engine::TextAssetObject*> LoadTextAssetAsync(std::string path, bool cache);
    // The sprite spriteName cut from the sheet at atlasName (its texture named like the
    // sheet's file name without folders and extension), or none.
    static Engine::Sprite* GetUISprite(const std::string& atlasName, const std::string& spriteName, bool cache);
    static Engine::Task<Engine::Sprite*> GetUISpriteAsync(std::string atlasName, std::string spriteName, bool cache);
    static Engine::Texture2D* GetUITexture(const std::string& texPath, bool cache);
    static Engine::Task<Engine::Texture2D*> GetUITextureAsync(std::string texPath, bool cache);
    // The template itself (not a copy).
    static Engine::GameObject* LoadPrefab(const std::string& path, bool cache);
    static Engine::Task<Engine::GameObject*> LoadPrefabAsync(std::string path, bool cache);
    static Engine::Object* LoadObjectPrefab(const std::string& path, bool cache);
    static Engine::Task<Engine::Object*> LoadObjectPrefabAsync(std::string path, bool cache);
    // A new copy of the template on each call.
    static Engine::GameObject* LoadGameObject(const std::string& path, bool cache);
    // The source assets (not copies), or none.
    static Engine::AnimationClip* LoadAnimationClip(const std::string& path, bool cache);
    static Engine::Task<Engine::AnimationClip*> LoadAnimationClipAsync(std::string path, bool cache);
    static Engine::MaterialAsset* LoadMaterial(const std::string& path, bool cache);
    static Engine::Task<Engine::MaterialAsset*> LoadMaterialAsync(std::string path, bool cache);
    static Engine::VideoClip* LoadVideoClip(const std::string& path, bool cache);
    static Engine::Task<Engine::VideoClip*> LoadVideoClipAsync(std::string path, bool cache);
    static Engine::RuntimeAnimatorController* LoadRuntimeAnimatorController(const std::string& path, bool cache);
    static Engine::Task<Engine::RuntimeAnimatorController*> LoadRuntimeAnimatorControllerAsync(std::string path,
                                                                                               bool cache);

    static Engine::GameObject* InstantiateGameObject(const Engine::GameObject* go, Engine::Transform* trans);
    // The child at the relative path (inactive ones too), else the first active
    // descendant named like the path's last piece.
    static Engine::GameObject* GetGameObjectInParentByPath(std::string_view path, Engine::GameObject* parent);
    // parent or its first active descendant (depth first) of that exact name.
    static Engine::GameObject* GetGameObjectInParentByName(std::string_view name, Engine::GameObject* parent);

    // The manager a switch picks.
    static ResourcesManager& Manager(bool useResourcesLoader);
    // The sheet name of an atlas path: its file name without folders and extension.
    static std::string_view SheetName(std::string_view atlasName);
    static Engine::Sprite* PickSprite(const std::vector<Engine::Sprite*>& sprites, std::string_view atlasName,
                                      std::string_view spriteName);

    // Every switch off (tests).
    static void ResetSwitches();
};

} // namespace Velmo::Resources

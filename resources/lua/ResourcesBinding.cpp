/*
 * Registers the game's resource functions with a Lua state, so that scripts can load, unload and
 * clear assets and follow loads that finish later. Bind first registers ten task classes, then two
 * classes of static functions, one for the facade and one for the typed loader. A script call
 * enters a lambda that takes its arguments by value, forwards them to the native function and
 * hands back its result. An asynchronous load takes one more step: TaskOf wraps the engine task in
 * a shared ScriptTask, which the script can poll or give a callback. Nothing is stored here
 * between calls.
 */
#include "resources/lua/ResourcesBinding.h"

#include <memory>
#include <string>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/RuntimeAnimatorController.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextAssetObject.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/VideoClip.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourcesManager.h"
#include "resources/lua/ScriptTask.h"

using Velmo::Resources::ResourceLoader;
using Velmo::Resources::ScriptTask;

namespace {

// Each ScriptTask<T> is a C++ type of its own, so each asset type needs its own call with its own
// script name. T is the asset type without the pointer: Engine::Sprite here stands for a load that
// yields Engine::Sprite*.
template <class T>
void BindTask(Lua::LuaState& state, const char* name) {
    using K = ScriptTask<T>;
    // Both properties call the member function on each read, so a script may poll them: Result is
    // null until the load ends and is then looked up afresh. An empty callback is dropped by
    // ScriptTask. Queued callbacks run in the order they were added, but one added after
    // completion runs inside the OnCompleted call itself, before that call returns to the script.
    Lua::LuaClass<K>(state, name)
        .Property("IsCompleted", &K::IsCompleted)
        .Property("Result", &K::Result)
        .Method("OnCompleted", [](K& k, Lua::LuaFunction fn) { k.OnCompleted(Lua::ToCallback<T*>(fn)); });
}

// T is deduced from the task, so Task<Sprite*> gives ScriptTask<Sprite>. A load with a new result
// type therefore compiles here without a change, but its task class must also be registered in
// Bind for scripts to use it.
template <class T>
std::shared_ptr<ScriptTask<T>> TaskOf(Engine::Task<T*> task) {
    // Constructing the ScriptTask starts watching the load at once. The watching coroutine holds
    // its own reference to the shared state, so a script may let go of the task object early and
    // its queued callbacks still run.
    return std::make_shared<ScriptTask<T>>(std::move(task));
}

// The using-declarations above bring in just ResourceLoader and ScriptTask, so this name is looked
// up at global scope and not in Velmo::Resources.
void BindFacade(Lua::LuaState& state) {
    using R = ResourcesManager;
    // The quoted names are what scripts depend on, so renaming a native function must leave its
    // string alone. Case counts too: the two parent searches start with a small "get" here and
    // with a capital "Get" on the typed loader.
    Lua::LuaClass<R>(state, "ResourcesManager")
        .StaticMethod("GetGameObjectByPath", [](std::string p) { return R::GetGameObjectByPath(p); })
        .StaticMethod("GetObjectByPath", [](std::string p) { return R::GetObjectByPath(p); })
        .StaticMethod("LoadAsset", [](std::string p) { return R::LoadAsset(std::move(p)); })
        .StaticMethod("GetTexture", [](std::string p) { return R::GetTexture(p); })
        .StaticMethod("GetSprite", [](std::string p) { return R::GetSprite(p); })
        .StaticMethod("GetAudioClip", [](std::string p) { return R::GetAudioClip(p); })
        .StaticMethod("GetShader", [](std::string p) { return R::GetShader(p); })
        .StaticMethod("GetMaterial", [](std::string p) { return R::GetMaterial(p); })
        .StaticMethod("GetAnimationClip", [](std::string p) { return R::GetAnimationClip(p); })
        .StaticMethod("GetVideoClip", [](std::string p) { return R::GetVideoClip(p); })
        .StaticMethod("GetMapConfigure", [](std::string p, bool cache) { return R::GetMapConfigure(p, cache); })
        .StaticMethod("LoadAnimationCurvePreset", [](std::string p) { return R::LoadAnimationCurvePreset(p); })
        .StaticMethod("GetText", [](std::string p) { return R::GetText(p); })
        .StaticMethod("GetSceneGroundMaterial", [](std::string p) { return R::GetSceneGroundMaterial(p); })
        .StaticMethod("GetUISprite",
                      [](std::string atlas, std::string sprite) { return R::GetUISprite(atlas, sprite); })
        .StaticMethod("GetLocalDataContent", [](std::string name) { return R::GetLocalDataContent(name); })
        .StaticMethod("GetTablePrefab", [](std::string p) { return R::GetTablePrefab(p); })
        .StaticMethod(
            "getGameObjectInParentByPath",
            [](std::string p, Engine::GameObject* parent) { return R::getGameObjectInParentByPath(p, parent); })
        .StaticMethod(
            "getGameObjectInParentByName",
            [](std::string n, Engine::GameObject* parent) { return R::getGameObjectInParentByName(n, parent); })
        .StaticMethod("LoadSceneAssetBundle", [](std::string id, int tour) { R::LoadSceneAssetBundle(id, tour); })
        .StaticMethod("GetLocalTableConfig", [] { return R::GetLocalTableConfig(); })
        .StaticMethod("ClearLocalDataContent", [] { R::ClearLocalDataContent(); })
        .StaticMethod("UnloadUnusedAssets", [] { R::UnloadUnusedAssets(); })
        .StaticMethod("UnloadAssetBundle", [](std::string name, bool flag) { R::UnloadAssetBundle(name, flag); })
        .StaticMethod("UnloadAllBundle", [] { R::UnloadAllBundle(); })
        .StaticMethod("Dispose", [] { R::Dispose(); })
        .StaticMethod("ClearCacheAssetsBundle",
                      [](Lua::LuaFunction fn) { R::ClearCacheAssetsBundle(Lua::ToCallback<>(fn)); })
        .StaticMethod("ClearAssets", [](Lua::LuaFunction fn) { R::ClearAssets(Lua::ToCallback<>(fn)); })
        .StaticMethod("ClearAssetBundleAndAsset",
                      [](Lua::LuaFunction fn) { R::ClearAssetBundleAndAsset(Lua::ToCallback<>(fn)); })
        .StaticMethod("LoadWebTexture",
                      [](std::string url, Lua::LuaFunction fn, bool cache) {
                          // The script function is turned into a native callback taking the
                          // texture and an int. Scripts pass the callback before the cache flag,
                          // and that order must stay as it is.
                          return R::LoadWebTexture(url, Lua::ToCallback<Engine::Texture2D*, int>(fn), cache);
                      })
        .StaticMethod("LoadWebTextureById",
                      [](int uid, std::string url, Lua::LuaFunction fn, bool cache) {
                          // The same callback shape as LoadWebTexture, with the uid placed ahead
                          // of the URL.
                          return R::LoadWebTextureById(uid, url, Lua::ToCallback<Engine::Texture2D*, int>(fn), cache);
                      })
        .StaticMethod("LoadWebSprite",
                      [](std::string url, Lua::LuaFunction fn, bool cache) {
                          // The callback's first argument is a sprite here, so the template
                          // arguments must follow the native signature and can't be copied from
                          // the texture calls.
                          return R::LoadWebSprite(url, Lua::ToCallback<Engine::Sprite*, int>(fn), cache);
                      })
        .StaticMethod("ClearWebTextureReq", [] { R::ClearWebTextureReq(); });
}

// Most loads come in pairs: the plain one returns the object itself, the Async one returns a task
// object at once. LoadGameObject has only the plain form. The cache flag is passed on unchanged in
// both.
void BindTypedLoader(Lua::LuaState& state) {
    using L = ResourceLoader;
    // The switches are registered by address, not by value, so scripts and native code refer to
    // the same variables. This needs them to be static members that live as long as the state uses
    // them.
    Lua::LuaClass<L>(state, "Velmo.Resources.ResourceLoader")
        .StaticField("AudioClipUseResourcesLoader", &L::AudioClipUseResourcesLoader)
        .StaticField("SpriteUseResourcesLoader", &L::SpriteUseResourcesLoader)
        .StaticField("TextureUseResourcesLoader", &L::TextureUseResourcesLoader)
        .StaticField("PrefabUseResourcesLoader", &L::PrefabUseResourcesLoader)
        .StaticField("ObjectUseResourcesLoader", &L::ObjectUseResourcesLoader)
        .StaticField("GameObjectUseResourcesLoader", &L::GameObjectUseResourcesLoader)
        .StaticField("AnimationClipUseResourcesLoader", &L::AnimationClipUseResourcesLoader)
        .StaticField("MaterialUseResourcesLoader", &L::MaterialUseResourcesLoader)
        .StaticField("VideoClipUseResourcesLoader", &L::VideoClipUseResourcesLoader)
        .StaticField("TextAssetUseResourcesLoader", &L::TextAssetUseResourcesLoader)
        .StaticField("AnimatorUseResourcesLoader", &L::AnimatorUseResourcesLoader)
        .StaticMethod("LoadAudioClip", [](std::string p, bool cache) { return L::LoadAudioClip(p, cache); })
        .StaticMethod("LoadAudioClipAsync",
                      [](std::string p, bool cache) { return TaskOf(L::LoadAudioClipAsync(std::move(p), cache)); })
        .StaticMethod("GetUISprite", [](std::string atlas, std::string sprite,
                                        bool cache) { return L::GetUISprite(atlas, sprite, cache); })
        .StaticMethod("GetUISpriteAsync",
                      [](std::string atlas, std::string sprite, bool cache) {
                          // The lambda's own strings end when it returns, which may be before the
                          // load does, so both are moved into the call and nothing here has to
                          // outlive it.
                          return TaskOf(L::GetUISpriteAsync(std::move(atlas), std::move(sprite), cache));
                      })
        .StaticMethod("GetUITexture", [](std::string p, bool cache) { return L::GetUITexture(p, cache); })
        .StaticMethod("GetUITextureAsync",
                      [](std::string p, bool cache) { return TaskOf(L::GetUITextureAsync(std::move(p), cache)); })
        .StaticMethod("LoadPrefab", [](std::string p, bool cache) { return L::LoadPrefab(p, cache); })
        .StaticMethod("LoadPrefabAsync",
                      [](std::string p, bool cache) { return TaskOf(L::LoadPrefabAsync(std::move(p), cache)); })
        .StaticMethod("LoadObjectPrefab", [](std::string p, bool cache) { return L::LoadObjectPrefab(p, cache); })
        .StaticMethod("LoadObjectPrefabAsync",
                      [](std::string p, bool cache) { return TaskOf(L::LoadObjectPrefabAsync(std::move(p), cache)); })
        .StaticMethod("LoadGameObject", [](std::string p, bool cache) { return L::LoadGameObject(p, cache); })
        .StaticMethod("LoadAnimationClip", [](std::string p, bool cache) { return L::LoadAnimationClip(p, cache); })
        .StaticMethod("LoadAnimationClipAsync",
                      [](std::string p, bool cache) { return TaskOf(L::LoadAnimationClipAsync(std::move(p), cache)); })
        .StaticMethod("LoadMaterial", [](std::string p, bool cache) { return L::LoadMaterial(p, cache); })
        .StaticMethod("LoadMaterialAsync",
                      [](std::string p, bool cache) { return TaskOf(L::LoadMaterialAsync(std::move(p), cache)); })
        .StaticMethod("LoadVideoClip", [](std::string p, bool cache) { return L::LoadVideoClip(p, cache); })
        .StaticMethod("LoadVideoClipAsync",
                      [](std::string p, bool cache) { return TaskOf(L::LoadVideoClipAsync(std::move(p), cache)); })
        .StaticMethod("LoadTextAsset", [](std::string p, bool cache) { return L::LoadTextAsset(p, cache); })
        .StaticMethod("LoadTextAssetAsync",
                      [](std::string p, bool cache) { return TaskOf(L::LoadTextAssetAsync(std::move(p), cache)); })
        .StaticMethod("LoadRuntimeAnimatorController",
                      [](std::string p, bool cache) { return L::LoadRuntimeAnimatorController(p, cache); })
        .StaticMethod("LoadRuntimeAnimatorControllerAsync",
                      [](std::string p, bool cache) {
                          // The task returned here is a ScriptTask<RuntimeAnimatorController>,
                          // which scripts know by the shorter name AnimatorControllerTask.
                          return TaskOf(L::LoadRuntimeAnimatorControllerAsync(std::move(p), cache));
                      })
        .StaticMethod(
            "InstantiateGameObject",
            [](Engine::GameObject* go, Engine::Transform* parent) { return L::InstantiateGameObject(go, parent); })
        .StaticMethod(
            "GetGameObjectInParentByPath",
            [](std::string p, Engine::GameObject* parent) { return L::GetGameObjectInParentByPath(p, parent); })
        .StaticMethod("GetGameObjectInParentByName", [](std::string n, Engine::GameObject* parent) {
            // The parent is a GameObject in both searches, while InstantiateGameObject above takes
            // a Transform, so a script can't pass the same kind of argument to all three.
            return L::GetGameObjectInParentByName(n, parent);
        });
}

} // namespace

// Registers everything on the given state; a second Lua state needs its own call.
void ResourcesBinding::Bind(Lua::LuaState& state) {
    // The task classes come before the loader functions, so that the type is known to the state
    // before a script can receive such an object. For example, GetUISpriteAsync returns a
    // ScriptTask<Sprite>, which needs the SpriteTask line below.
    BindTask<Engine::AudioClip>(state, "Velmo.Resources.AudioClipTask");
    BindTask<Engine::Sprite>(state, "Velmo.Resources.SpriteTask");
    BindTask<Engine::Texture2D>(state, "Velmo.Resources.TextureTask");
    BindTask<Engine::GameObject>(state, "Velmo.Resources.GameObjectTask");
    // Object has its own entry beside GameObject because ScriptTask<Object> and
    // ScriptTask<GameObject> are unrelated types, whatever the relation between the assets they
    // hold.
    BindTask<Engine::Object>(state, "Velmo.Resources.ObjectTask");
    BindTask<Engine::AnimationClip>(state, "Velmo.Resources.AnimationClipTask");
    BindTask<Engine::MaterialAsset>(state, "Velmo.Resources.MaterialTask");
    BindTask<Engine::VideoClip>(state, "Velmo.Resources.VideoClipTask");
    BindTask<Engine::TextAssetObject>(state, "Velmo.Resources.TextAssetTask");
    BindTask<Engine::RuntimeAnimatorController>(state, "Velmo.Resources.AnimatorControllerTask");
    BindFacade(state);
    BindTypedLoader(state);
}

/*
 * Registers engine classes with a Lua state under "Engine." names, as one chain of LuaClass calls
 * per class. Assets come first, then scene objects, then static-only tables for time, input and
 * logging. Member pointers are bound directly where they fit, while lambdas adapt fields,
 * references and setters. A property given one accessor is bound with a getter only, and a second
 * accessor adds the setter.
 */
#include "platform/lua/LuaEngineBinding.h"

#include <string>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Asset.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/RuntimeAnimatorController.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextAssetObject.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/VideoClip.h"
#include "platform/lua/LuaClass.h"

namespace Lua {

// LuaClient::Awake calls this before LuaBinder and DelegateFactory, so the engine classes are
// registered by the time those run. Classes that others name in Base are bound ahead of them here:
// Object, then Asset, then the asset types. Keep that order when adding a class.
void LuaEngineBinding::Bind(LuaState& state) {
    using Engine::Component;
    using Engine::float3;
    using Engine::GameObject;
    using Engine::Object;
    using Engine::Transform;

    // Root of the chain: Engine.Sprite names Asset as its base and Asset names Object, which is
    // where GetInstanceID is bound. The two destroy lambdas fix the script signature to a single
    // object argument.
    LuaClass<Object>(state, "Engine.Object")
        .Method("GetInstanceID", &Object::GetInstanceID)
        .StaticMethod("Destroy", [](Object* o) { Object::Destroy(o); })
        .StaticMethod("DestroyImmediate", [](Object* o) { Object::DestroyImmediate(o); });

    // Loaded assets: the engine owns them; a released one reads as dead.
    LuaClass<Engine::Asset>(state, "Engine.Asset").Base<Object>().Property("name", [](Engine::Asset& a) {
        // The lambda's deduced return type is a value, so this hands back a copy of the name
        // rather than a reference into the asset.
        return a.name;
    });
    // Width and height have no setter, so scripts can read a texture's size but not assign it.
    LuaClass<Engine::Texture2D>(state, "Engine.Texture2D")
        .Base<Engine::Asset>()
        .Property("width", &Engine::Texture2D::width)
        .Property("height", &Engine::Texture2D::height);
    LuaClass<Engine::Sprite>(state, "Engine.Sprite").Base<Engine::Asset>().Property("texture", [](Engine::Sprite& s) {
        // Unwraps the sprite's texture handle to what Get() returns, so the binding deals with the
        // texture itself and not with the handle type.
        return s.texture.Get();
    });
    LuaClass<Engine::AudioClip>(state, "Engine.AudioClip")
        .Base<Engine::Asset>()
        .Property("length", &Engine::AudioClip::length);
    // The text is returned by value, so each read of this property copies the whole string; a
    // script that needs it repeatedly should keep it in a local.
    LuaClass<Engine::TextAssetObject>(state, "Engine.TextAsset")
        .Base<Engine::Asset>()
        .Property("text", [](Engine::TextAssetObject& t) { return t.text; });
    // Adds no members of its own, but gives shaders a script type, which the material's shader
    // property below can return.
    LuaClass<Engine::Shader>(state, "Engine.Shader").Base<Engine::Asset>();
    // Parameter access goes through m.material, the material held by the asset, so a value set by
    // one script is seen by whatever else uses that same material. Parameters are addressed by
    // name, with separate calls for floats and for four-component colors.
    LuaClass<Engine::MaterialAsset>(state, "Engine.Material")
        .Base<Engine::Asset>()
        .Property("shader", [](Engine::MaterialAsset& m) { return m.material->shader; })
        .Method("GetFloat", [](Engine::MaterialAsset& m, std::string p) { return m.material->GetFloat(p); })
        .Method("SetFloat", [](Engine::MaterialAsset& m, std::string p, float v) { m.material->SetFloat(p, v); })
        .Method("GetColor", [](Engine::MaterialAsset& m, std::string p) { return m.material->GetColor(p); })
        .Method("SetColor",
                [](Engine::MaterialAsset& m, std::string p, Engine::float4 c) { m.material->SetColor(p, c); });
    // These read plain fields, which is why they are lambdas and not member functions. The script
    // name isLooping maps to the field loop.
    LuaClass<Engine::AnimationClip>(state, "Engine.AnimationClip")
        .Base<Engine::Asset>()
        .Property("length", [](Engine::AnimationClip& c) { return c.length; })
        .Property("frameRate", [](Engine::AnimationClip& c) { return c.frameRate; })
        .Property("isLooping", [](Engine::AnimationClip& c) { return c.loop; });
    // Curves travel by value (a script holds its own copy).
    LuaClass<Engine::AnimationCurve>(state, "Engine.AnimationCurve")
        .Method("Evaluate", &Engine::AnimationCurve::Evaluate)
        .Property("length", [](Engine::AnimationCurve& c) { return static_cast<int>(c.keys.size()); });
    // frameCount is cast to double, which holds whole numbers exactly up to 2^53. Length comes
    // from a member function, unlike the neighbouring fields.
    LuaClass<Engine::VideoClip>(state, "Engine.VideoClip")
        .Base<Engine::Asset>()
        .Property("width", [](Engine::VideoClip& v) { return v.width; })
        .Property("height", [](Engine::VideoClip& v) { return v.height; })
        .Property("frameRate", [](Engine::VideoClip& v) { return v.frameRate; })
        .Property("frameCount", [](Engine::VideoClip& v) { return static_cast<double>(v.frameCount); })
        .Property("length", &Engine::VideoClip::length);
    LuaClass<Engine::RuntimeAnimatorController>(state, "Engine.RuntimeAnimatorController")
        .Base<Engine::Asset>()
        .Property("defaultState", [](Engine::RuntimeAnimatorController& c) { return c.defaultState; });

    // The transform getter returns the address of the object's own transform, so a script that
    // sets position through it moves the object and not a copy. activeSelf has no setter here;
    // scripts change it through SetActive. Find and Create are static and take just a name.
    LuaClass<GameObject>(state, "Engine.GameObject")
        .Base<Object>()
        .Property(
            "name", [](GameObject& g) { return g.name(); }, [](GameObject& g, std::string n) { g.SetName(n); })
        .Property("activeSelf", &GameObject::activeSelf)
        .Property("activeInHierarchy", &GameObject::activeInHierarchy)
        .Method("SetActive", &GameObject::SetActive)
        .Property("transform", [](GameObject& g) { return &g.transform(); })
        .StaticMethod("Find", [](std::string name) { return GameObject::Find(name); })
        .StaticMethod("Create", [](std::string name) { return GameObject::Create(std::move(name)); });

    // The name is read-only here, while Engine.GameObject binds a setter too, so a script renames
    // through component.gameObject.name. Enabled can be assigned, but isActiveAndEnabled can only
    // be read.
    LuaClass<Component>(state, "Engine.Component")
        .Base<Object>()
        .Property("gameObject", &Component::gameObject)
        .Property("transform", [](Component& c) { return &c.transform(); })
        .Property("name", [](Component& c) { return c.name(); })
        .Property("enabled", &Component::enabled, [](Component& c, bool on) { c.SetEnabled(on); })
        .Property("isActiveAndEnabled", &Component::isActiveAndEnabled);

    // A transform lives inside its scene object: its userdata takes the object's liveness.
    LuaClass<Transform>(state, "Engine.Transform")
        .Property("gameObject", &Transform::gameObject)
        .Property("position", &Transform::position, [](Transform& t, float3 p) { t.SetPosition(p); })
        .Property("localPosition", &Transform::localPosition, [](Transform& t, float3 p) { t.SetLocalPosition(p); })
        .Property("eulerAngles", &Transform::eulerAngles, [](Transform& t, float3 e) { t.SetEulerAngles(e); })
        .Property("localEulerAngles", &Transform::localEulerAngles,
                  [](Transform& t, float3 e) { t.SetLocalEulerAngles(e); })
        .Property("localScale", &Transform::localScale, [](Transform& t, float3 s) { t.SetLocalScale(s); })
        .Property("forward", &Transform::forward)
        .Property("right", &Transform::right)
        .Property("up", &Transform::up)
        .Property("parent", &Transform::parent)
        .Method("Rotate", [](Transform& t, float3 eulerDegrees) { t.Rotate(eulerDegrees); })
        .Method("RotateAround", &Transform::RotateAround)
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint);

    // An empty local type that gives LuaClass something to bind, as the table has only static
    // members. It takes the plain name Time inside this function, so the getters spell out
    // Engine::Time.
    struct Time {};
    // The values are supplied as functions and not as numbers taken while binding, since they
    // change as the game runs.
    LuaClass<Time>(state, "Engine.Time")
        .StaticProperty("time", [] { return Engine::Time::time(); })
        .StaticProperty("deltaTime", [] { return Engine::Time::deltaTime(); })
        .StaticProperty("frameCount", [] { return Engine::Time::frameCount(); });

    struct Input {};
    using Engine::KeyCode;
    // Scripts can name just the keys listed in the enum, so supporting another one means adding a
    // pair here. Mouse buttons are plain integers passed straight to the engine.
    LuaClass<Input>(state, "Engine.Input")
        .Enum("KeyCode", {std::pair{"Space", KeyCode::Space}, std::pair{"Escape", KeyCode::Escape},
                          std::pair{"Return", KeyCode::Return}})
        .StaticProperty("mousePosition", [] { return Engine::Input::mousePosition(); })
        .StaticMethod("GetMouseButtonDown", [](int b) { return Engine::Input::GetMouseButtonDown(b); })
        .StaticMethod("GetMouseButton", [](int b) { return Engine::Input::GetMouseButton(b); })
        .StaticMethod("GetKeyDown", [](KeyCode k) { return Engine::Input::GetKeyDown(k); })
        .StaticMethod("GetKey", [](KeyCode k) { return Engine::Input::GetKey(k); });

    struct Debug {};
    // The lambdas take the message alone, without a self parameter, so it is the first argument of
    // the script call.
    LuaClass<Debug>(state, "Engine.Debug")
        .StaticMethod("Log", [](std::string m) { Engine::Debug::Log(m); })
        .StaticMethod("LogWarning", [](std::string m) { Engine::Debug::LogWarning(m); })
        .StaticMethod("LogError", [](std::string m) { Engine::Debug::LogError(m); });
}

} // namespace Lua

#include "platform/lua/LuaEngineBinding.h"

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/LuaClass.h"

namespace Lua {

void LuaEngineBinding::Bind(LuaState& state) {
    using Engine::Component;
    using Engine::GameObject;
    using Engine::Object;

    LuaClass<Object>(state, "Engine.Object")
        .Method("GetInstanceID", &Object::GetInstanceID)
        .StaticMethod("Destroy", [](Object* o) { Object::Destroy(o); })
        .StaticMethod("DestroyImmediate", [](Object* o) { Object::DestroyImmediate(o); });

    LuaClass<GameObject>(state, "Engine.GameObject")
        .Base<Object>()
        .Property(
            "name", [](GameObject& g) { return g.name(); }, [](GameObject& g, std::string n) { g.SetName(n); })
        .Property("activeSelf", &GameObject::activeSelf)
        .Property("activeInHierarchy", &GameObject::activeInHierarchy)
        .Method("SetActive", &GameObject::SetActive)
        .StaticMethod("Find", [](std::string name) { return GameObject::Find(name); })
        .StaticMethod("Create", [](std::string name) { return GameObject::Create(std::move(name)); });

    LuaClass<Component>(state, "Engine.Component")
        .Base<Object>()
        .Property("gameObject", &Component::gameObject)
        .Property("name", [](Component& c) { return c.name(); })
        .Property("enabled", &Component::enabled, [](Component& c, bool on) { c.SetEnabled(on); })
        .Property("isActiveAndEnabled", &Component::isActiveAndEnabled);

    struct Debug {};
    LuaClass<Debug>(state, "Engine.Debug")
        .StaticMethod("Log", [](std::string m) { Engine::Debug::Log(m); })
        .StaticMethod("LogWarning", [](std::string m) { Engine::Debug::LogWarning(m); })
        .StaticMethod("LogError", [](std::string m) { Engine::Debug::LogError(m); });
}

} // namespace Lua

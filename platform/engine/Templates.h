#pragma once

// Component factories of templates by registered type name. Layers above register
// the component types a stored template may name ("MeshRenderer", ...); a template
// naming a type nobody registered loads as none. Registration is done at start-up,
// on the main thread, before anything is loaded.

#include <functional>
#include <string>

#include "platform/engine/TemplateAsset.h"

namespace Engine {

class Templates {
public:
    // Adds the component to the object from its stored properties and references;
    // throws (JsonError) on properties it refuses.
    using Factory = std::function<void(GameObject& target, const TemplateAsset::Component& component)>;

    // A second registration of a name replaces the first.
    static void Register(const std::string& typeName, Factory factory);
    static void Unregister(const std::string& typeName);
    static bool IsRegistered(const std::string& typeName);
    // The factory of the type, or null.
    static const Factory* Find(const std::string& typeName);
};

} // namespace Engine

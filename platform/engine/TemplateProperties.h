#pragma once

// The stored properties of a template's component, as its factory reads them: a JSON
// object whose members the factory names up front. A member it does not name (a typo
// would otherwise be dropped without a word), or one of the wrong form, throws
// JsonError naming the component type and the member; Instantiate then gives none.
// A member left out keeps the component's own default.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/JsonMembers.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/math/Math.h"

namespace Engine {

class Component;

class TemplateProperties {
public:
    TemplateProperties(const TemplateAsset::Component& component, std::initializer_list<std::string_view> known);

    bool Has(std::string_view member) const { return json_.contains(std::string(member)); }
    // bool, integers (exact, range-checked), float, double, text, enums as integers.
    template <typename T>
    void Read(std::string_view member, T& target) const {
        if (auto it = json_.find(std::string(member)); it != json_.end())
            JsonMembers::Fill(target, *it, Where(member));
    }
    // Lists of two or three numbers.
    void Read(std::string_view member, float2& target) const;
    void Read(std::string_view member, float3& target) const;
    // The member "enabled", when given, onto the component.
    void ReadEnabled(Component& target) const;

private:
    std::string Where(std::string_view member) const;

    std::string type_;
    Json json_;
};

} // namespace Engine

/*
 * Checks a component's stored JSON once, on construction, and then hands out its members by name.
 * The constructor refuses text that is not an object and names outside the known list, so the
 * readers only deal with absent or malformed values. An absent member leaves the target untouched.
 */
#include "platform/engine/TemplateProperties.h"

#include <algorithm>

#include "platform/engine/Component.h"

namespace Engine {

namespace {
// count numbers of a list member into out.
void ReadFloats(const Json& j, const std::string& where, std::size_t count, float* out) {
    // The length must match exactly, since out has room for just count floats; a list of four read
    // as a float3 would write past its end.
    if (!j.is_array() || j.size() != count)
        throw JsonError(where + " is not a list of " + std::to_string(count) + " numbers");
    for (std::size_t i = 0; i < count; ++i)
        out[i] = JsonUtil::ToFloat(j[i], where);
}
} // namespace

TemplateProperties::TemplateProperties(const TemplateAsset::Component& component,
                                       std::initializer_list<std::string_view> known)
    : type_(component.type), json_(JsonUtil::Parse(component.properties, component.type + " properties")) {
    if (!json_.is_object())
        throw JsonError(type_ + " properties are not a JSON object");
    for (const auto& [name, value] : json_.items())
        if (std::find(known.begin(), known.end(), std::string_view(name)) == known.end())
            throw JsonError(type_ + " has no property \"" + name + "\"");
}

std::string TemplateProperties::Where(std::string_view member) const {
    return type_ + "." + std::string(member);
}

void TemplateProperties::Read(std::string_view member, float2& target) const {
    if (auto it = json_.find(std::string(member)); it != json_.end()) {
        // Filled aside first, so a list with a bad second element throws before target has
        // changed.
        float v[2];
        ReadFloats(*it, Where(member), 2, v);
        target = {v[0], v[1]};
    }
}

void TemplateProperties::Read(std::string_view member, float3& target) const {
    if (auto it = json_.find(std::string(member)); it != json_.end()) {
        float v[3];
        ReadFloats(*it, Where(member), 3, v);
        target = {v[0], v[1], v[2]};
    }
}

void TemplateProperties::ReadEnabled(Component& target) const {
    // Without the member, SetEnabled is not called at all.
    if (!Has("enabled"))
        return;
    bool enabled = target.enabled();
    Read("enabled", enabled);
    target.SetEnabled(enabled);
}

} // namespace Engine

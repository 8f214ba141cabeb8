#pragma once

// A material's named properties as the game sets them. Nothing draws yet; the
// values are kept so that tests can read them and a renderer can use them later.

#include <map>
#include <string>

#include "platform/math/Math.h"

namespace Engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name_) : name(std::move(name_)) {}

    void SetColor(const std::string& property, float4 color) { colors_[property] = color; }
    // (0, 0, 0, 0) when never set.
    float4 GetColor(const std::string& property) const {
        auto it = colors_.find(property);
        return it == colors_.end() ? float4{} : it->second;
    }
    bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
    std::string name;

private:
    std::map<std::string, float4> colors_;
};

} // namespace Engine

#pragma once

// Per-renderer material values by property name, set on top of the shared material
// (Renderer::SetPropertyBlock copies a block in). Each name holds one value of one kind.

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/engine/Color.h"
#include "platform/math/Math.h"

namespace Engine {

class MaterialPropertyBlock {
public:
    using Value = std::variant<float4, float, Color>;

    void SetVector(const std::string& name, float4 v) { values_[name] = v; }
    void SetFloat(const std::string& name, float v) { values_[name] = v; }
    void SetColor(const std::string& name, Color c) { values_[name] = c; }
    // The value under the name when it is of that kind, else none.
    std::optional<float4> GetVector(const std::string& name) const { return Get<float4>(name); }
    std::optional<float> GetFloat(const std::string& name) const { return Get<float>(name); }
    std::optional<Color> GetColor(const std::string& name) const { return Get<Color>(name); }
    bool isEmpty() const { return values_.empty(); }
    void Clear() { values_.clear(); }
    const std::map<std::string, Value>& values() const { return values_; }

private:
    template <class T>
    std::optional<T> Get(const std::string& name) const {
        auto it = values_.find(name);
        if (it == values_.end() || !std::holds_alternative<T>(it->second))
            return std::nullopt;
        return std::get<T>(it->second);
    }
    std::map<std::string, Value> values_;
};

} // namespace Engine

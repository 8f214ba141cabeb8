#pragma once

// A material's named properties as the game sets them. Nothing draws yet; the
// values are kept so that tests can read them and a renderer can use them later.
// Setting a property that is already there allocates nothing.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Texture2D.h"
#include "platform/math/Math.h"

namespace Engine {

// A texture a material names: the asset in a container ("" for the material's own),
// and the texture it was found as (none when it was not loaded or is released).
struct MaterialTexture {
    std::string container;
    std::string asset;
    Ref<Texture2D> texture;
};

class Material {
public:
    Material() = default;
    explicit Material(std::string name_) : name(std::move(name_)) {}

    void SetColor(std::string_view property, float4 color) { Set(colors_, property, color); }
    // (0, 0, 0, 0) when never set.
    float4 GetColor(std::string_view property) const { return Get(colors_, property); }
    bool HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

    void SetFloat(std::string_view property, float value) { Set(floats_, property, value); }
    // 0 when never set.
    float GetFloat(std::string_view property) const { return Get(floats_, property); }
    bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

    void SetVector(std::string_view property, float4 value) { Set(vectors_, property, value); }
    // (0, 0, 0, 0) when never set.
    float4 GetVector(std::string_view property) const { return Get(vectors_, property); }
    bool HasVector(std::string_view property) const { return vectors_.find(property) != vectors_.end(); }

    void SetTexture(std::string_view property, MaterialTexture texture) {
        Set(textures_, property, std::move(texture));
    }
    // None when never set, not found or released.
    Texture2D* GetTexture(std::string_view property) const {
        auto it = textures_.find(property);
        return it == textures_.end() ? nullptr : it->second.texture.Get();
    }

    // Shader keywords switched on.
    void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void DisableKeyword(std::string_view keyword) {
        if (auto it = keywords_.find(keyword); it != keywords_.end())
            keywords_.erase(it);
    }
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

    // Makes the pass current for immediate-mode drawing (GL); false for a pass it lacks.
    bool SetPass(int pass) const;

    std::string name;
    // The name of the shader it is drawn with ("" when none is named).
    std::string shader;
    // Draw order of the renderers using it (the engine's geometry queue by default).
    int renderQueue = 2000;
    // Passes of its shader.
    int passCount = 1;

    template <class T>
    using Table = std::map<std::string, T, std::less<>>;
    const Table<float4>& colors() const { return colors_; }
    const Table<float>& floats() const { return floats_; }
    const Table<float4>& vectors() const { return vectors_; }
    const Table<MaterialTexture>& textures() const { return textures_; }

private:
    template <class T>
    static void Set(Table<T>& table, std::string_view property, T value) {
        auto it = table.find(property);
        if (it != table.end()) {
            it->second = std::move(value);
        } else {
            table.emplace(std::string(property), std::move(value));
        }
    }
    template <class T>
    static T Get(const Table<T>& table, std::string_view property) {
        auto it = table.find(property);
        return it == table.end() ? T{} : it->second;
    }
    Table<float4> colors_;
    Table<float> floats_;
    Table<float4> vectors_;
    Table<MaterialTexture> textures_;
    std::set<std::string, std::less<>> keywords_;
};

} // namespace Engine

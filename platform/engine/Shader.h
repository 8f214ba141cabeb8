#pragma once

// A shader as an asset: headless nothing is compiled, so it is its name, which
// materials name it by (Material::shader).

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Asset.h"

namespace Engine {

class RenderTexture;

class Shader : public Asset {
public:
    explicit Shader(std::string name_) : Asset(std::move(name_)) {}

    std::unique_ptr<Asset> Clone() const override { return std::make_unique<Shader>(*this); }

    // The id of a shader property name: the same name gives the same id (never 0).
    static int PropertyToID(std::string_view name);
    // Textures and values every shader reads, by property id (none / 0 until set; cleared
    // by an engine reset).
    static void SetGlobalTexture(int id, const RenderTexture* texture);
    static const RenderTexture* GetGlobalTexture(int id);
    static void SetGlobalFloat(int id, float value);
    static float GetGlobalFloat(int id);
};

} // namespace Engine

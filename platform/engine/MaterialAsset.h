#pragma once

// A material as a loaded asset. Renderers hold materials as shared values
// (Renderer::SetSharedMaterial), so the asset holds its material the same way:
// renderer->SetSharedMaterial(asset->material) draws every such renderer with the
// asset's material until one asks for its own instance (Renderer::material()).
// A renderer keeps the material it was given after the asset is released.

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Asset.h"
#include "platform/engine/AssetReferences.h"
#include "platform/engine/Material.h"

namespace Engine {

class MaterialAsset : public Asset {
public:
    explicit MaterialAsset(Material material_)
        : Asset(material_.name), material(std::make_shared<Material>(std::move(material_))) {}

    std::shared_ptr<Material> material; // never null

    // A copy has a material of its own.
    std::unique_ptr<Asset> Clone() const override {
        auto copy = std::make_unique<MaterialAsset>(*material);
        copy->name = name;
        return copy;
    }
    void ReportReferences(AssetReferences& refs) const override { refs.Add(*material); }
};

} // namespace Engine

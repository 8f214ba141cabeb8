#pragma once

// Renderers keep the render-side state the game sets (material, visibility); nothing
// draws it yet. material() is the renderer's own instance: changing it changes only
// this renderer. A shared material (SetSharedMaterial) is used by every renderer that
// was given it, until material() is first asked for: that makes the renderer's own
// copy of it, which from then on is also its shared material.

#include <memory>

#include "platform/engine/AssetReferences.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/MaterialPropertyBlock.h"

namespace Engine {

class Renderer : public Component {
public:
    Renderer() : material_(std::make_shared<Material>()) {}
    Renderer(const Renderer& other)
        : Component(other), material_(std::make_shared<Material>(*other.material_)),
          // A copy keeps sharing the other's shared material, but not its own instance.
          shared_(other.shared_ == other.material_ ? material_ : other.shared_), properties_(other.properties_) {}

    // Draw order within its sorting layer.
    int sortingOrder = 0;
    // The pipeline's rendering layers it is in (flags; the first by default).
    unsigned renderingLayerMask = 1;

    Material& material() {
        if (shared_ && shared_ != material_) {
            material_ = std::make_shared<Material>(*shared_);
            material_->name = shared_->name + " (Instance)";
            shared_ = material_;
        }
        return *material_;
    }
    const Material& material() const { return shared_ ? *shared_ : *material_; }

    // The material this renderer draws with: the shared one when set, else its own.
    const std::shared_ptr<Material>& sharedMaterial() const { return shared_ ? shared_ : material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { shared_ = std::move(material); }

    // The renderer's property block: SetPropertyBlock copies the block in (an empty
    // block clears it), GetPropertyBlock copies it out.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { properties_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = properties_; }
    bool HasPropertyBlock() const { return !properties_.isEmpty(); }

protected:
    void ReportAssets(AssetReferences& refs) const override {
        refs.Add(material_);
        refs.Add(shared_);
    }

private:
    std::shared_ptr<Material> material_;
    std::shared_ptr<Material> shared_;
    MaterialPropertyBlock properties_;
};

enum class PrimitiveType { Sphere, Cube, Quad };

// The renderer of a built-in mesh (see CreatePrimitive).
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType mesh_) : mesh(mesh_) {}
    MeshRenderer(const MeshRenderer&) = default;
    PrimitiveType mesh = PrimitiveType::Sphere;
};

// A ball's trail: the trail shows while emitting; Clear forgets the drawn part.
class TrailRenderer : public Renderer {
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer&) = default;
    bool emitting = true;
    int clearCount = 0;
    void Clear() { ++clearCount; }
};

// A new object at the top of the active scene with a MeshRenderer of that mesh.
GameObject* CreatePrimitive(PrimitiveType type);

} // namespace Engine

#pragma once

// What a command renders into or reads from: the camera's target, a temporary texture by
// its property id, or a texture.

#include "platform/engine/render/RenderTexture.h"

namespace Engine {

struct RenderTargetIdentifier {
    enum class Kind { None, CameraTarget, Property, Texture };
    Kind kind = Kind::None;
    int nameID = 0;
    const RenderTexture* texture = nullptr;

    static RenderTargetIdentifier CameraTarget() { return {Kind::CameraTarget, 0, nullptr}; }
    static RenderTargetIdentifier Property(int id) { return {Kind::Property, id, nullptr}; }
    // Null: the camera target, as the engine reads a camera without a target texture.
    static RenderTargetIdentifier Texture(const RenderTexture* t) {
        return t ? RenderTargetIdentifier{Kind::Texture, 0, t} : CameraTarget();
    }
    bool operator==(const RenderTargetIdentifier&) const = default;
};

} // namespace Engine

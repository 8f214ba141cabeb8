#pragma once

// A texture the pipeline renders into. Headless it holds its description only.
// Temporary textures come from a pool: GetTemporary hands out a free one of the same
// description or makes one; ReleaseTemporary returns it. The pool owns them, so a
// pointer stays valid until the engine is reset; activeTemporaryCount() counts the
// ones handed out and not returned.

#include <memory>
#include <string>

namespace Engine {

enum class GraphicsFormat {
    None,
    R8G8B8A8_UNorm,
    R8G8B8A8_SRGB,
    R16G16B16A16_SFloat,
    B10G11R11_UFloatPack32,
    RGBA_ASTC6X6_UFloat,
};

enum class FilterMode { Point, Bilinear, Trilinear };

struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    int depthBufferBits = 0;
    GraphicsFormat graphicsFormat = GraphicsFormat::R8G8B8A8_UNorm;
    bool sRGB = false;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

class RenderTexture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& d) : descriptor(d) {}

    RenderTextureDescriptor descriptor;
    std::string name;
    int width() const { return descriptor.width; }
    int height() const { return descriptor.height; }

    static RenderTexture* GetTemporary(const RenderTextureDescriptor& descriptor);
    // Null is ignored; a texture not handed out by the pool (or already returned) is refused
    // with an error in the engine log.
    static void ReleaseTemporary(RenderTexture* texture);
    static int activeTemporaryCount();

private:
    friend struct RenderTexturePool;
    bool inUse_ = false;
    bool pooled_ = false;
};

} // namespace Engine

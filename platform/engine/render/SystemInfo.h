#pragma once

// What the graphics device can do. Headless the answers are settings: by default blending
// into 8-bit normalised and 16-bit float RGBA is supported, compressed formats are not.

#include <set>

#include "platform/engine/render/RenderTexture.h"

namespace Engine {

enum class FormatUsage { Sample, Linear, Render, Blend };

struct SystemInfo {
    static bool IsFormatSupported(GraphicsFormat format, FormatUsage usage) {
        return usage == FormatUsage::Blend ? BlendFormats().count(format) > 0 : format != GraphicsFormat::None;
    }
    static void SetBlendSupported(GraphicsFormat format, bool supported) {
        if (supported)
            BlendFormats().insert(format);
        else
            BlendFormats().erase(format);
    }
    static void ResetFormats() {
        BlendFormats() = {GraphicsFormat::R8G8B8A8_UNorm, GraphicsFormat::R8G8B8A8_SRGB,
                          GraphicsFormat::R16G16B16A16_SFloat, GraphicsFormat::B10G11R11_UFloatPack32};
    }

private:
    static std::set<GraphicsFormat>& BlendFormats() {
        static std::set<GraphicsFormat> formats = {GraphicsFormat::R8G8B8A8_UNorm, GraphicsFormat::R8G8B8A8_SRGB,
                                                   GraphicsFormat::R16G16B16A16_SFloat,
                                                   GraphicsFormat::B10G11R11_UFloatPack32};
        return formats;
    }
};

} // namespace Engine

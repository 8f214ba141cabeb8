#pragma once

// Texture-quality variants of the content (a flag set); the highest variant to fetch
// is a setting of the resource loaders.

namespace Velmo::AssetBuilder {

enum class GraphicsQuality : int {
    Unspecified = 0,
    Default = 1,
    Low = 2,
    High = 4,
    ETC2Default = 8,
    ETC2Low = 16,
    ETC2High = 32,
};

} // namespace Velmo::AssetBuilder

#pragma once

// Operations on a content variant flag: its text form in server folder names and the
// family tests.

#include <string>

#include "resources/GraphicsQuality.h"

namespace Velmo::AssetBuilder {

struct GraphicsQualityExtensions {
    // "", "", "Low", "High", "ETC2", "ETC2Low", "ETC2High" for the single flags and
    // Unspecified; "" for any other value.
    static std::string ToQualityString(GraphicsQuality q) {
        switch (q) {
        case GraphicsQuality::Low:
            return "Low";
        case GraphicsQuality::High:
            return "High";
        case GraphicsQuality::ETC2Default:
            return "ETC2";
        case GraphicsQuality::ETC2Low:
            return "ETC2Low";
        case GraphicsQuality::ETC2High:
            return "ETC2High";
        default:
            return "";
        }
    }
    static bool IsInclude(GraphicsQuality q, GraphicsQuality g) {
        return (static_cast<int>(q) & static_cast<int>(g)) != 0;
    }
    static bool IsETC2(GraphicsQuality q) {
        return q == GraphicsQuality::ETC2Default || q == GraphicsQuality::ETC2Low || q == GraphicsQuality::ETC2High;
    }
    static bool IsDefault(GraphicsQuality q) {
        return q == GraphicsQuality::Default || q == GraphicsQuality::ETC2Default;
    }
    static bool IsLow(GraphicsQuality q) { return q == GraphicsQuality::Low || q == GraphicsQuality::ETC2Low; }
    static bool IsHigh(GraphicsQuality q) { return q == GraphicsQuality::High || q == GraphicsQuality::ETC2High; }
};

} // namespace Velmo::AssetBuilder

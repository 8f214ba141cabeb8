/*
 * Pairs a set of effect flags with the effects' type names, so that a tier's choice fits in one
 * integer. DeviceLevelVolume looks up an effect's type name in the array and uses the position
 * found as the bit to test. The enum and the array must therefore keep the same order.
 */
#pragma once

#include <array>
#include <string_view>

namespace Velmo::DeviceLevel {

// Post-processing effects a tier keeps on, as flags (bit i: the i-th effect below).
enum class VolumeToggle : int {
    // Switches all the named effects off when a tier's entry holds it; it does not mean that the
    // volume is left as it was.
    None = 0,
    // Flags combine by addition of their bits: Bloom with Tonemapping is 1 + 16384 = 16385.
    Bloom = 1 << 0,
    ChannelMixer = 1 << 1,
    ChromaticAberration = 1 << 2,
    ColorAdjustments = 1 << 3,
    ColorCurves = 1 << 4,
    ColorLookup = 1 << 5,
    DepthOfField = 1 << 6,
    FilmGrain = 1 << 7,
    LensDistortion = 1 << 8,
    LiftGammaGain = 1 << 9,
    MotionBlur = 1 << 10,
    PaniniProjection = 1 << 11,
    ShadowsMidtonesHighlights = 1 << 12,
    SplitToning = 1 << 13,
    Tonemapping = 1 << 14,
    Vignette = 1 << 15,
    // The highest flag is 65536 and all 17 together make 131071, well within an int. A new effect
    // needs the next bit, a name at the end of the array and a larger array size.
    WhiteBalance = 1 << 16,
};

// The effects' type names, in flag order.
inline constexpr std::array<std::string_view, 17> VolumeToggleNames{"Bloom",
                                                                    "ChannelMixer",
                                                                    "ChromaticAberration",
                                                                    "ColorAdjustments",
                                                                    "ColorCurves",
                                                                    "ColorLookup",
                                                                    "DepthOfField",
                                                                    "FilmGrain",
                                                                    "LensDistortion",
                                                                    "LiftGammaGain",
                                                                    "MotionBlur",
                                                                    "PaniniProjection",
                                                                    "ShadowsMidtonesHighlights",
                                                                    "SplitToning",
                                                                    "Tonemapping",
                                                                    "Vignette",
                                                                    "WhiteBalance"};

} // namespace Velmo::DeviceLevel

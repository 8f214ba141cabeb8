#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

// The guide line's colour set (RGBA), one JSON asset of the built-in content. Colours
// are arrays of four numbers; ballColors and ballColorAlphaMultis are indexed by ball id.
struct BallColor {
    std::vector<Engine::float4> ballColors;
    std::vector<float> ballColorAlphaMultis;
    Engine::float4 ballChecker_correct;
    Engine::float4 ballChecker_incorrect;
    Engine::float4 ballPath_bg_correct;
    Engine::float4 ballPath_bg_incorrect_cueBall;
    Engine::float4 ballPath_bg_incorrect_otherBall;
    Engine::float4 ballPath_outline_correct;
    Engine::float4 ballPath_outline_incorrect_cueBall;
    Engine::float4 ballPath_outline_incorrect_otherBall;
    Engine::float4 ballPath_marker_correct; // not read
    Engine::float4 ballPath_marker_incorrect;
    float ballPath_marker_incorrect_alphaMulti = 1.0f;

    static constexpr const char* Path = "Internal/Settings/BallColor";

    // The set in the built-in content; when it is missing or unreadable, an error
    // ("Can't load ballsColor !!") and the built-in defaults.
    static BallColor Load();
    // The built-in defaults: white paths, red warnings, no per-ball colours.
    static BallColor Defaults();
    // A set from JSON text: none when it does not parse, a member has the wrong type or
    // a number is not finite. Members left out keep their defaults.
    static std::optional<BallColor> Parse(std::string_view text);
};

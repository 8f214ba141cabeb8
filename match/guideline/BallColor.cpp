/*
 * Reads the guide line's colours from JSON on top of a full set of defaults. Load fetches the text
 * and Parse overwrites the members the document names, while the helpers refuse a bad value by
 * throwing JsonError, which Parse turns into an empty result. One bad member therefore discards
 * the whole document, and Load falls back to the defaults alone.
 */
#include "match/guideline/BallColor.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/Resources.h"

namespace {

using Engine::float4;
using Engine::Json;

float Number(const Json& v) {
    if (!v.is_number()) {
        throw Engine::JsonError("not a number");
    }
    // The finite check comes after the conversion, so a number that becomes infinite as a float is
    // refused too.
    const float f = Engine::JsonUtil::ToFloat(v);
    if (!std::isfinite(f)) {
        throw Engine::JsonError("not finite");
    }
    return f;
}

// Alpha must be given, as three numbers are refused; the range is not checked, so components above
// 1 pass.
float4 Colour(const Json& v) {
    if (!v.is_array() || v.size() != 4) {
        throw Engine::JsonError("a colour is four numbers");
    }
    return {Number(v[0]), Number(v[1]), Number(v[2]), Number(v[3])};
}

// An absent key leaves the target untouched, but a key that is present with null is an error,
// since null is not an array.
void Take(const Json& doc, const char* key, float4& into) {
    if (auto it = doc.find(key); it != doc.end()) {
        into = Colour(*it);
    }
}

} // namespace

// Both per-ball lists stay empty here, so code that looks up a ball id must check the size first.
BallColor BallColor::Defaults() {
    BallColor c;
    const float4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const float4 red{1.0f, 0.2f, 0.2f, 1.0f};
    c.ballChecker_correct = white;
    c.ballChecker_incorrect = red;
    c.ballPath_bg_correct = {1.0f, 1.0f, 1.0f, 0.35f};
    c.ballPath_bg_incorrect_cueBall = {1.0f, 0.2f, 0.2f, 0.35f};
    c.ballPath_bg_incorrect_otherBall = {1.0f, 0.2f, 0.2f, 0.35f};
    c.ballPath_outline_correct = white;
    c.ballPath_outline_incorrect_cueBall = red;
    c.ballPath_outline_incorrect_otherBall = red;
    c.ballPath_marker_correct = white;
    c.ballPath_marker_incorrect = red;
    c.ballPath_marker_incorrect_alphaMulti = 1.0f;
    return c;
}

std::optional<BallColor> BallColor::Parse(std::string_view text) {
    try {
        const Json doc = Engine::JsonUtil::Parse(text, Path);
        if (!doc.is_object()) {
            return std::nullopt;
        }
        // Values go into a local copy, so a failure halfway never hands out a partly filled set.
        BallColor c = Defaults();
        if (auto it = doc.find("ballColors"); it != doc.end()) {
            if (!it->is_array()) {
                return std::nullopt;
            }
            // The position in the array becomes the ball id; the list starts empty, so the first
            // entry is ball 0.
            for (const auto& e : *it) {
                c.ballColors.push_back(Colour(e));
            }
        }
        if (auto it = doc.find("ballColorAlphaMultis"); it != doc.end()) {
            if (!it->is_array()) {
                return std::nullopt;
            }
            // Read independently of ballColors: the two lists may differ in length, and either may
            // be left out.
            for (const auto& e : *it) {
                c.ballColorAlphaMultis.push_back(Number(e));
            }
        }
        Take(doc, "ballChecker_correct", c.ballChecker_correct);
        Take(doc, "ballChecker_incorrect", c.ballChecker_incorrect);
        Take(doc, "ballPath_bg_correct", c.ballPath_bg_correct);
        Take(doc, "ballPath_bg_incorrect_cueBall", c.ballPath_bg_incorrect_cueBall);
        Take(doc, "ballPath_bg_incorrect_otherBall", c.ballPath_bg_incorrect_otherBall);
        Take(doc, "ballPath_outline_correct", c.ballPath_outline_correct);
        Take(doc, "ballPath_outline_incorrect_cueBall", c.ballPath_outline_incorrect_cueBall);
        Take(doc, "ballPath_outline_incorrect_otherBall", c.ballPath_outline_incorrect_otherBall);
        Take(doc, "ballPath_marker_correct", c.ballPath_marker_correct);
        Take(doc, "ballPath_marker_incorrect", c.ballPath_marker_incorrect);
        // A single number, so it cannot go through Take, which expects a colour.
        if (auto it = doc.find("ballPath_marker_incorrect_alphaMulti"); it != doc.end()) {
            c.ballPath_marker_incorrect_alphaMulti = Number(*it);
        }
        return c;
    } catch (const Engine::JsonError&) {
        // Covers what the JSON library itself throws, so neither kind of JSON error leaves Parse.
        return std::nullopt;
    } catch (const Engine::Json::exception&) {
        return std::nullopt;
    }
}

BallColor BallColor::Load() {
    const auto asset = Engine::Resources::LoadText(Path);
    // A missing asset and a refused text both end up as an empty result here, so the log line does
    // not tell them apart.
    std::optional<BallColor> colours = asset ? Parse(asset->text) : std::nullopt;
    if (!colours) {
        Engine::Debug::LogError("Can't load ballsColor !!");
        return Defaults();
    }
    return *colours;
}

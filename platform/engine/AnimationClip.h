#pragma once

// An animation clip: curves of named properties of the objects under the animated
// one (path "" the object itself, else a child path "Arm/Hand"), sampled at
// frameRate over length seconds. Headless nothing is played back from it; the
// legacy Animation component takes its name and length.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Asset.h"

namespace Engine {

class GameObject;

struct AnimationClipCurve {
    std::string path;
    std::string property; // "localPosition.x", "m_Color.a", ...
    AnimationCurve curve;
};

class AnimationClip : public Asset {
public:
    explicit AnimationClip(std::string name_) : Asset(std::move(name_)) {}

    float length = 0.0f;     // seconds
    float frameRate = 60.0f; // samples a second
    bool loop = false;
    std::vector<AnimationClipCurve> curves;

    std::unique_ptr<Asset> Clone() const override { return std::make_unique<AnimationClip>(*this); }

    // Poses the object at that time (clamped to the clip): the curves of "localPosition.x"
    // (.y, .z), "localScale.*" and "localEulerAngles.*" on the object or the child at their
    // path; other properties, and paths that name no child, are left alone.
    void SampleAnimation(GameObject& go, float time) const;
};

} // namespace Engine

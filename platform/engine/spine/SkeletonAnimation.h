#pragma once

// A skeletal animation drawn in the scene (not on a canvas): its skeleton and the state
// that plays on it. Headless nothing is drawn or sampled; each frame, unless frozen, it
// moves the state on by the frame's time.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/engine/spine/AnimationState.h"
#include "platform/engine/spine/Skeleton.h"

namespace Engine::Spine {

class SkeletonAnimation : public Component {
public:
    SkeletonAnimation() = default;
    // A copy shows the same skeleton in its setup pose, with no animation playing.
    SkeletonAnimation(const SkeletonAnimation& other)
        : Component(other), freeze(other.freeze), skeletonData(other.skeletonData), skeleton(other.skeletonData),
          AnimationState(other.skeletonData) {}

    bool freeze = false;

    void Initialize(std::shared_ptr<const SkeletonData> data) {
        skeletonData = std::move(data);
        skeleton = Skeleton(skeletonData);
        AnimationState.data = skeletonData;
        AnimationState.ClearTracks();
    }

    std::shared_ptr<const SkeletonData> skeletonData;
    Skeleton skeleton;
    Spine::AnimationState AnimationState;

protected:
    void Update() override {
        if (!freeze)
            AnimationState.Update(Time::deltaTime());
    }
};

} // namespace Engine::Spine

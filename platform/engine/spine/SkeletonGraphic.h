#pragma once

// A skeletal animation drawn as a UI graphic. Each frame, unless frozen, it moves
// its animation state on by the frame's time and raises the bone updates (local,
// world, complete); a mesh rebuild raises OnRebuild. Headless it draws the plain
// quad of a graphic.

#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/spine/AnimationState.h"
#include "platform/engine/spine/Skeleton.h"
#include "platform/engine/ui/Graphic.h"

namespace Engine::Spine {

class SkeletonGraphic : public Graphic {
public:
    std::string startingAnimation;
    bool startingLoop = false;
    std::string initialSkinName = "default";
    bool freeze = false;
    // The texture drawn instead of the atlas's (a repacked runtime atlas); none: the atlas's.
    std::string overrideTexture;

    // Builds the skeleton and its state from the data, starting the starting animation.
    void Initialize(std::shared_ptr<const SkeletonData> data) {
        skeletonData = std::move(data);
        skeleton = Skeleton(skeletonData);
        AnimationState.data = skeletonData;
        AnimationState.ClearTracks();
        if (!startingAnimation.empty())
            AnimationState.SetAnimation(0, startingAnimation, startingLoop);
        animationName_ = startingAnimation;
    }

    std::shared_ptr<const SkeletonData> skeletonData;
    Skeleton skeleton;
    Spine::AnimationState AnimationState;
    Event<> OnRebuild, UpdateLocal, UpdateWorld, UpdateComplete;

    // The animation of track 0 by name: the same name again changes nothing, an
    // empty one clears the track.
    const std::string& AnimationName() const { return animationName_; }
    void SetAnimationName(const std::string& name) {
        if (name == animationName_)
            return;
        animationName_ = name;
        if (name.empty()) {
            if (!AnimationState.tracks.empty())
                AnimationState.tracks[0] = nullptr;
            return;
        }
        AnimationState.SetAnimation(0, name, startingLoop);
    }

    // One step of the animation by dt seconds (nothing while frozen).
    void Step(float dt) {
        if (freeze)
            return;
        AnimationState.Update(dt);
        UpdateLocal.Invoke();
        UpdateWorld.Invoke();
        UpdateComplete.Invoke();
    }

protected:
    void Update() override;
    void OnPopulateMesh(VertexHelper& vh) override {
        Graphic::OnPopulateMesh(vh);
        OnRebuild.Invoke();
    }

private:
    std::string animationName_;
};

} // namespace Engine::Spine

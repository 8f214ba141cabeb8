#pragma once

// What the skeletal runtime's timeline tracks bind to: the handle on a skeleton's object
// that gives a track the skeleton it animates (its scene animation or its UI graphic).

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/spine/SkeletonAnimation.h"
#include "platform/engine/spine/SkeletonGraphic.h"

namespace Engine::Spine {

class SpinePlayableHandleBase : public Component {
public:
    SpinePlayableHandleBase() = default;
    SpinePlayableHandleBase(const SpinePlayableHandleBase&) = default;

    // The skeleton on the handle's object (none when it has neither kind).
    Skeleton* GetSkeleton() const {
        if (auto* a = GetComponent<SkeletonAnimation>())
            return &a->skeleton;
        if (auto* g = GetComponent<SkeletonGraphic>())
            return &g->skeleton;
        return nullptr;
    }
};

} // namespace Engine::Spine

/*
 * Advances the graphic's animation by the frame's time every update.
 */
#include "platform/engine/Time.h"
#include "platform/engine/spine/SkeletonGraphic.h"

namespace Engine::Spine {

void SkeletonGraphic::Update() {
    Step(Time::deltaTime());
}

} // namespace Engine::Spine

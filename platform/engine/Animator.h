#pragma once

// The state-machine animation component: it plays its controller's states. Headless
// nothing is sampled; the controller it plays is the state (timeline tracks bind to it).

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/RuntimeAnimatorController.h"

namespace Engine {

class Animator : public Component {
public:
    Animator() = default;
    Animator(const Animator&) = default;
    Ref<RuntimeAnimatorController> runtimeAnimatorController; // none: plays nothing
};

} // namespace Engine

#pragma once

// A post-processing volume on a scene object; its profile lists the effects.

#include "platform/engine/Component.h"
#include "platform/engine/VolumeProfile.h"

namespace Engine {

class Volume : public Component {
public:
    VolumeProfile profile;
};

} // namespace Engine

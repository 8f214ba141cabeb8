#pragma once

// Mounts this cue model on the scene's cue ("Cue3D") when there is one.

#include "platform/engine/Component.h"

class Cue3DSet : public Engine::Component {
public:
    void Set();
};

#pragma once

// An empty component with one debug switch for the scripts.

#include "platform/engine/Component.h"

class TempLuaEnvoy : public Engine::Component {
public:
    static inline bool DEBUG_1 = false;
};

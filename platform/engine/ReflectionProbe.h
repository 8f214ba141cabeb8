#pragma once

// A reflection probe. RenderProbe records a render request; nothing renders yet.

#include "platform/engine/Component.h"

namespace Engine {

class ReflectionProbe : public Component {
public:
    ReflectionProbe() = default;
    ReflectionProbe(const ReflectionProbe&) = default;
    // Returns the render id (the number of requests so far).
    int RenderProbe() { return ++renderCount; }
    int renderCount = 0;
    enum class RefreshMode { OnAwake, EveryFrame, ViaScripting };
    RefreshMode refreshMode = RefreshMode::OnAwake;
    // Layers the probe renders (all by default).
    int cullingMask = -1;
};

} // namespace Engine

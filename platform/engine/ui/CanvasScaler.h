#pragma once

// How a canvas scales with the screen: toward the reference resolution's width
// (matchWidthOrHeight 0), its height (1) or between. State only while headless.

#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace Engine {

class CanvasScaler : public Component {
public:
    float2 referenceResolution{720.0f, 1480.0f};
    float matchWidthOrHeight = 1.0f;
};

} // namespace Engine

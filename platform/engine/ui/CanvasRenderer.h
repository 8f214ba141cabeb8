#pragma once

// What draws a UI graphic on its canvas; its alpha multiplies the graphic's.

#include "platform/engine/Component.h"

namespace Engine {

class CanvasRenderer : public Component {
public:
    CanvasRenderer() = default;
    CanvasRenderer(const CanvasRenderer&) = default;
    float GetAlpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }

private:
    float alpha_ = 1.0f;
};

} // namespace Engine

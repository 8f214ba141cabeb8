#pragma once

#include <string>

#include "platform/engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    std::string sprite; // the sprite's name; empty: none
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) {
        fillAmount_ = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
        SetVerticesDirty();
    }

private:
    float fillAmount_ = 1.0f;
};

} // namespace Engine

#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/MaskableGraphic.h"

namespace Engine {

class Image : public MaskableGraphic {
public:
    std::string sprite; // the sprite's name; empty: none
    // The sprite asset shown, when the image was given one (its rectangle in its texture).
    Ref<Sprite> spriteAsset;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) {
        fillAmount_ = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
        SetVerticesDirty();
    }

private:
    float fillAmount_ = 1.0f;
};

} // namespace Engine

#pragma once

// Shows a keyed percentage (value, 0–100) as a whole number between startNum and
// endNum: through formatFix ("{0}" for the number) when set, else prefix + number +
// suffix.

#include <string>

#include "platform/engine/ui/Text.h"
#include "ui/AnimationSyncBaseHelper.h"

class AnimationNumberSyncHelper : public AnimationSyncBaseHelper {
public:
    float value = 0.0f;
    float startNum = 0.0f;
    float endNum = 1.0f;
    Engine::Ref<Engine::Text> target; // none: the text on this object
    std::string prefix, suffix, formatFix;

    int Number() const;
    std::string Format() const;
    void OnUpdate() override;
};

#pragma once

// Shows a countdown from startCountDown to endCountDown seconds as the keyed
// percentage (value, 0–100) runs, as days, hours, minutes and seconds by the show
// switches, optionally with a unit text after each part (timeFix: day, hour,
// minute, second).

#include <array>
#include <string>

#include "platform/engine/ui/Text.h"
#include "ui/AnimationSyncBaseHelper.h"

class AnimationCountDownSyncHelper : public AnimationSyncBaseHelper {
public:
    float value = 0.0f;
    float startCountDown = 180.0f;
    float endCountDown = 0.0f;
    Engine::Ref<Engine::Text> target; // none: the text on this object
    bool showDay = false;
    bool showHour = false;
    bool showMinute = true;
    bool showSecond = true;
    bool hasFix = false;
    std::array<std::string, 4> timeFix{"d", "h", "m", "s"};

    int Seconds() const;
    std::string Format() const;
    void OnUpdate() override;
};

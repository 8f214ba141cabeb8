/*
 * Turns the keyed percentage into a clock text on each tick. OnUpdate asks Format for the text,
 * and Format takes the whole seconds from Seconds, so nothing is kept between ticks and a changed
 * field shows on the next one.
 */
#include "ui/AnimationCountDownSyncHelper.h"

#include <vector>

#include "ui/detail/CompositeFormat.h"

int AnimationCountDownSyncHelper::Seconds() const {
    // With the default 180 to 0, a value of 25 gives 25 * -180 / 100 + 180 = 135. The percentage
    // is not clamped.
    return UIDetail::TruncateToInt(value * (endCountDown - startCountDown) / 100.0f + startCountDown);
}

std::string AnimationCountDownSyncHelper::Format() const {
    using UIDetail::FormatArg;
    const long long total = Seconds();
    // Each part is the remainder under the next larger unit, so a larger unit that is not shown is
    // dropped: 3735 seconds as minutes and seconds read 2:15.
    const FormatArg d{total / 86400}, h{total % 86400 / 3600}, m{total % 3600 / 60}, s{total % 60};
    const FormatArg fd{timeFix[0]}, fh{timeFix[1]}, fm{timeFix[2]}, fs{timeFix[3]};
    const char* format;
    std::vector<FormatArg> args;
    // Hours show whenever days do, whatever showHour says; showSecond counts only without showDay.
    if (showDay && showMinute) {
        format = hasFix ? "{0}{1},{2:D2}{3}:{4:D2}{5}" : "{0},{1:D2}:{2:D2}";
        args = hasFix ? std::vector{d, fd, h, fh, m, fm} : std::vector{d, h, m};
    } else if (showDay) {
        format = hasFix ? "{0}{1},{2:D2}{3}" : "{0},{1:D2}";
        args = hasFix ? std::vector{d, fd, h, fh} : std::vector{d, h};
    } else if (showHour && showSecond) {
        format = hasFix ? "{0}{1}:{2:D2}{3}:{4:D2}{5}" : "{0}:{1:D2}:{2:D2}";
        args = hasFix ? std::vector{h, fh, m, fm, s, fs} : std::vector{h, m, s};
    } else if (showHour) {
        format = hasFix ? "{0}{1}:{2:D2}{3}" : "{0}:{1:D2}";
        args = hasFix ? std::vector{h, fh, m, fm} : std::vector{h, m};
    } else if (showSecond) {
        format = hasFix ? "{0}{1}:{2:D2}{3}" : "{0}:{1:D2}";
        args = hasFix ? std::vector{m, fm, s, fs} : std::vector{m, s};
    } else {
        format = hasFix ? "{0}{1}" : "{0}";
        args = hasFix ? std::vector{m, fm} : std::vector{m};
    }
    return UIDetail::CompositeFormat(format, args);
}

void AnimationCountDownSyncHelper::OnUpdate() {
    Engine::Text* text = target.InstanceID() != 0 ? target.Get() : GetComponent<Engine::Text>();
    if (text)
        text->SetText(Format());
}

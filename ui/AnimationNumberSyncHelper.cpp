/*
 * Writes the interpolated number to the text on each tick, dropping its fraction.
 */
#include "ui/AnimationNumberSyncHelper.h"

#include "ui/detail/CompositeFormat.h"

int AnimationNumberSyncHelper::Number() const {
    // From 0 to 50, a value of 25 gives 12.5, shown as 12.
    return UIDetail::TruncateToInt(value * (endNum - startNum) / 100.0f + startNum);
}

std::string AnimationNumberSyncHelper::Format() const {
    const int n = Number();
    // A set formatFix leaves prefix and suffix unused.
    if (!formatFix.empty()) {
        const UIDetail::FormatArg arg{static_cast<long long>(n)};
        return UIDetail::CompositeFormat(formatFix, {&arg, 1});
    }
    return prefix + std::to_string(n) + suffix;
}

void AnimationNumberSyncHelper::OnUpdate() {
    Engine::Text* text = target.InstanceID() != 0 ? target.Get() : GetComponent<Engine::Text>();
    if (text)
        text->SetText(Format());
}

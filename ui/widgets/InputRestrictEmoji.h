#pragma once

// Keeps emoji out of an input field: on each change every character outside the basic
// plane (a surrogate pair in the toolkit's UTF-16 text) and every encoded lone surrogate
// is removed and the text put back; text that cannot be read empties the field.

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class InputRestrictEmoji : public Engine::Component {
public:
    InputRestrictEmoji() = default;
    InputRestrictEmoji(const InputRestrictEmoji& other) : Component(other) {}

    // The text without surrogate code units; none when it is not valid UTF-8.
    static std::optional<std::string> RemoveSurrogates(std::string_view text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(const std::string& text);
    Engine::Event<const std::string&>::Token token_ = 0;
};

#pragma once

// A text input. Typing changes the text and raises onValueChanged; finishing the
// edit raises onEndEdit. The value-changed event can be replaced as a whole.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Engine {

class InputField : public Component {
public:
    using TextEvent = Event<const std::string&>;
    InputField() = default;
    InputField(const InputField& other) : Component(other), text_(other.text_) {}

    const std::string& text() const { return text_; }
    // The text as the player types it.
    void SetText(std::string t) {
        if (t == text_)
            return;
        text_ = std::move(t);
        if (auto e = onValueChanged)
            e->Invoke(text_);
    }
    void EndEdit() { onEndEdit.Invoke(text_); }
    // Whether the field has the keyboard focus (the player is typing in it).
    bool isFocused = false;

    TextEvent onEndEdit;
    std::shared_ptr<TextEvent> onValueChanged = std::make_shared<TextEvent>();

private:
    std::string text_;
};

} // namespace Engine

/*
 * Filters the field's text on each change event. The filter itself is a static function without
 * state, and OnValueChanged writes its result back only when something was removed.
 */
#include "ui/widgets/InputRestrictEmoji.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Utf8.h"
#include "platform/engine/ui/InputField.h"

std::optional<std::string> InputRestrictEmoji::RemoveSurrogates(std::string_view text) {
    // The loop below relies on this check: in valid UTF-8 the lead byte gives the length, and that
    // many bytes are present.
    if (!Engine::Utf8::IsValid(text))
        return std::nullopt;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Lead byte 0x41 gives 1, 0xC3 gives 2, 0xE4 gives 3 and 0xF0 gives 4. Symbols of three
        // bytes, such as U+2764, therefore stay in the text.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        // Four bytes: outside the basic plane. ED A0..BF: an encoded surrogate.
        const bool surrogate =
            n == 4 || (n == 3 && c == 0xED && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xA0);
        if (!surrogate)
            out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

void InputRestrictEmoji::Awake() {
    // The handler captures this, so OnDestroy has to unsubscribe it with the kept token.
    if (auto* field = GetComponent<Engine::InputField>(); field && field->onValueChanged)
        token_ = field->onValueChanged->Subscribe([this](const std::string& t) { OnValueChanged(t); });
}

void InputRestrictEmoji::OnDestroy() {
    if (auto* field = GetComponent<Engine::InputField>(); field && field->onValueChanged && token_)
        field->onValueChanged->Unsubscribe(token_);
}

void InputRestrictEmoji::OnValueChanged(const std::string& text) {
    auto* field = GetComponent<Engine::InputField>();
    if (!field)
        return;
    std::optional<std::string> clean = RemoveSurrogates(text);
    if (!clean) {
        Engine::Debug::LogError("输入异常文字，出错");
        field->SetText("");
        return;
    }
    // Putting the text back raises the change again, with nothing left to remove.
    if (*clean != text)
        field->SetText(*clean);
}

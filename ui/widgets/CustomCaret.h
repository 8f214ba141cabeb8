#pragma once

// A fake blinking caret for an input field: a cursor object placed after the text (half
// its width, by the font's advances) that blinks while the field has the focus.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/math/Math.h"

class CustomCaret : public Engine::Component {
public:
    CustomCaret() = default;
    CustomCaret(const CustomCaret& other)
        : Component(other), TextObject(other.TextObject), Cursor(other.Cursor), CursorDelay(other.CursorDelay),
          CursorOffset(other.CursorOffset), InputMessage(other.InputMessage) {}

    Engine::Ref<Engine::Text> TextObject;
    Engine::Ref<Engine::GameObject> Cursor;
    // Seconds between flips.
    float CursorDelay = 0.3f;
    Engine::float3 CursorOffset{};
    Engine::Ref<Engine::InputField> InputMessage;
    float _timer = 0.0f;
    bool canBlink = true;

    // Puts the cursor after the text.
    void Place(const std::string& text);
    void SetBlink(bool on);

protected:
    void Awake() override;
    void Update() override;
};

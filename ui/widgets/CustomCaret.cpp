/*
 * Moves and blinks a cursor object in two separate ways. The field's events place it again when
 * the text changes, while Update watches the focus and flips the cursor on a timer.
 */
#include "ui/widgets/CustomCaret.h"

#include "platform/engine/Font.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void CustomCaret::Awake() {
    if (Engine::InputField* field = InputMessage.Get()) {
        // The handlers are not unsubscribed here, so they hold a Ref and test it in place of using
        // a bare this.
        Engine::Ref<CustomCaret> self(this);
        field->onEndEdit.Subscribe([self](const std::string&) {
            if (CustomCaret* c = self.Get())
                c->SetBlink(false);
        });
        if (field->onValueChanged)
            field->onValueChanged->Subscribe([self](const std::string& t) {
                if (CustomCaret* c = self.Get())
                    c->Place(t);
            });
        Place(field->text());
    }
    SetBlink(false);
}

void CustomCaret::Place(const std::string& text) {
    Engine::Text* label = TextObject.Get();
    Engine::GameObject* cursor = Cursor.Get();
    if (!label || !cursor)
        return;
    float width = 0.0f;
    if (const auto& font = label->font) {
        // The glyphs are requested first, with the same size and style, because a dynamic font has
        // metrics only for characters already in its texture.
        font->RequestCharactersInTexture(text, label->fontSize, label->fontStyle);
        for (char32_t ch : Engine::Font::CodePoints(text)) {
            Engine::CharacterInfo info;
            if (font->GetCharacterInfo(ch, info, label->fontSize, label->fontStyle))
                width += static_cast<float>(info.advance);
        }
    }
    // Advances of 10, 12 and 8 give a width of 30 and x = 15 plus the offset, which is the end of
    // a text centred on the origin.
    cursor->transform().SetLocalPosition({width * 0.5f + CursorOffset.x, CursorOffset.y, CursorOffset.z});
}

void CustomCaret::SetBlink(bool on) {
    canBlink = on;
    _timer = 0.0f;
    if (Engine::GameObject* cursor = Cursor.Get())
        cursor->SetActive(on);
}

void CustomCaret::Update() {
    Engine::InputField* field = InputMessage.Get();
    const bool focused = field && field->isFocused;
    // Acts only when the focus changes; calling SetBlink on each frame would keep zeroing the
    // timer and the cursor would not flip.
    if (!focused && canBlink)
        SetBlink(false);
    else if (focused && !canBlink)
        SetBlink(true);
    if (!canBlink)
        return;
    _timer += Engine::Time::deltaTime();
    if (_timer > CursorDelay) {
        _timer = 0.0f;
        if (Engine::GameObject* cursor = Cursor.Get())
            cursor->SetActive(!cursor->activeSelf());
    }
}

#pragma once

#include <memory>
#include <string>

#include "platform/engine/Font.h"
#include "platform/engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) {
        if (t == text_)
            return;
        text_ = std::move(t);
        SetVerticesDirty();
    }
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    // The font the text is laid out in; none: no characters are measured.
    std::shared_ptr<Font> font;

private:
    std::string text_;
};

} // namespace Engine

#pragma once

#include <string>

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

private:
    std::string text_;
};

} // namespace Engine

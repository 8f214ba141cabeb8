#pragma once

// Lays a text out as the UI toolkit does for its meshes, headless: one quad per
// character (vertices top-left, top-right, bottom-right, bottom-left), line feeds
// excepted; a rich-text "<quad .../>" tag draws one placeholder quad of the font
// size. Characters advance by the font's metrics from the rectangle's left edge;
// each line is fontSize high, from the rectangle's top down. No wrapping: lines
// break only at line feeds.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Font.h"
#include "platform/engine/GUI.h"
#include "platform/engine/ui/UIVertex.h"

namespace Engine {

struct UILineInfo {
    int startCharIdx = 0; // index of the line's first character (code point) in the text
    float height = 0.0f;
    float topY = 0.0f;
};

class TextGenerator {
public:
    void Populate(std::string_view utf8, const Font& font, int fontSize, FontStyle style, const Rect& rect,
                  Color32 color, bool richText);

    std::vector<UIVertex> verts;
    std::vector<UILineInfo> lines;
    int characterCountVisible = 0;
    float preferredWidth = 0.0f;
    float preferredHeight = 0.0f;
};

} // namespace Engine

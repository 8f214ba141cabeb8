#pragma once

// HTML colour texts: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and the colour names
// red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white,
// silver, grey, gray, black, orange, brown, maroon, green, olive, navy, teal, aqua,
// magenta (case-insensitive).

#include <string_view>

#include "platform/engine/Color.h"

namespace Engine {

struct ColorUtility {
    // True and the colour in `color` when the text is one; `color` unchanged otherwise.
    static bool TryParseHtmlString(std::string_view text, Color& color);
};

} // namespace Engine

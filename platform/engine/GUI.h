#pragma once

// Immediate-mode screen labels. Nothing draws them yet: each Label call is kept with
// the frame it was made in, so a test (or a renderer later) reads what a frame drew.

#include <string>
#include <vector>

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const Rect&) const = default;
};

struct GUIStyle {
    int fontSize = 0; // 0: the default size
    bool wordWrap = false;
};

struct GUILabel {
    Rect position;
    std::string text;
    GUIStyle style;
    int frame = 0;
};

class GUI {
public:
    static void Label(Rect position, std::string text, GUIStyle style = {});
    // The labels of the latest frame that drew any.
    static std::vector<GUILabel> LabelsOfLastFrame();
};

namespace detail {
void ResetGUI();
}

} // namespace Engine

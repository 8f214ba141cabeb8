/*
 * Keeps the labels of a single frame in one static list. A frame that draws none leaves the
 * earlier labels readable.
 */
#include "platform/engine/GUI.h"

#include "platform/engine/Time.h"

namespace Engine {

namespace {
std::vector<GUILabel>& Labels() {
    static std::vector<GUILabel> labels;
    return labels;
}
} // namespace

void GUI::Label(Rect position, std::string text, GUIStyle style) {
    auto& labels = Labels();
    const int frame = Time::frameCount();
    // Checking the last entry is enough, because all labels held share one frame.
    if (!labels.empty() && labels.back().frame != frame)
        labels.clear();
    labels.push_back(GUILabel{position, std::move(text), style, frame});
}

std::vector<GUILabel> GUI::LabelsOfLastFrame() {
    return Labels();
}

namespace detail {
void ResetGUI() {
    Labels().clear();
}
} // namespace detail

} // namespace Engine

#pragma once

// A drop-down control: its options' texts, the chosen option, the caption showing
// the chosen option's text, and a change event.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Engine {

class Dropdown : public Component {
public:
    struct OptionData {
        std::string text;
    };

    Dropdown() = default;
    Dropdown(const Dropdown& other) : Component(other), options(other.options), value_(other.value_) {}

    std::vector<OptionData> options;

    void AddOptions(const std::vector<OptionData>& more) { options.insert(options.end(), more.begin(), more.end()); }
    int value() const { return value_; }
    // Chooses option v (clamped to the options; none: 0) and tells the listeners when it changed.
    void SetValue(int v) {
        int last = static_cast<int>(options.size()) - 1;
        v = v > last ? last : v;
        v = v < 0 ? 0 : v;
        if (v == value_)
            return;
        value_ = v;
        onValueChanged.Invoke(v);
    }
    // The chosen option's text ("" without options).
    std::string captionText() const {
        return value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)].text : std::string();
    }
    Event<int> onValueChanged;

private:
    int value_ = 0;
};

} // namespace Engine

#pragma once

// The start-up update panel, as its state: which of its screens shows (the panel
// state number), the hint (a built-in text key, its text and font size), the
// progress bar and the size text. The page-jump record it writes comes from the
// analytics layer, which installs PageJump.

#include <functional>
#include <string>

#include "update/HotfixState.h"

class UICheckHotfix {
public:
    static UICheckHotfix& Instance();

    // (page, trigger) of the page-jump record; set by the analytics layer.
    inline static std::function<void(const std::string&, const std::string&)> PageJump;

    int panelState = -1;
    std::string hintKey;
    std::string hintText;
    int hintFontSize = 0;
    bool progressVisible = false;
    float progress = 0.0f;
    bool sizeTextVisible = false;
    std::string sizeText;

    void CheckInit();
    void CheckHotfix();
    void CheckComplte(Velmo::Resources::HotfixState state);
    void ShowProgress(float value);

    // Back to the panel before its first use (tests).
    void Reset();

private:
    void Hint(const std::string& key, int fontSize);
};

#include "update/UICheckHotfix.h"

#include <cmath>
#include <cstdio>

#include "core/texts/ResLanguageManager.h"
#include "update/HotFixManager.h"

UICheckHotfix& UICheckHotfix::Instance() {
    static UICheckHotfix instance;
    return instance;
}

void UICheckHotfix::Hint(const std::string& key, int fontSize) {
    hintKey = key;
    hintText = ResLanguageManager::Instance()->GetStringByKey(key);
    if (fontSize > 0)
        hintFontSize = fontSize;
}

void UICheckHotfix::CheckInit() {
    panelState = 5;
    Hint("initializing", 48);
    progressVisible = false;
    sizeTextVisible = false;
}

void UICheckHotfix::CheckHotfix() {
    panelState = 2;
    Hint("check_update", 0);
    progressVisible = false;
    if (PageJump)
        PageJump("UICheckHotfix", "hotfix");
}

namespace {
// Megabytes of a kilobyte amount, cut (not rounded) to two decimals.
std::string Megabytes(double kb) {
    double mb = std::trunc(kb / 1024.0 * 100.0) / 100.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", mb);
    std::string s = text;
    // Trailing zeros go, as the number's own text shows them.
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
        bool dot = s.back() == '.';
        s.pop_back();
        if (dot)
            break;
    }
    return s;
}
} // namespace

void UICheckHotfix::CheckComplte(Velmo::Resources::HotfixState state) {
    using Velmo::Resources::HotfixState;
    if (state == HotfixState::None || state == HotfixState::DownOver) {
        progressVisible = false;
    } else if (state == HotfixState::NeedDown) {
        progressVisible = true;
        Hint("downloading", 42);
        auto& m = Velmo::Resources::HotFixManager::Instance();
        sizeTextVisible = true;
        sizeText = "(" + Megabytes(m.DownloadSize) + "M/" + Megabytes(m.NeedDownAllSize) + "M)";
    }
}

void UICheckHotfix::ShowProgress(float value) {
    progressVisible = true;
    progress = value;
}

void UICheckHotfix::Reset() {
    *this = UICheckHotfix{};
}

/*
 * Holds the audio configuration with a count of its resets, and turns colour text into a Color.
 * The two parts share nothing. Colour text is either # with hex digits or a name from a fixed
 * table.
 */
#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>

#include "platform/engine/AudioSettings.h"
#include "platform/engine/ui/ColorUtility.h"

namespace Engine {

namespace {
AudioConfiguration gAudio;
int gAudioResets = 0;

// Value of one hex digit in either case, or -1 for another character. The cast to unsigned char is
// needed because tolower is undefined for negative values.
int Hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

AudioConfiguration AudioSettings::GetConfiguration() {
    return gAudio;
}
// Stores the configuration unchecked and reports success; the count lets a caller see that a reset
// took place.
bool AudioSettings::Reset(const AudioConfiguration& config) {
    gAudio = config;
    ++gAudioResets;
    return true;
}
int AudioSettings::ResetCount() {
    return gAudioResets;
}

// The output colour is written only on success, so a caller may preset a fallback. Text is not
// trimmed: a space around a name makes it unknown.
bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty())
        return false;
    if (text[0] == '#') {
        std::string_view h = text.substr(1);
        int n = static_cast<int>(h.size());
        if (n != 3 && n != 4 && n != 6 && n != 8)
            return false;
        // All digits are checked before any is used, so the -1 of Hex can't enter the sums below.
        for (char c : h)
            if (Hex(c) < 0)
                return false;
        // Alpha starts at 1 and stays there for the forms with 3 or 6 digits.
        float ch[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        int count = (n == 3 || n == 6) ? 3 : 4;
        for (int i = 0; i < count; ++i) {
            // Times 17 doubles a short digit: in #f80, f gives 15 * 17 = 255 and 8 gives 136, the
            // same as ff and 88 in the long form.
            int v = (n <= 4) ? Hex(h[i]) * 17 : Hex(h[2 * i]) * 16 + Hex(h[2 * i + 1]);
            ch[i] = static_cast<float>(v) / 255.0f;
        }
        color = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    std::string name(text);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Named {
        const char* name;
        Color c;
    };
    // Names are in lower case, as the text was lowered before the search. Note that green is the
    // half-bright one, and lime is full green.
    static const Named names[] = {
        {"red", {1, 0, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 160 / 255.0f, 1}},
        {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
        {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
        {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 165 / 255.0f, 0, 1}},
        {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
        {"maroon", {128 / 255.0f, 0, 0, 1}},
        {"green", {0, 128 / 255.0f, 0, 1}},
        {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
        {"navy", {0, 0, 128 / 255.0f, 1}},
        {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
        {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    for (const auto& n : names)
        if (name == n.name) {
            color = n.c;
            return true;
        }
    return false;
}

} // namespace Engine

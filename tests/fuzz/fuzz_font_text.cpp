// libFuzzer harness: a text a script measures (PublicFunction.GetStringLengthInText):
// any bytes, at a size and style from the first bytes. Every character of the text
// must be known once requested, with an advance of at least 0.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int fontSize = data[0] == 255 ? 2147483647 : data[0];
    const auto style = static_cast<Engine::FontStyle>(data[1] & 3);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    Engine::Font font;
    font.RequestCharactersInTexture(text, fontSize, style);
    for (char32_t ch : Engine::Font::CodePoints(text)) {
        Engine::CharacterInfo info;
        if (!font.GetCharacterInfo(ch, info, fontSize, style) || info.advance < 0)
            __builtin_trap();
    }
    return 0;
}

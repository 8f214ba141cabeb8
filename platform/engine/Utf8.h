#pragma once

// UTF-8 checks and conversion to and from UTF-16 code units, the text unit the
// managed-language side counts and hashes in. Invalid UTF-8 converts as U+FFFD per
// bad sequence; an unpaired surrogate converts back as U+FFFD.

#include <string>
#include <string_view>

namespace Engine {

struct Utf8 {
    static bool IsValid(std::string_view text);
    static std::u16string ToUtf16(std::string_view text);
    static std::string FromUtf16(std::u16string_view text);
};

} // namespace Engine

/*
 * Converts content versions between text, three numbers and a 32-bit hash; malformed text yields
 * none, not an exception.
 */
#include "resources/HotfixVersion.h"

#include <charconv>
#include <vector>

namespace Velmo::Resources {

namespace {

// A whole 32-bit number, optionally signed, and nothing else.
std::optional<std::int32_t> Part(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus but no plus sign or spaces, and reports overflow through
    // ec; ptr short of end means trailing characters, as in "12a".
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<HotfixVersion> HotfixVersion::TryParse(std::string_view text) {
    std::vector<std::string_view> parts;
    while (parts.size() < 3) {
        const std::size_t dot = text.find('.');
        parts.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    if (parts.size() < 2)
        return std::nullopt;
    const auto a = Part(parts[0]);
    const auto b = Part(parts[1]);
    const auto c = parts.size() > 2 ? Part(parts[2]) : std::optional<std::int32_t>(0);
    if (!a || !b || !c)
        return std::nullopt;
    return HotfixVersion(*a, *b, *c);
}

std::int32_t HotfixVersion::GetHashCode() const {
    const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    // 1.2.3 gives 1048576 + 2048 + 3 = 1050627. Unsigned shifts drop bits past 32, and a second or
    // third part above 1023 overlaps its neighbour.
    return static_cast<std::int32_t>(u(VersionNumber2) << 10 | u(VersionNumber1) << 20 | u(VersionNumber3));
}

std::string HotfixVersion::ToString() const {
    return ToStringShort() + "." + std::to_string(VersionNumber3);
}

std::string HotfixVersion::ToStringShort() const {
    return std::to_string(VersionNumber1) + "." + std::to_string(VersionNumber2);
}

} // namespace Velmo::Resources

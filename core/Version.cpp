/*
 * Turns text into the three numbers of a version and back. The constructor splits the text and
 * passes each piece to Part, which either yields an int or throws, so no half-read version
 * survives.
 */
#include "core/Version.h"

#include <charconv>
#include <vector>

namespace Velmo::Core {

namespace {

int Part(std::string_view part, std::string_view text) {
    // As the managed side parses an int: blanks around, an optional sign.
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t'))
        part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t'))
        part.remove_suffix(1);
    if (!part.empty() && part.front() == '+')
        part.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // All three tests are needed: "1." leaves an empty part, a value beyond int sets ec, and "3a"
    // stops before the end.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size())
        throw std::invalid_argument("\"" + std::string(text) + "\" is not a version: \"" + std::string(part) +
                                    "\" is not a number");
    return v;
}

} // namespace

Version::Version(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    if (parts.size() < 2)
        throw std::invalid_argument("\"" + std::string(text) + "\" is not a version: it needs two parts");
    // Pieces after the third are neither stored nor checked, so "1.2.3.beta" gives 1.2.3.
    v1 = Part(parts[0], text);
    v2 = Part(parts[1], text);
    v3 = parts.size() > 2 ? Part(parts[2], text) : 0;
}

std::string Version::ToString() const {
    return std::to_string(v1) + "." + std::to_string(v2) + "." + std::to_string(v3);
}

// Drops the third part, so 1.2.3 written this way reads back as 1.2.0.
std::string Version::ToStringShort() const {
    return std::to_string(v1) + "." + std::to_string(v2);
}

} // namespace Velmo::Core

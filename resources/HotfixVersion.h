#pragma once

// A content version "a.b.c": a.b is the build line (the app version's first two
// parts), c counts content releases within it. Compared part by part.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velmo::Resources {

struct HotfixVersion {
    std::int32_t VersionNumber1 = 0;
    std::int32_t VersionNumber2 = 0;
    std::int32_t VersionNumber3 = 0;

    HotfixVersion() = default;
    HotfixVersion(std::int32_t a, std::int32_t b, std::int32_t c)
        : VersionNumber1(a), VersionNumber2(b), VersionNumber3(c) {}
    // Split at '.': two whole numbers, a third when present (further parts are
    // ignored). None for any other text.
    static std::optional<HotfixVersion> TryParse(std::string_view text);
    // TryParse, or 0.0.0 for a text that is no version.
    explicit HotfixVersion(std::string_view text) : HotfixVersion(TryParse(text).value_or(HotfixVersion{})) {}

    bool operator==(const HotfixVersion&) const = default;
    bool operator<(const HotfixVersion& o) const {
        if (VersionNumber1 != o.VersionNumber1)
            return VersionNumber1 < o.VersionNumber1;
        if (VersionNumber2 != o.VersionNumber2)
            return VersionNumber2 < o.VersionNumber2;
        return VersionNumber3 < o.VersionNumber3;
    }
    bool operator>(const HotfixVersion& o) const { return o < *this; }

    // part2 << 10 | part1 << 20 | part3, in 32 bits.
    std::int32_t GetHashCode() const;
    // Equal hash codes (so 0.1.0 equals 0.0.1024), unlike ==.
    bool Equals(const HotfixVersion& o) const { return GetHashCode() == o.GetHashCode(); }
    // "a.b.c" and "a.b".
    std::string ToString() const;
    std::string ToStringShort() const;
};

} // namespace Velmo::Resources

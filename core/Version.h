#pragma once

// A three-part version number ("1.2.3"; "1.2" reads as 1.2.0). Ordered part by
// part. Equality compares the three parts (the packed hash code is not unique for
// parts of 1024 and more).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Velmo::Core {

class Version {
public:
    Version() = default;
    Version(int a, int b, int c) : v1(a), v2(b), v3(c) {}
    // Splits at the separator: fewer than two parts or a part that is not an
    // integer throws std::invalid_argument naming the text.
    explicit Version(std::string_view text, char separator = '.');

    // The difference of the first parts that differ (kept inside the int range, so
    // its sign is always right).
    int CompareTo(const Version& other) const {
        if (v1 != other.v1)
            return Difference(v1, other.v1);
        if (v2 != other.v2)
            return Difference(v2, other.v2);
        return Difference(v3, other.v3);
    }
    // Against an object: 1 when there is none.
    int CompareTo(const Version* other) const { return other ? CompareTo(*other) : 1; }
    std::int32_t GetHashCode() const { return (v1 << 20) | (v2 << 10) | v3; }
    bool Equals(const Version& other) const { return *this == other; }

    bool operator==(const Version& o) const { return v1 == o.v1 && v2 == o.v2 && v3 == o.v3; }
    bool operator<(const Version& o) const { return CompareTo(o) < 0; }
    bool operator>(const Version& o) const { return CompareTo(o) > 0; }

    std::string ToString() const;
    std::string ToStringShort() const;

    int v1 = 0;
    int v2 = 0;
    int v3 = 0;

private:
    static int Difference(int a, int b) {
        const std::int64_t d = std::int64_t(a) - b;
        return d > INT32_MAX ? INT32_MAX : d < INT32_MIN ? INT32_MIN : static_cast<int>(d);
    }
};

} // namespace Velmo::Core

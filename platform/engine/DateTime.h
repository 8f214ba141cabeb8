#pragma once

// Wall-clock time, read only through here so that tests can fix it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;

    // Local time now.
    static DateTime Now();
    // UTC time now.
    static DateTime UtcNow();
    // The time in a .NET-style custom format: yyyy, yy, MM, M, dd, d, HH, H, hh, h,
    // mm, m, ss, s, fff, ff, f, tt; text in quotes and after a backslash is literal,
    // other characters are copied.
    std::string ToString(std::string_view format) const;

    // Milliseconds since 1970-01-01 UTC.
    static std::int64_t UnixTimeMilliseconds();

    // Replaces both clocks (null: back to the system clock). The local time is
    // derived from the Unix time in UTC while an override is set.
    static void SetOverride(std::function<std::int64_t()> unixMilliseconds);
    static void SetLocalOverride(std::function<DateTime()> local);
};

} // namespace Engine

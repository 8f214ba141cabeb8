/*
 * Reads the wall clock, splits it into calendar fields and formats them as text. Now and UtcNow
 * both take their time from UnixTimeMilliseconds, so a Unix override moves both; a local override
 * comes first, but only in Now. The overrides are shared by all threads and guarded by one mutex.
 */
#include "platform/engine/DateTime.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace Engine {

namespace {
std::mutex gMutex;
std::function<std::int64_t()> gUnix;
std::function<DateTime()> gLocal;

DateTime FromUnix(std::int64_t ms, bool local) {
    // Rounds down for times before 1970, where plain division would round towards zero: -1 ms
    // gives (-1 - 999) / 1000 = -1 s, and the millisecond field below becomes 999.
    std::time_t secs = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm tm{};
    if (local)
        localtime_r(&secs, &tm);
    else
        gmtime_r(&secs, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.millisecond = static_cast<int>(((ms % 1000) + 1000) % 1000);
    return d;
}
} // namespace

std::int64_t DateTime::UnixTimeMilliseconds() {
    {
        std::lock_guard lock(gMutex);
        // Runs with gMutex held, so the override must not call back into the clock functions here.
        if (gUnix)
            return gUnix();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

DateTime DateTime::Now() {
    std::function<DateTime()> local;
    bool overridden;
    {
        // Copies the state and lets go of the lock before going on: UnixTimeMilliseconds takes the
        // same mutex, which is not recursive.
        std::lock_guard lock(gMutex);
        local = gLocal;
        overridden = static_cast<bool>(gUnix);
    }
    if (local)
        return local();
    return FromUnix(UnixTimeMilliseconds(), !overridden);
}

void DateTime::SetOverride(std::function<std::int64_t()> unixMilliseconds) {
    std::lock_guard lock(gMutex);
    gUnix = std::move(unixMilliseconds);
}

void DateTime::SetLocalOverride(std::function<DateTime()> local) {
    std::lock_guard lock(gMutex);
    gLocal = std::move(local);
}

DateTime DateTime::UtcNow() {
    return FromUnix(UnixTimeMilliseconds(), false);
}

std::string DateTime::ToString(std::string_view f) const {
    auto pad = [](int v, int width) {
        std::string s = std::to_string(v);
        while (static_cast<int>(s.size()) < width)
            s.insert(s.begin(), '0');
        return s;
    };
    std::string out;
    size_t i = 0;
    while (i < f.size()) {
        char c = f[i];
        // The length of a run of equal letters picks the width: for March, "M" gives 3 and "MM"
        // gives 03.
        size_t run = 1;
        while (i + run < f.size() && f[i + run] == c)
            ++run;
        switch (c) {
        case 'y':
            out += run <= 2 ? pad(year % 100, static_cast<int>(run)) : pad(year, static_cast<int>(run));
            break;
        case 'M':
            out += pad(month, run >= 2 ? 2 : 1);
            break;
        case 'd':
            out += pad(day, run >= 2 ? 2 : 1);
            break;
        case 'H':
            out += pad(hour, run >= 2 ? 2 : 1);
            break;
        case 'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            out += pad(hour % 12 == 0 ? 12 : hour % 12, run >= 2 ? 2 : 1);
            break;
        case 'm':
            out += pad(minute, run >= 2 ? 2 : 1);
            break;
        case 's':
            out += pad(second, run >= 2 ? 2 : 1);
            break;
        case 'f': {
            std::string ms = pad(millisecond, 3);
            // Cuts digits off without rounding: 987 ms gives 9 for "f" and 98 for "ff". Longer
            // runs still give three digits.
            out += ms.substr(0, run > 3 ? 3 : run);
            break;
        }
        case 't':
            out += (hour < 12 ? "AM" : "PM");
            break;
        case '\'':
        case '"': {
            // Without a closing quote the rest of the format is literal. The continue skips the
            // step at the bottom of the loop, as i has already moved past the quoted text.
            size_t end = f.find(c, i + 1);
            out += f.substr(i + 1, (end == std::string_view::npos ? f.size() : end) - i - 1);
            i = end == std::string_view::npos ? f.size() : end + 1;
            continue;
        }
        case '\\':
            if (i + 1 < f.size())
                out += f[i + 1];
            i += 2;
            continue;
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}

} // namespace Engine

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

} // namespace Engine

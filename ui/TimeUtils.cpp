/*
 * Converts between Unix seconds and calendar dates by way of whole milliseconds since the epoch,
 * and writes dates as text. Both directions use the Gregorian calendar of std::chrono and apply no
 * time zone. Only the way from a timestamp cuts the result to the years 1 to 9999.
 */
#include "ui/TimeUtils.h"

#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono;

// Milliseconds from the epoch to 0001-01-01 and to the end of 9999-12-31.
const long long MIN_MS = duration_cast<milliseconds>(sys_days{year{1} / January / 1}.time_since_epoch()).count();
const long long MAX_MS =
    duration_cast<milliseconds>(sys_days{year{10000} / January / 1}.time_since_epoch()).count() - 1;

std::string TwoDigits(int v) {
    return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v);
}

} // namespace

Engine::DateTime TimeUtils::ConvertFromUnixTimestamp(double timestamp) {
    double ms = std::isnan(timestamp) ? 0.0 : std::round(timestamp * 1000.0);
    // Compared as doubles before the cast, because casting a value outside long long's range is
    // undefined; infinities end at the bounds too.
    long long total = ms <= static_cast<double>(MIN_MS)   ? MIN_MS
                      : ms >= static_cast<double>(MAX_MS) ? MAX_MS
                                                          : static_cast<long long>(ms);
    const sys_time<milliseconds> t{milliseconds{total}};
    // Floor, not truncation, keeps the time of day non-negative before 1970: -0.5 s is -500 ms,
    // which gives day -1 and 23:59:59.500.
    const sys_days days = floor<std::chrono::days>(t);
    const year_month_day ymd{days};
    const hh_mm_ss<milliseconds> hms{t - days};
    Engine::DateTime d;
    d.year = static_cast<int>(ymd.year());
    d.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    d.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    d.hour = static_cast<int>(hms.hours().count());
    d.minute = static_cast<int>(hms.minutes().count());
    d.second = static_cast<int>(hms.seconds().count());
    d.millisecond = static_cast<int>(hms.subseconds().count());
    return d;
}

double TimeUtils::ConvertToUnixTimestamp(const Engine::DateTime& date) {
    // The month must be 1 to 12. A day past the month's end runs on: 30 February 2023 counts as 2
    // March.
    const sys_days days{year{date.year} / month{static_cast<unsigned>(date.month)} /
                        day{static_cast<unsigned>(date.day)}};
    const long long ms = duration_cast<milliseconds>(days.time_since_epoch()).count() +
                         ((date.hour * 60LL + date.minute) * 60LL + date.second) * 1000LL + date.millisecond;
    // 1500 ms gives 1 and -500 ms gives -1.
    return std::floor(static_cast<double>(ms) / 1000.0);
}

std::string TimeUtils::ReFormatDateString(const Engine::DateTime& date) {
    return TwoDigits(date.month) + "/" + TwoDigits(date.day) + "/" + std::to_string(date.year);
}

std::string TimeUtils::ReFormatDateString1(const Engine::DateTime& date) {
    return std::to_string(date.year) + "-" + TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

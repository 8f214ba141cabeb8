#pragma once

// Dates for the screens: Unix timestamps (seconds since 1970-01-01 00:00 UTC) to and
// from dates, and the two short date texts.

#include <string>

#include "platform/engine/DateTime.h"

struct TimeUtils {
    // The date timestamp seconds after the epoch, to the nearest millisecond; dates
    // before 0001-01-01 or after 9999-12-31 stop there, and NaN reads as the epoch.
    static Engine::DateTime ConvertFromUnixTimestamp(double timestamp);
    // Whole seconds (rounded down) from the epoch to the date taken as UTC.
    static double ConvertToUnixTimestamp(const Engine::DateTime& date);
    // "MM/dd/yyyy" and "yyyy-MM-dd", the year written as it is.
    static std::string ReFormatDateString(const Engine::DateTime& date);
    static std::string ReFormatDateString1(const Engine::DateTime& date);
};

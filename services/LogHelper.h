#pragma once

// The fix-log records of the analytics logger (table "fixlog_02").

#include <string>

class LogHelper {
public:
    static constexpr const char* FIX_LOG_TABLE = "fixlog_02";
    static constexpr std::size_t MAX_VALUE_LENGTH = 2048;
    inline static bool EnableAppsflyerLog = false;

    // value is cut to 2048 characters; never throws.
    static void LogFixLogOnBigQuery(const std::string& event, const std::string& key, const std::string& value);
};

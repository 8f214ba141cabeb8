#pragma once

// Where networking's diagnostic rows go: the analytics layer sits above this one and
// installs these at start-up. Until then (tests, tools) nothing is written.

#include <functional>
#include <string>

struct NetLogHooks {
    // A fixed log row: event, key, value.
    static inline std::function<void(const std::string& event, const std::string& key, const std::string& value)>
        LogFixLog;
    // A row of the default analytics set, written later, without common parameters.
    static inline std::function<void(const std::string& table, const std::string& jsonData)> LogDelay;

    static void FixLog(const std::string& event, const std::string& key, const std::string& value) {
        if (LogFixLog)
            LogFixLog(event, key, value);
    }
    static void Delay(const std::string& table, const std::string& jsonData) {
        if (LogDelay)
            LogDelay(table, jsonData);
    }
};

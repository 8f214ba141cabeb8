#pragma once

// The fix-log records of the analytics logger (table "fixlog_02").

#include <cstdint>
#include <string>
#include <vector>

#include "services/ads/IntegrationType.h"

class LogHelper {
public:
    static constexpr const char* FIX_LOG_TABLE = "fixlog_02";
    static constexpr std::size_t MAX_VALUE_LENGTH = 2048;
    inline static bool EnableAppsflyerLog = false;

    // value is cut to 2048 characters; never throws.
    static void LogFixLogOnBigQuery(const std::string& event, const std::string& key, const std::string& value);

    // One attribution event mapping keys[i] to values[i]; ignored without a name or
    // when the lists differ in length.
    static void LogAppsflyerEvent(const std::string& eventName, const std::vector<std::string>& keys,
                                  const std::vector<std::string>& values);
    // An attribution ad-revenue record for the mediation network the adapter names
    // (nothing for an empty or unknown adapter); revenue = valueMicros / 1,000,000.
    static void LogAppsFlyerAdRevenue(const std::string& adapter, std::int64_t valueMicros, const std::string& currency,
                                      Velmo::Ads::Base::IntegrationType integration);
};

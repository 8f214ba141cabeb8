#pragma once

// The break study's client of its break server: one upload of a break that left a good
// table. The server's base address is a setting; nothing is retried.

#include <cstdint>
#include <functional>
#include <string>

#include "ai/OpenTableScoreUploadData.h"

class OpenTableScoreHttpHelper {
public:
    using OpenTableScoreUploadData = ::OpenTableScoreUploadData;

    static inline std::string BreakServerUrl = "http://127.0.0.1:8081";

    // POSTs the break as JSON to "uploadControlData"; resultCallback (when set) gets
    // (success, response or error text).
    static void UploadScoreRecord(int i, int x, int y, int phi, int cuex, int cuey, int deviation, std::int64_t rand,
                                  int count, int scorep1, int scorew1, int scorep2, int scorew2,
                                  const std::string& order,
                                  std::function<void(bool, const std::string&)> resultCallback);
    static std::string ToJson(const OpenTableScoreUploadData& data);
};

#pragma once

// The PubMatic OpenWrap SDK as a recording stand-in: only the clearing of a banner
// unit's local extras is used.

#include <string>
#include <vector>

#include "platform/sdk/CallLog.h"

namespace Sdk {

class OpenWrapSdk {
public:
    static void ClearBannerLocalExtras(const std::string& unit) { Log().Record("ClearBannerLocalExtras:" + unit); }

    static std::vector<std::string> Calls() { return Log().Calls(); }
    static void Reset() { Log().Clear(); }

private:
    static CallLog& Log() {
        static auto* log = new CallLog();
        return *log;
    }
};

} // namespace Sdk

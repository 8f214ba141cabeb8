#pragma once

// The consent settings of two mediation adapters as a recording stand-in: the
// consent metadata of the engine maker's ad network ("gdpr.consent",
// "privacy.consent"), and DT Exchange's CCPA string, GDPR consent and GDPR consent
// string. Calls are recorded as "Name:arg,arg". Any thread.

#include <string>
#include <vector>

#include "platform/sdk/CallLog.h"

namespace Sdk {

class AdapterConsentSdk {
public:
    static void SetEngineAdsConsentMetaData(const std::string& key, bool value) {
        Log().Record("EngineAdsMetaData:" + key + "," + (value ? "true" : "false"));
    }
    static void SetDTExchangeCCPAString(const std::string& value) { Log().Record("DTExchangeCCPAString:" + value); }
    static void SetDTExchangeGdprConsent(bool consent) {
        Log().Record(std::string("DTExchangeGdprConsent:") + (consent ? "true" : "false"));
    }
    static void SetDTExchangeGdprConsentString(const std::string& value) {
        Log().Record("DTExchangeGdprConsentString:" + value);
    }

    static std::vector<std::string> Calls() { return Log().Calls(); }
    static void Reset() { Log().Clear(); }

private:
    static CallLog& Log() {
        static auto* log = new CallLog();
        return *log;
    }
};

} // namespace Sdk

#pragma once

// The user messaging platform's consent flow: a consent-information update (not
// tagged as under the age of consent), the form when required, then done(success).
// done runs where the platform calls back (any thread); callers move to the main
// thread themselves.

#include <functional>

class UMPUtils {
public:
    static void UmpLaunch(std::function<void(bool)> done);
    static bool GetPrivacyOptionsRequirementStatus();
    static void UmpReset();
};

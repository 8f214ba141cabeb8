#pragma once

// The Usercentrics flow: initialise the SDK (it needs its scene object
// "Usercentrics"), show the first-layer banner when the location asks for it, hand
// the consents on, and time the launch. The SDK answers on its own thread; the
// consent callback runs there.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/UsercentricsServiceConsent.h"

class UserCentricsHelper {
public:
    using Consents = std::vector<Sdk::UsercentricsServiceConsent>;

    static void LaunchAsync(std::function<void(const Consents&)> onConsentChanged,
                            std::function<void(const std::string&)> onInitializeError);
    static void ShowBanner() { ShowFirstBanner(); }
    static void ShowFirstBanner();
    static Consents GetConsents();
    static bool GetBannerRequiredAtLocation() { return _bannerRequiredAtLocation.load(); }
    static void Reset();
    static std::int64_t GetLaunchCostMilliseconds() { return _launchCostTime.load() / 10000; }
    static void ApplyConsent(const Consents& consents);

    // Back to the state at start-up (tests).
    static void Clear();

private:
    inline static std::atomic<bool> _bannerRequiredAtLocation{false};
    // In units of 100 ns.
    inline static std::atomic<std::int64_t> _launchCostTime{0};
};

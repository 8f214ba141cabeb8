#pragma once

// The mobile ads SDK (AdMob) as a scriptable stand-in: start-up, the request
// configuration, the ad inspector, the loads of full-screen ads and the making of
// banner views. Calls are recorded by name in order. Initialisation answers at once
// unless `holdInitialize`; every load waits until the test answers it (AnswerLoad,
// FailLoad), from any thread, as the SDK would from its own.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AdError.h"
#include "platform/sdk/AdRequest.h"
#include "platform/sdk/AdRequestConfiguration.h"
#include "platform/sdk/AdResponseInfo.h"
#include "platform/sdk/AdSize.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/FullScreenAd.h"

namespace Sdk {

class MobileAdsSdk {
public:
    // ad is null on a failure; error is none when the SDK gives no error object.
    using LoadDone = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

    struct LoadRecord {
        FullScreenAd::Format format;
        std::string unitId;
        AdRequest request;
        bool answered = false;
    };

    static void SetiOSAppPauseOnBackground(bool pause);
    static void Initialize(std::function<void()> onComplete);
    static void SetRequestConfiguration(const AdRequestConfiguration& configuration);
    static void OpenAdInspector();
    static void LoadRewardedAd(const std::string& unitId, const AdRequest& request, LoadDone done);
    static void LoadInterstitialAd(const std::string& unitId, const AdRequest& request, LoadDone done);
    static std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, int position);

    // The test side.
    static std::vector<std::string> Calls();
    static std::vector<LoadRecord> Loads();
    // Fills load i with a new ad and answers it; null when i is no unanswered load.
    static std::shared_ptr<FullScreenAd> AnswerLoad(std::size_t i, AdResponseInfo info);
    static bool FailLoad(std::size_t i, std::optional<AdError> error);
    // Answers a held initialisation.
    static void CompleteInitialize();
    static std::optional<AdRequestConfiguration> Configuration();
    static std::vector<std::shared_ptr<BannerView>> Banners();
    static void Reset();

    inline static bool holdInitialize = false;
    // The platform's secure setting "android_id"; none: reading it fails.
    inline static std::optional<std::string> androidId = std::string("a1b2c3d4e5f60718");
};

} // namespace Sdk

// What the MAX mediation SDK reports about an ad, as the MAX back end takes it: the
// input's first line is the unit, the second the network name, the third the ad
// format and revenue precision ("format|precision"), the fourth the revenue and error
// code (two numbers), the fifth the waterfall's responses (one character each: 'l'
// loaded, 'b' loaded by bidding, 'f' failed, else not attempted), and the rest the
// events to raise ('L' loaded, 'F' load failed, 'P' revenue paid, 'N' paid without
// ad information, 'D' display failed, 'H' hidden, 'R' reward, 'r' a bulk request,
// 'u' a request of the unit, 'B' a banner request, 'f' a frame; each on the kind of
// the next digit 0-2). A crash or a sanitizer report is a finding.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/FirebaseAnalyticsSdk.h"
#include "platform/sdk/MaxSdk.h"
#include "services/ads/MaxAdsManager.h"
#include "tests/fuzz/LuaEntries.h"

namespace {

using VelmoMax::MaxAdsManager;

Sdk::MaxAdEvents& Kind(char digit) {
    switch (static_cast<unsigned char>(digit) % 3) {
    case 0:
        return Sdk::MaxSdk::Rewarded();
    case 1:
        return Sdk::MaxSdk::Interstitial();
    default:
        return Sdk::MaxSdk::Banner();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::Debug::Capture quiet;
    Engine::Runtime::Reset();
    Sdk::MaxSdk::Reset();
    Sdk::FirebaseAnalyticsSdk::Reset();
    const auto lines = FuzzLua::Lines(std::string(reinterpret_cast<const char*>(data), size), 6);
    const std::string& unit = lines[0];

    Sdk::MaxAdInfo info;
    info.AdUnitIdentifier = unit;
    info.NetworkName = lines[1];
    const auto bar = lines[2].find('|');
    info.AdFormat = lines[2].substr(0, bar);
    info.RevenuePrecision = bar == std::string::npos ? "" : lines[2].substr(bar + 1);
    std::istringstream numbers(lines[3]);
    int code = 0;
    numbers >> info.Revenue >> code;
    Sdk::MaxWaterfallInfo waterfall{lines[1], code, {}};
    for (char c : lines[4]) {
        using LS = Sdk::MaxWaterfallInfo::LoadState;
        const LS state = c == 'l' || c == 'b' ? LS::AdLoaded : (c == 'f' ? LS::FailedToLoad : LS::AdLoadNotAttempted);
        waterfall.NetworkResponses.push_back({state, c == 'b', lines[1]});
    }
    if (!lines[4].empty())
        info.WaterfallInfo = waterfall;
    const Sdk::MaxErrorInfo error{code, lines[1]};

    MaxAdsManager* ads = MaxAdsManager::Instance();
    ads->enabledAdImpressionRevenueLog = true;
    ads->SetAutoLoadConfig(Velmo::Ads::Base::AdsMode::REWARDED_VIDEO | Velmo::Ads::Base::AdsMode::INTERSTITIAL, 1, 1,
                           true);
    ads->InitAds("k", {unit, "floor"}, {"floor", unit}, {unit}, true, Velmo::Ads::Base::AdsMode::NONE);
    Sdk::MaxSdk::RaiseSdkInitialized();
    Engine::Runtime::RunFrame(0.02f);

    const std::string& events = lines[5];
    for (std::size_t i = 0; i < events.size(); ++i) {
        Sdk::MaxAdEvents& kind = Kind(i + 1 < events.size() ? events[i + 1] : '0');
        switch (events[i]) {
        case 'L':
            kind.RaiseLoaded(unit, info);
            break;
        case 'F':
            kind.RaiseLoadFailed(unit, error);
            break;
        case 'P':
            kind.RaiseRevenuePaid(unit, &info);
            break;
        case 'N':
            kind.RaiseRevenuePaid(unit, nullptr);
            break;
        case 'D':
            kind.RaiseDisplayFailed(unit, error, info);
            break;
        case 'H':
            kind.RaiseHidden(unit, info);
            break;
        case 'R':
            kind.RaiseReceivedReward(unit, {info.AdFormat, code}, info);
            break;
        case 'r':
            ads->RequestAdReward();
            ads->RequestInterstitialAd();
            break;
        case 'u':
            ads->RequestAdReward(unit);
            ads->RequestInterstitialAd(unit);
            break;
        case 'B':
            ads->RequestBannerAd(static_cast<Velmo::Ads::Base::AdPosition>(code % 8));
            break;
        case 'f':
            Engine::Runtime::RunFrame(0.02f);
            break;
        default:
            break;
        }
    }
    Engine::Runtime::RunFrame(0.02f);
    ads->CheckIsExcludeAdapter(info.NetworkName, info.WaterfallInfo);
    Engine::Runtime::Reset();
    return 0;
}

/*
 * Keeps one hook per key and runs the Amazon bid and the MAX load in sequence. Init stores the ids
 * that the later steps read. A request then starts a bid, and whether it succeeds or fails, the
 * matching BidDone method attaches the answer to the MAX unit and moves on to MAX. LoadAd and the
 * MAX calls run without _mutex, because the answer methods take it again and it is not recursive.
 */
#include "services/ads/CustomMaxAdRequest.h"

#include "platform/sdk/AmazonAdsSdk.h"
#include "platform/sdk/MaxSdk.h"

namespace {
std::mutex& InstancesMutex() {
    // Allocated once and never freed, so an SDK thread still running at process exit cannot meet a
    // destroyed mutex; the map below is kept the same way.
    static auto* m = new std::mutex();
    return *m;
}
std::map<std::string, std::shared_ptr<CustomMaxAdRequest>>& Instances() {
    static auto* map = new std::map<std::string, std::shared_ptr<CustomMaxAdRequest>>();
    return *map;
}
} // namespace

std::shared_ptr<CustomMaxAdRequest> CustomMaxAdRequest::GetInstance(const std::string& key) {
    std::lock_guard lock(InstancesMutex());
    // The first lookup of a key inserts a null slot, which is filled under the same lock, so two
    // threads asking for one key get the same instance.
    auto& slot = Instances()[key];
    if (!slot)
        slot = std::make_shared<CustomMaxAdRequest>(key);
    return slot;
}

void CustomMaxAdRequest::ResetInstances() {
    std::lock_guard lock(InstancesMutex());
    Instances().clear();
}

void CustomMaxAdRequest::Init(const std::string& appKey, const std::string& interstitialSlotId,
                              const std::string& bannerSlotId, const std::string& bannerGroupName,
                              const std::string& maxintAdid, const std::string& maxbaAdId, bool isTest) {
    {
        std::lock_guard lock(_mutex);
        _amazonApiKey = appKey;
        _amazonInterstitialId = interstitialSlotId;
        _amazonBannerId = bannerSlotId;
        _slotGroupName = bannerGroupName;
        _maxInterstitialAdId = maxintAdid;
        _maxBannerAdId = maxbaAdId;
    }
    Sdk::AmazonAdsSdk::Initialize(appKey);
    Sdk::AmazonAdsSdk::SetTestMode(isTest);
    Sdk::AmazonAdsSdk::EnableLogging(isTest);
    Sdk::AmazonAdsSdk::UseGeoLocation(true);
    // An empty group name registers no slot group; otherwise the group holds the single 320x50
    // banner slot.
    if (!bannerGroupName.empty())
        Sdk::AmazonAdsSdk::AddSlotGroup(bannerGroupName, {{320, 50, bannerSlotId}});
}

std::any CustomMaxAdRequest::RequestCustomInterstitialAd() {
    std::shared_ptr<Sdk::AmazonAdRequest> request;
    {
        std::lock_guard lock(_mutex);
        // loadTimes counts started bids: at 0 and 1 a bid may start, at 2 it is refused. Test,
        // increment and storing the request share one lock, so two callers cannot both pass.
        if (loadTimes > 1 || interstitialAdRequest)
            return {};
        ++loadTimes;
        request = Sdk::AmazonAdsSdk::NewRequest(Sdk::AmazonAdRequest::Kind::Interstitial, _amazonInterstitialId);
        interstitialAdRequest = request;
    }
    request->SetNetwork(Sdk::AmazonAdRequest::Network::Max);
    // The request holds its callbacks: they hold this hook weakly, never the request.
    std::weak_ptr<CustomMaxAdRequest> self = weak_from_this();
    // Both callbacks are set before LoadAd, so that an answer finds its handler. weak_from_this
    // needs an instance owned by a shared_ptr, as GetInstance makes it; otherwise the weak pointer
    // is empty and answers are dropped.
    request->onSuccess = [self](const Sdk::AmazonAdResponse& response) {
        if (auto s = self.lock())
            s->InterstitialBidDone("amazon_ad_response", response);
    };
    request->onFailure = [self](const Sdk::AmazonAdError& error) {
        if (auto s = self.lock())
            s->InterstitialBidDone("amazon_ad_error", error);
    };
    request->LoadAd();
    return request;
}

void CustomMaxAdRequest::InterstitialBidDone(const char* key, std::any answer) {
    std::string unit;
    {
        std::lock_guard lock(_mutex);
        unit = _maxInterstitialAdId;
    }
    // The parameter goes in before the load, so that this load carries the bid.
    Sdk::MaxSdk::SetInterstitialLocalExtraParameter(unit, key, std::move(answer));
    Sdk::MaxSdk::LoadInterstitial(unit);
    std::lock_guard lock(_mutex);
    // Dropped last: until here a further interstitial request counts as pending and returns empty.
    interstitialAdRequest = nullptr;
}

std::any CustomMaxAdRequest::RequestCustomBannerAd(AdPosition) {
    std::shared_ptr<Sdk::AmazonAdRequest> request, earlier;
    {
        std::lock_guard lock(_mutex);
        // The swap happens under the lock, the teardown of the earlier request after it.
        earlier = bannerAdRequest;
        request = Sdk::AmazonAdsSdk::NewRequest(Sdk::AmazonAdRequest::Kind::Banner, _amazonBannerId, 320, 50);
        bannerAdRequest = request;
    }
    if (earlier)
        earlier->DestroyFetchManager();
    request->SetNetwork(Sdk::AmazonAdRequest::Network::Max);
    std::weak_ptr<CustomMaxAdRequest> self = weak_from_this();
    request->onFailure = [self](const Sdk::AmazonAdError& error) {
        if (auto s = self.lock())
            s->BannerBidDone("amazon_ad_error", error);
    };
    request->onSuccess = [self](const Sdk::AmazonAdResponse& response) {
        if (auto s = self.lock())
            s->BannerBidDone("amazon_ad_response", response);
    };
    request->LoadAd();
    return request;
}

void CustomMaxAdRequest::BannerBidDone(const char* key, std::any answer) {
    // maxBannerAdId() locks _mutex itself, so no caller of this method may hold it.
    Sdk::MaxSdk::SetBannerLocalExtraParameter(maxBannerAdId(), key, std::move(answer));
    CreateMaxBannerAd();
}

void CustomMaxAdRequest::CreateMaxBannerAd() {
    Sdk::MaxSdk::CreateBanner(maxBannerAdId(), Sdk::MaxSdk::BannerPosition::BottomCenter);
}

void CustomMaxAdRequest::SetAutoRefreshAdBanner(bool autoRefresh) {
    if (autoRefresh)
        Sdk::MaxSdk::StartBannerAutoRefresh(maxBannerAdId());
    else
        Sdk::MaxSdk::StopBannerAutoRefresh(maxBannerAdId());
}

int CustomMaxAdRequest::LoadTimes() const {
    std::lock_guard lock(_mutex);
    return loadTimes;
}
bool CustomMaxAdRequest::InterstitialBidPending() const {
    std::lock_guard lock(_mutex);
    return interstitialAdRequest != nullptr;
}
std::string CustomMaxAdRequest::maxInterstitialAdId() const {
    std::lock_guard lock(_mutex);
    return _maxInterstitialAdId;
}
std::string CustomMaxAdRequest::maxBannerAdId() const {
    std::lock_guard lock(_mutex);
    return _maxBannerAdId;
}

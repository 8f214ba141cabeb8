/*
 * Shortens ad network names with one shared, mutex-guarded list, and implements the facade that
 * passes banner, rewarded and interstitial calls to the manager bound for that kind. BindManager
 * fills the unit table used for forwarding and also a list without repeats, which ClearAll walks.
 * When a unit has no manager to call, a forwarded call does nothing or returns false.
 */
#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/sdk/AdapterMetadata.h"
#include "services/ads/AdMediationNames.h"
#include "services/ads/VelmoAdsManager.h"

namespace Velmo::Ads::Base {

namespace {
std::string Lower(std::string s) {
    // tolower is defined only for unsigned char values and EOF, so the parameter type keeps
    // negative chars away from it.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
// The order matters, because Simplify returns the first entry that a name contains:
// "admob_facebook" becomes "admob". Entries are compared with a lowered name, so the SDK's
// constant is lowered here as well.
std::vector<std::string> BuiltInNames() {
    return {"ad4game",
            "aps",
            "reklamup",
            "admanager",
            "admob",
            "facebook",
            Lower(Sdk::AdapterMetadata::ENGINE_AD_NETWORK),
            "applovin",
            "chartboost",
            "fyber",
            "inmobi",
            "mintegral",
            "ironsource"};
}
} // namespace

std::mutex& AdMediationNames::Lock() {
    // Never deleted, so the mutex stays usable for threads that still call in while static objects
    // are being destroyed; the name list below is kept the same way.
    static auto* m = new std::mutex();
    return *m;
}

// The reference is to the shared list itself, so callers hold Lock() for as long as they use it.
std::vector<std::string>& AdMediationNames::Names() {
    static auto* names = new std::vector<std::string>(BuiltInNames());
    return *names;
}

void AdMediationNames::Insert(const std::string& mediationName, int index) {
    std::lock_guard lock(Lock());
    auto& names = Names();
    // With 13 names, an index of 50 becomes 13 and appends, and -4 becomes 0 and puts the name in
    // front.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(names.size())));
    names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), mediationName);
}

std::string AdMediationNames::Simplify(const std::string& name) {
    const std::string lower = Lower(name);
    std::lock_guard lock(Lock());
    for (const auto& entry : Names())
        if (lower.find(entry) != std::string::npos)
            return entry;
    return lower;
}

// Returns a copy, which the caller can read without the lock.
std::vector<std::string> AdMediationNames::List() {
    std::lock_guard lock(Lock());
    return Names();
}

void AdMediationNames::Reset() {
    std::lock_guard lock(Lock());
    Names() = BuiltInNames();
}

// The facade.

namespace {
std::unique_ptr<VelmoAdsManager>& Live() {
    static std::unique_ptr<VelmoAdsManager> facade;
    return facade;
}
} // namespace

VelmoAdsManager& VelmoAdsManager::Instance() {
    if (!Live())
        Live() = std::make_unique<VelmoAdsManager>();
    return *Live();
}

// Drops the facade together with its bindings; the next Instance call builds an empty one.
// References taken earlier must not be used after this.
void VelmoAdsManager::Reset() {
    Live().reset();
}

// An engine object can be destroyed while it is still bound, so its id is looked up before the raw
// pointer is given out. A manager that is no engine object has id 0 and skips this check; its
// owner must keep it alive while it is bound.
IVelmoAdsManager* VelmoAdsManager::Bound::Live() const {
    if (objectId && !Engine::Object::FindByInstanceID(objectId))
        return nullptr;
    return manager;
}

void VelmoAdsManager::BindManager(IVelmoAdsManager* managerBase, BindUnit bindUnit) {
    const int unit = static_cast<int>(bindUnit);
    // The facade bound to itself would forward every call to itself without end.
    if (unit < 0 || unit >= static_cast<int>(_managers.size()) || managerBase == this)
        return;
    Bound bound{managerBase, 0};
    if (auto* object = dynamic_cast<Engine::Object*>(managerBase))
        bound.objectId = object->GetInstanceID();
    // A null manager empties the unit's slot. The list used by ClearAll is not shortened, so a
    // manager that lost its slot is still cleared there.
    _managers[static_cast<std::size_t>(unit)] = bound;
    if (!managerBase)
        return;
    // The id is compared along with the pointer, because a new object may sit at the address of a
    // destroyed one and then needs its own entry. A manager bound to several units is listed once.
    const bool listed = std::any_of(_managersList.begin(), _managersList.end(), [&](const Bound& b) {
        return b.manager == managerBase && b.objectId == bound.objectId;
    });
    if (!listed)
        _managersList.push_back(bound);
}

IVelmoAdsManager* VelmoAdsManager::GetManager(BindUnit bindUnit) {
    const int unit = static_cast<int>(bindUnit);
    // A cast can give the enum a value outside the three units.
    if (unit < 0 || unit > 2)
        return nullptr;
    return Instance().Get(bindUnit);
}

// The manager is looked up on each call, so a new binding takes effect at once.
#define VORU_ADS_FORWARD(unit, call)                                                                                   \
    if (auto* m = Get(BindUnit::unit))                                                                                 \
        m->call;
// Declares m and returns, so it has to be the whole body of the function that uses it.
#define VORU_ADS_FORWARD_BOOL(unit, call)                                                                              \
    auto* m = Get(BindUnit::unit);                                                                                     \
    return m ? m->call : false;

void VelmoAdsManager::SetBannerSize(int x, int y) {
    VORU_ADS_FORWARD(BANNER, SetBannerSize(x, y))
}
void VelmoAdsManager::SetBannerPosition(int x, int y) {
    VORU_ADS_FORWARD(BANNER, SetBannerPosition(x, y))
}
bool VelmoAdsManager::RequestBannerAd(AdPosition position) {
    VORU_ADS_FORWARD_BOOL(BANNER, RequestBannerAd(position))
}
bool VelmoAdsManager::IsBannerAdLoaded() {
    VORU_ADS_FORWARD_BOOL(BANNER, IsBannerAdLoaded())
}
void VelmoAdsManager::ReleaseBannerAd() {
    VORU_ADS_FORWARD(BANNER, ReleaseBannerAd())
}
void VelmoAdsManager::HideBanner() {
    VORU_ADS_FORWARD(BANNER, HideBanner())
}
void VelmoAdsManager::ShowBanner() {
    VORU_ADS_FORWARD(BANNER, ShowBanner())
}

void VelmoAdsManager::ClearRewardedAdUnits() {
    VORU_ADS_FORWARD(REWARDED_VIDEO, ClearRewardedAdUnits())
}
void VelmoAdsManager::ClearRewardedAds() {
    VORU_ADS_FORWARD(REWARDED_VIDEO, ClearRewardedAds())
}
bool VelmoAdsManager::RequestAdReward() {
    VORU_ADS_FORWARD_BOOL(REWARDED_VIDEO, RequestAdReward())
}
bool VelmoAdsManager::RequestAdReward(const std::string& placement) {
    VORU_ADS_FORWARD_BOOL(REWARDED_VIDEO, RequestAdReward(placement))
}
bool VelmoAdsManager::IsAdRewardLoaded() {
    VORU_ADS_FORWARD_BOOL(REWARDED_VIDEO, IsAdRewardLoaded())
}
bool VelmoAdsManager::IsAdRewardLoaded(const std::string& placement) {
    VORU_ADS_FORWARD_BOOL(REWARDED_VIDEO, IsAdRewardLoaded(placement))
}
bool VelmoAdsManager::ShowAdReward() {
    VORU_ADS_FORWARD_BOOL(REWARDED_VIDEO, ShowAdReward())
}
bool VelmoAdsManager::ShowAdReward(const std::string& placement) {
    VORU_ADS_FORWARD_BOOL(REWARDED_VIDEO, ShowAdReward(placement))
}

void VelmoAdsManager::ClearInterstitialAd() {
    VORU_ADS_FORWARD(INTERSTITIAL, ClearInterstitialAd())
}
bool VelmoAdsManager::RequestInterstitialAd() {
    VORU_ADS_FORWARD_BOOL(INTERSTITIAL, RequestInterstitialAd())
}
bool VelmoAdsManager::RequestInterstitialAd(const std::string& placement) {
    VORU_ADS_FORWARD_BOOL(INTERSTITIAL, RequestInterstitialAd(placement))
}
bool VelmoAdsManager::IsInterstitialAdLoaded() {
    VORU_ADS_FORWARD_BOOL(INTERSTITIAL, IsInterstitialAdLoaded())
}
bool VelmoAdsManager::ShowInterstitialAd() {
    VORU_ADS_FORWARD_BOOL(INTERSTITIAL, ShowInterstitialAd())
}

#undef VORU_ADS_FORWARD
#undef VORU_ADS_FORWARD_BOOL

void VelmoAdsManager::ClearAll() {
    // A manager's ClearAll may bind again; walk a copy.
    const std::vector<Bound> managers = _managersList;
    // Live is asked just before each call, so an engine object destroyed by an earlier ClearAll in
    // this loop is skipped.
    for (const auto& bound : managers)
        if (auto* m = bound.Live())
            m->ClearAll();
}

void VelmoAdsManager::SetScreenResolution(int width, int height) {
    // Goes by unit, so a manager bound to two units gets the call twice.
    for (BindUnit unit : {BindUnit::BANNER, BindUnit::REWARDED_VIDEO, BindUnit::INTERSTITIAL})
        if (auto* m = Get(unit))
            m->SetScreenResolution(width, height);
}

} // namespace Velmo::Ads::Base

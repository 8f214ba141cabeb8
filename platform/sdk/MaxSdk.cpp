/*
 * Answers the MAX calls from memory. The SDK-side calls append a text to the call log, and a load
 * or the initialisation raises no event by itself. Outcomes come from the test side: SetReady
 * decides what the readiness queries answer until a show clears it, RaiseSdkInitialized runs the
 * start-up handlers, and the three MaxAdEvents objects carry the ad events. Handlers, readiness,
 * extras and log sit in one process-wide State, so they carry over from test to test until Reset
 * empties them.
 */
#include "platform/sdk/MaxSdk.h"

#include <map>
#include <mutex>
#include <set>

#include "platform/sdk/CallLog.h"

namespace Sdk {

namespace {
// The mutex guards initialized, ready and extras. The three event objects lock themselves, and the
// log is used without this mutex.
struct State {
    std::mutex mutex;
    CallLog log;
    std::vector<std::function<void()>> initialized;
    // Rewarded and interstitial units share this set, so one id used for both kinds would share
    // one readiness flag.
    std::set<std::string> ready;
    // Keyed by unit and parameter key, for interstitials and banners alike; setting the same pair
    // again replaces the value.
    std::map<std::pair<std::string, std::string>, std::any> extras;
    MaxAdEvents rewarded, interstitial, banner;
};
State& Shared() {
    // Never deleted, so threads or static destructors still running at exit find it alive.
    static auto* s = new State();
    return *s;
}
void Record(const std::string& name, const std::string& args = "") {
    // Empty args drop the colon too: SetUserId with an empty id is logged as plain "SetUserId".
    Shared().log.Record(args.empty() ? name : name + ":" + args);
}
const char* Text(bool b) {
    return b ? "true" : "false";
}
std::string Number(float f) {
    std::string s = std::to_string(f);
    // std::to_string writes six decimals, so 320 arrives as "320.000000", is cut to "320." and
    // then loses the point; 12.5 ends as "12.5". The point stops the cut, so the zeros of 320
    // itself survive.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}
bool Ready(const std::string& unit) {
    std::lock_guard lock(Shared().mutex);
    return Shared().ready.count(unit) != 0;
}
void Shown(const std::string& unit) {
    std::lock_guard lock(Shared().mutex);
    Shared().ready.erase(unit);
}
void SetExtra(const std::string& unit, const std::string& key, std::any value) {
    std::lock_guard lock(Shared().mutex);
    Shared().extras[{unit, key}] = std::move(value);
}
} // namespace

void MaxSdk::SetVerboseLogging(bool enabled) {
    Record("SetVerboseLogging", Text(enabled));
}
void MaxSdk::SetHasUserConsent(bool consent) {
    Record("SetHasUserConsent", Text(consent));
}
void MaxSdk::SetDoNotSell(bool doNotSell) {
    Record("SetDoNotSell", Text(doNotSell));
}
void MaxSdk::SetSdkKey(const std::string& key) {
    Record("SetSdkKey", key);
}
void MaxSdk::SetUserId(const std::string& userId) {
    Record("SetUserId", userId);
}
void MaxSdk::AddSdkInitialized(std::function<void()> handler) {
    std::lock_guard lock(Shared().mutex);
    Shared().initialized.push_back(std::move(handler));
}
void MaxSdk::InitializeSdk() {
    // Only recorded: the handlers run when the test calls RaiseSdkInitialized.
    Record("InitializeSdk");
}
void MaxSdk::ShowMediationDebugger() {
    Record("ShowMediationDebugger");
}
void MaxSdk::SetExtraParameter(const std::string& key, const std::string& value) {
    Record("SetExtraParameter", key + "," + value);
}

void MaxSdk::LoadRewardedAd(const std::string& unit) {
    Record("LoadRewardedAd", unit);
}
bool MaxSdk::IsRewardedAdReady(const std::string& unit) {
    return Ready(unit);
}
void MaxSdk::ShowRewardedAd(const std::string& unit) {
    // Readiness is not checked and no displayed event follows; the test raises the events through
    // Rewarded().
    Record("ShowRewardedAd", unit);
    Shown(unit);
}
void MaxSdk::LoadInterstitial(const std::string& unit) {
    Record("LoadInterstitial", unit);
}
bool MaxSdk::IsInterstitialReady(const std::string& unit) {
    return Ready(unit);
}
void MaxSdk::ShowInterstitial(const std::string& unit) {
    Record("ShowInterstitial", unit);
    Shown(unit);
}
void MaxSdk::SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key, std::any value) {
    // The log gets unit and key but not the value, which can be of any type; LocalExtra reads it
    // back.
    Record("SetInterstitialLocalExtraParameter", unit + "," + key);
    SetExtra(unit, key, std::move(value));
}

void MaxSdk::CreateBanner(const std::string& unit, BannerPosition position) {
    // The position is logged as its enum number, so BottomCenter appears as 4.
    Record("CreateBanner", unit + "," + std::to_string(static_cast<int>(position)));
}
void MaxSdk::SetBannerWidth(const std::string& unit, float width) {
    Record("SetBannerWidth", unit + "," + Number(width));
}
void MaxSdk::UpdateBannerPosition(const std::string& unit, float x, float y) {
    Record("UpdateBannerPosition", unit + "," + Number(x) + "," + Number(y));
}
void MaxSdk::StartBannerAutoRefresh(const std::string& unit) {
    Record("StartBannerAutoRefresh", unit);
}
void MaxSdk::StopBannerAutoRefresh(const std::string& unit) {
    Record("StopBannerAutoRefresh", unit);
}
void MaxSdk::ShowBanner(const std::string& unit) {
    Record("ShowBanner", unit);
}
void MaxSdk::HideBanner(const std::string& unit) {
    Record("HideBanner", unit);
}
void MaxSdk::DestroyBanner(const std::string& unit) {
    Record("DestroyBanner", unit);
}
void MaxSdk::SetBannerLocalExtraParameter(const std::string& unit, const std::string& key, std::any value) {
    Record("SetBannerLocalExtraParameter", unit + "," + key);
    SetExtra(unit, key, std::move(value));
}
float MaxSdk::GetAdaptiveBannerHeight(float width) {
    return width >= 728.0f ? 90.0f : 50.0f;
}

MaxAdEvents& MaxSdk::Rewarded() {
    return Shared().rewarded;
}
MaxAdEvents& MaxSdk::Interstitial() {
    return Shared().interstitial;
}
MaxAdEvents& MaxSdk::Banner() {
    return Shared().banner;
}

std::vector<std::string> MaxSdk::Calls() {
    return Shared().log.Calls();
}
void MaxSdk::ClearCalls() {
    Shared().log.Clear();
}
void MaxSdk::RaiseSdkInitialized() {
    // Handlers run on a copy, outside the lock: one that calls AddSdkInitialized or
    // IsRewardedAdReady would otherwise lock the same mutex twice. A handler added meanwhile is
    // first heard at the next raise.
    std::vector<std::function<void()>> handlers;
    {
        std::lock_guard lock(Shared().mutex);
        handlers = Shared().initialized;
    }
    for (const auto& h : handlers)
        if (h)
            h();
}
void MaxSdk::SetReady(const std::string& unit, bool ready) {
    std::lock_guard lock(Shared().mutex);
    if (ready)
        Shared().ready.insert(unit);
    else
        Shared().ready.erase(unit);
}
std::any MaxSdk::LocalExtra(const std::string& unit, const std::string& key) {
    std::lock_guard lock(Shared().mutex);
    // Uses find, as operator[] would insert an empty entry for a pair that was merely asked about.
    auto it = Shared().extras.find({unit, key});
    return it == Shared().extras.end() ? std::any() : it->second;
}
void MaxSdk::Reset() {
    Shared().log.Clear();
    Shared().rewarded.Clear();
    Shared().interstitial.Clear();
    Shared().banner.Clear();
    // Subscriptions are dropped as well, so code under test has to add its handlers again after a
    // reset.
    std::lock_guard lock(Shared().mutex);
    Shared().initialized.clear();
    Shared().ready.clear();
    Shared().extras.clear();
    screenDensity = 2.0f;
}

} // namespace Sdk

#include "platform/sdk/MobileAdsSdk.h"

#include <mutex>

#include "platform/sdk/CallLog.h"

namespace Sdk {

namespace {
struct PendingLoad {
    MobileAdsSdk::LoadRecord record;
    MobileAdsSdk::LoadDone done;
};
struct State {
    std::mutex mutex;
    CallLog log;
    // In call order, across both formats. Settled loads stay in the list, so an index keeps naming
    // the same load until Reset.
    std::vector<PendingLoad> loads;
    std::function<void()> heldInit;
    std::optional<AdRequestConfiguration> configuration;
    std::vector<std::shared_ptr<BannerView>> banners;
};
State& Shared() {
    static auto* s = new State();
    return *s;
}
void Record(const std::string& call) {
    Shared().log.Record(call);
}
void AddLoad(FullScreenAd::Format format, const std::string& unitId, const AdRequest& request,
             MobileAdsSdk::LoadDone done) {
    std::lock_guard lock(Shared().mutex);
    // The last member of the record is its answered flag, false until Take claims the load.
    Shared().loads.push_back({{format, unitId, request, false}, std::move(done)});
}
// Takes load i's answer out, or none when it is no unanswered load.
std::optional<PendingLoad> Take(std::size_t i) {
    std::lock_guard lock(Shared().mutex);
    auto& loads = Shared().loads;
    if (i >= loads.size() || loads[i].record.answered)
        return std::nullopt;
    // Marked under the lock, so of two threads settling the same load one gets the callback and
    // the other gets none.
    loads[i].record.answered = true;
    PendingLoad taken{loads[i].record, std::move(loads[i].done)};
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    loads[i].done = nullptr;
    return taken;
}
} // namespace

void MobileAdsSdk::SetiOSAppPauseOnBackground(bool pause) {
    Record(std::string("SetiOSAppPauseOnBackground:") + (pause ? "true" : "false"));
}

void MobileAdsSdk::Initialize(std::function<void()> onComplete) {
    Record("Initialize");
    if (holdInitialize) {
        std::lock_guard lock(Shared().mutex);
        // One completion is held at a time: a second held Initialize replaces the first, whose
        // callback then never runs.
        Shared().heldInit = std::move(onComplete);
        return;
    }
    // Without the hold, the callback runs on the caller's thread before Initialize returns.
    if (onComplete)
        onComplete();
}

void MobileAdsSdk::CompleteInitialize() {
    std::function<void()> done;
    {
        std::lock_guard lock(Shared().mutex);
        // Taken out before the call, so completing twice runs the callback once.
        done = std::move(Shared().heldInit);
        Shared().heldInit = nullptr;
    }
    if (done)
        done();
}

void MobileAdsSdk::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
    Record("SetRequestConfiguration");
    std::lock_guard lock(Shared().mutex);
    Shared().configuration = configuration;
}

std::optional<AdRequestConfiguration> MobileAdsSdk::Configuration() {
    std::lock_guard lock(Shared().mutex);
    return Shared().configuration;
}

void MobileAdsSdk::OpenAdInspector() {
    Record("OpenAdInspector");
}

void MobileAdsSdk::LoadRewardedAd(const std::string& unitId, const AdRequest& request, LoadDone done) {
    Record("LoadRewardedAd:" + unitId);
    AddLoad(FullScreenAd::Format::Rewarded, unitId, request, std::move(done));
}

void MobileAdsSdk::LoadInterstitialAd(const std::string& unitId, const AdRequest& request, LoadDone done) {
    Record("LoadInterstitialAd:" + unitId);
    AddLoad(FullScreenAd::Format::Interstitial, unitId, request, std::move(done));
}

std::shared_ptr<BannerView> MobileAdsSdk::CreateBannerView(const std::string& unitId, AdSize size, int position) {
    Record("CreateBannerView:" + unitId);
    auto view = std::make_shared<BannerView>(unitId, size, position);
    std::lock_guard lock(Shared().mutex);
    // The list shares ownership with the caller, so a test can inspect a view even after the
    // caller has let go of it.
    Shared().banners.push_back(view);
    return view;
}

std::vector<std::shared_ptr<BannerView>> MobileAdsSdk::Banners() {
    std::lock_guard lock(Shared().mutex);
    return Shared().banners;
}

std::vector<std::string> MobileAdsSdk::Calls() {
    return Shared().log.Calls();
}

std::vector<MobileAdsSdk::LoadRecord> MobileAdsSdk::Loads() {
    std::lock_guard lock(Shared().mutex);
    std::vector<LoadRecord> out;
    for (const auto& l : Shared().loads)
        out.push_back(l.record);
    return out;
}

std::shared_ptr<FullScreenAd> MobileAdsSdk::AnswerLoad(std::size_t i, AdResponseInfo info) {
    auto load = Take(i);
    if (!load)
        return nullptr;
    auto ad = std::make_shared<FullScreenAd>(load->record.format, load->record.unitId, std::move(info));
    // The ad goes both to the callback and back to the test, which raises its events on that same
    // object. It is null when the index is out of range or the load is already settled.
    if (load->done)
        load->done(ad, std::nullopt);
    return ad;
}

bool MobileAdsSdk::FailLoad(std::size_t i, std::optional<AdError> error) {
    auto load = Take(i);
    if (!load)
        return false;
    if (load->done)
        load->done(nullptr, std::move(error));
    // True means the load was settled here, even if it had no callback to tell.
    return true;
}

void MobileAdsSdk::Reset() {
    Shared().log.Clear();
    std::lock_guard lock(Shared().mutex);
    // Unanswered loads and a held initialisation are dropped without calling back, and load
    // indexes start from 0 again.
    Shared().loads.clear();
    Shared().heldInit = nullptr;
    Shared().configuration.reset();
    Shared().banners.clear();
    holdInitialize = false;
    androidId = std::string("a1b2c3d4e5f60718");
}

} // namespace Sdk

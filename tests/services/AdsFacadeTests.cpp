/*
 * Checks that the ad facade passes each kind of call to the manager bound for that kind, and that
 * a manager's callbacks are delivered in order when the next frame runs. A recording back end logs
 * its calls and answers true, so a false from the facade means no back end was reached. One table
 * of boolean operations is run first against an unbound facade and then against a fully bound one.
 * The facade and the list of mediation names are shared static state, which the tests reset around
 * themselves.
 */
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/GameObject.h"
#include "services/ads/VelmoAdsManager.h"
#include "services/ads/VelmoAdsManagerBase.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using namespace Velmo::Ads::Base;

// A back end that answers every query true and records what it was asked.
class RecordingAds : public VelmoAdsManagerBase<RecordingAds> {
public:
    // Kept in call order. Overloads that take a unit id are logged with "(unit)", so a test can
    // tell which of the two was forwarded.
    std::vector<std::string> calls;
    void Init() override { calls.push_back("Init"); }
    void SetBannerSize(int, int) override { calls.push_back("SetBannerSize"); }
    void SetBannerPosition(int, int) override { calls.push_back("SetBannerPosition"); }
    void ClearRewardedAdUnits() override { calls.push_back("ClearRewardedAdUnits"); }
    void ClearRewardedAds() override { calls.push_back("ClearRewardedAds"); }
    bool RequestAdReward() override { return Yes("RequestAdReward"); }
    bool RequestAdReward(const std::string&) override { return Yes("RequestAdReward(unit)"); }
    bool IsAdRewardLoaded() override { return Yes("IsAdRewardLoaded"); }
    bool IsAdRewardLoaded(const std::string&) override { return Yes("IsAdRewardLoaded(unit)"); }
    bool ShowAdReward() override { return Yes("ShowAdReward"); }
    bool ShowAdReward(const std::string&) override { return Yes("ShowAdReward(unit)"); }
    void ClearInterstitialAd() override { calls.push_back("ClearInterstitialAd"); }
    bool RequestInterstitialAd() override { return Yes("RequestInterstitialAd"); }
    bool RequestInterstitialAd(const std::string&) override { return Yes("RequestInterstitialAd(unit)"); }
    bool IsInterstitialAdLoaded() override { return Yes("IsInterstitialAdLoaded"); }
    bool ShowInterstitialAd() override { return Yes("ShowInterstitialAd"); }
    bool RequestBannerAd(AdPosition) override { return Yes("RequestBannerAd"); }
    bool IsBannerAdLoaded() override { return Yes("IsBannerAdLoaded"); }
    void ReleaseBannerAd() override { calls.push_back("ReleaseBannerAd"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void ClearAll() override { calls.push_back("ClearAll"); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

private:
    // Answering true sets a bound manager apart from the facade's own answer, which is false when
    // nothing is bound.
    bool Yes(const char* call) {
        calls.push_back(call);
        return true;
    }
};

// The `facade` reference is taken when the fixture object is constructed, before SetUp runs.
// TearDown drops the facade, so the reference must not be used after that.
class AdsFacade : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AdMediationNames::Reset();
    }
    // The facade goes first, while the engine that its bound managers live in is still up.
    void TearDown() override {
        VelmoAdsManager::Reset();
        EngineTest::TearDown();
    }
    // Gives each back end a game object of its own, so a test can have several at once, which
    // RecordingAds::Instance() would not allow. The returned pointer is good only until that game
    // object is destroyed.
    static RecordingAds* Make(const char* name) {
        return Engine::GameObject::Create(name)->AddComponent<RecordingAds>();
    }
    // Fresh per test: the previous test's TearDown dropped the facade.
    VelmoAdsManager& facade = VelmoAdsManager::Instance();
};

using BoolOp = bool (*)(VelmoAdsManager&);
// Pairs an operation with the name the recording back end logs for it. The lambdas capture
// nothing, so they convert to plain function pointers. Six entries are for rewarded ads, four for
// interstitials and two for banners; the call counts in the routing test are built on these
// numbers and change with the table.
const std::vector<std::pair<BoolOp, const char*>> kBoolOps = {
    {[](VelmoAdsManager& f) { return f.RequestAdReward(); }, "RequestAdReward"},
    {[](VelmoAdsManager& f) { return f.RequestAdReward("u"); }, "RequestAdReward(unit)"},
    {[](VelmoAdsManager& f) { return f.IsAdRewardLoaded(); }, "IsAdRewardLoaded"},
    {[](VelmoAdsManager& f) { return f.IsAdRewardLoaded("u"); }, "IsAdRewardLoaded(unit)"},
    {[](VelmoAdsManager& f) { return f.ShowAdReward(); }, "ShowAdReward"},
    {[](VelmoAdsManager& f) { return f.ShowAdReward("u"); }, "ShowAdReward(unit)"},
    {[](VelmoAdsManager& f) { return f.RequestInterstitialAd(); }, "RequestInterstitialAd"},
    {[](VelmoAdsManager& f) { return f.RequestInterstitialAd("u"); }, "RequestInterstitialAd(unit)"},
    {[](VelmoAdsManager& f) { return f.IsInterstitialAdLoaded(); }, "IsInterstitialAdLoaded"},
    {[](VelmoAdsManager& f) { return f.ShowInterstitialAd(); }, "ShowInterstitialAd"},
    {[](VelmoAdsManager& f) { return f.RequestBannerAd(AdPosition::Bottom); }, "RequestBannerAd"},
    {[](VelmoAdsManager& f) { return f.IsBannerAdLoaded(); }, "IsBannerAdLoaded"},
};

TEST_F(AdsFacade, UnboundOperationsAreFalseOrNothing) {
    for (const auto& [op, name] : kBoolOps)
        EXPECT_FALSE(op(facade)) << name;
    // Operations without a result have nothing to report when unbound; they must simply return.
    facade.ClearAll();
    facade.ShowBanner();
    facade.SetScreenResolution(1, 2);
    EXPECT_EQ(VelmoAdsManager::GetManager(BindUnit::BANNER), nullptr);
    // The facade is no back end of its own: binding it would forward to itself forever.
    for (BindUnit u : {BindUnit::BANNER, BindUnit::INTERSTITIAL, BindUnit::REWARDED_VIDEO})
        facade.BindManager(&facade, u);
    // Still false after the attempt to bind the facade to itself, and the ClearAll that follows
    // returns instead of calling itself without end.
    EXPECT_FALSE(facade.ShowAdReward());
    facade.ClearAll();
    EXPECT_EQ(VelmoAdsManager::GetManager(BindUnit::REWARDED_VIDEO), nullptr);
}

TEST_F(AdsFacade, RoutesEachKindToItsBoundManager) {
    RecordingAds* banner = Make("banner");
    RecordingAds* video = Make("video");
    RecordingAds* inter = Make("inter");
    facade.BindManager(banner, BindUnit::BANNER);
    facade.BindManager(video, BindUnit::REWARDED_VIDEO);
    facade.BindManager(inter, BindUnit::INTERSTITIAL);
    for (const auto& [op, name] : kBoolOps)
        EXPECT_TRUE(op(facade)) << name;
    facade.SetBannerSize(1, 1);
    facade.HideBanner();
    facade.ClearRewardedAds();
    facade.ClearInterstitialAd();
    // The two banner entries of the table come first, in table order, followed by the two direct
    // calls. Comparing the whole list also shows that no rewarded or interstitial call strayed
    // here.
    EXPECT_EQ(banner->calls,
              (std::vector<std::string>{"RequestBannerAd", "IsBannerAdLoaded", "SetBannerSize", "HideBanner"}));
    // Six rewarded operations from the table plus ClearRewardedAds make 7; the interstitial
    // manager gets four plus ClearInterstitialAd, which makes 5.
    EXPECT_EQ(video->calls.size(), 7u);
    EXPECT_EQ(video->calls.back(), "ClearRewardedAds");
    EXPECT_EQ(inter->calls.size(), 5u);
    EXPECT_EQ(inter->calls.back(), "ClearInterstitialAd");
}

TEST_F(AdsFacade, OneManagerForAllUnitsAndRebinding) {
    RecordingAds* first = Make("first");
    for (BindUnit u : {BindUnit::BANNER, BindUnit::INTERSTITIAL, BindUnit::REWARDED_VIDEO})
        facade.BindManager(first, u);
    facade.ClearAll();
    facade.SetScreenResolution(1080, 1920);
    // One manager bound to three units is cleared once, not three times.
    EXPECT_EQ(first->Count("ClearAll"), 1);
    EXPECT_EQ(first->ScreenWidth(), 1080);
    EXPECT_EQ(first->ScreenHeight(), 1920);

    RecordingAds* second = Make("second");
    // Only the rewarded slot moves; `first` keeps banners and interstitials. The next ClearAll
    // therefore reaches both managers, which takes `first` from 1 to 2 and `second` from 0 to 1.
    facade.BindManager(second, BindUnit::REWARDED_VIDEO);
    EXPECT_TRUE(facade.ShowAdReward());
    EXPECT_EQ(second->Count("ShowAdReward"), 1);
    EXPECT_EQ(first->Count("ShowAdReward"), 0);
    facade.ClearAll();
    EXPECT_EQ(first->Count("ClearAll"), 2);
    EXPECT_EQ(second->Count("ClearAll"), 1);

    // Consent set on the facade is its own; nothing is forwarded.
    facade.SetGDPRConsent(false);
    EXPECT_FALSE(facade.GDPRConsent());
    EXPECT_TRUE(first->GDPRConsent());
}

TEST_F(AdsFacade, DestroyedManagerCountsAsUnbound) {
    RecordingAds* gone = Make("gone");
    facade.BindManager(gone, BindUnit::REWARDED_VIDEO);
    // The facade still has a binding to this manager, but must treat it as empty. A live
    // RecordingAds would answer true, so the false below shows that the destroyed one was not
    // asked. `gone` dangles from here on.
    Engine::Object::DestroyImmediate(gone->gameObject());
    Frames(1);
    EXPECT_FALSE(facade.ShowAdReward());
    facade.ClearAll();
    EXPECT_EQ(VelmoAdsManager::GetManager(BindUnit::REWARDED_VIDEO), nullptr);
}

TEST_F(AdsFacade, InstanceIsOneNamedObjectKeptAcrossScenes) {
    RecordingAds* a = RecordingAds::Instance();
    EXPECT_EQ(RecordingAds::Instance(), a);
    // The object that Instance() creates is named after the class.
    EXPECT_EQ(a->gameObject()->name(), "RecordingAds");
    // The lists are rewarded, interstitial and banner units, in that order. InitAds stores its
    // arguments and calls the back end's own Init once. Modes are joined with `|`, and HasMode
    // finds BANNER in the result but not INTERSTITIAL.
    a->InitAds("key", {"r1", "r2"}, {"i1"}, {"b1"}, true, AdsMode::REWARDED_VIDEO | AdsMode::BANNER);
    EXPECT_EQ(a->calls, std::vector<std::string>{"Init"});
    EXPECT_EQ(a->Key, "key");
    EXPECT_EQ(a->AdRewardUnits.size(), 2u);
    EXPECT_TRUE(a->EnableAutoLoad);
    EXPECT_TRUE(HasMode(a->LoadOnInit, AdsMode::BANNER));
    EXPECT_FALSE(HasMode(a->LoadOnInit, AdsMode::INTERSTITIAL));
}

TEST_F(AdsFacade, CallbacksReachScriptsOnTheNextFrameInPostingOrder) {
    RecordingAds* ads = RecordingAds::Instance();
    std::vector<std::string> got;
    // The number of arguments after the event name picks the field, so ("A", "u1") goes to
    // OnCallBackArg1. The lambdas hold references to the local `got`.
    ads->OnCallBackArg1 = [&](const std::string& f, const std::string& u) { got.push_back(f + ":" + u); };
    ads->OnCallBackArg2 = [&](const std::string& f, const std::string&, const std::string& m) {
        got.push_back(f + ":" + m);
    };
    ads->OnCallBackArg4 = [&](const std::string& f, const std::string&, const std::string& m, const std::string& t,
                              double a) { got.push_back(f + ":" + m + ":" + t + ":" + std::to_string(int(a))); };
    ads->OnCallBackArg6 = [&](const std::string& f, const std::string&, const std::string& m, const std::string& v,
                              const std::string& l, const std::string& c,
                              const std::string& p) { got.push_back(f + ":" + m + ":" + v + l + c + p); };
    ads->OnCallBackArg0 = [&](const std::string&) { throw std::runtime_error("script error"); };

    // Joining each thread before the next post fixes the order as A, Boom, B, C, D, although two
    // of them come from other threads. Boom throws when the frame delivers it, and the three
    // events behind it must still arrive.
    std::thread([&] { ads->OnCallback("A", "u1"); }).join();
    ads->OnCallback("Boom");
    std::thread([&] { ads->OnCallback("B", "u", "com.AppLovin.MediationAdapter"); }).join();
    ads->OnCallback("C", "u", "Google AdMob", "coins", 5.0);
    ads->OnCallback("D", "u", "x", "12", "", "USD", "1");
    EXPECT_TRUE(got.empty()); // nothing before the frame's drain
    Frames(1);
    // Network names are shortened on the way: "Google AdMob" arrives as "admob", while "x" matches
    // no listed name and stays. D joins "12", an empty string, "USD" and "1" into "12USD1".
    EXPECT_EQ(got, (std::vector<std::string>{"A:u1", "B:applovin", "C:admob:coins:5", "D:x:12USD1"}));

    // A field cleared between the post and the frame drops the event.
    ads->OnCallback("E", "u");
    ads->ClearAllCallbacks();
    Frames(1);
    EXPECT_EQ(got.size(), 4u);
    // The dropped event has left the queue too; it does not wait for a later callback to be set.
    EXPECT_EQ(ads->PendingCallbacks(), 0u);
}

TEST_F(AdsFacade, PostsAfterTheBackEndIsGoneAreDropped) {
    RecordingAds* ads = RecordingAds::Instance();
    int calls = 0;
    ads->OnCallBackArg1 = [&](const std::string&, const std::string&) { ++calls; };
    ads->OnCallback("A", "u");
    // The event is already queued when its back end goes away. It must be discarded in the frames
    // that follow, and the next Instance() has to build a new object.
    Engine::Object::DestroyImmediate(ads->gameObject());
    Frames(2);
    EXPECT_EQ(calls, 0);
    RecordingAds* fresh = RecordingAds::Instance();
    EXPECT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->calls.empty());
}

TEST(AdsMediationNames, ShortensToTheFirstListedName) {
    // There is no fixture here, so the test resets the shared list itself, and again at the end
    // because it inserts a name.
    AdMediationNames::Reset();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"com.google.ads.mediation.AppLovinMediationAdapter", "applovin"},
        {"Google AdMob", "admob"},
        {"Google Ad Manager", "google ad manager"},
        {"FacebookAdMob", "admob"}, // "admob" comes before "facebook" in the list
        {"APPLOVIN", "applovin"},
    };
    // Matching ignores case and looks for a listed name anywhere in the text; when none is found,
    // the whole text comes back in lower case. Shortening a result a second time must leave it as
    // it is.
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(AdMediationNames::Simplify(in), out) << in;
        EXPECT_EQ(AdMediationNames::Simplify(out), out) << out;
    }
    EXPECT_EQ(AdMediationNames::List().size(), 13u);
    // At index 0 the new name is tried before the others, so "Google Ad Manager", which matched
    // nothing above, now becomes "google".
    RecordingAds::InsertMediationName("google", 0);
    EXPECT_EQ(RecordingAds::GetSimpleMediationName("Google Ad Manager"), "google");
    AdMediationNames::Reset();
}

} // namespace

/*
 * Runs Lua snippets in a script host and checks from C++ what the bound ad, consent and event
 * services did with them. The fixture clears state those services share, adds the three binders
 * and then starts the host, so a test's first script already sees the bindings. Calls go from the
 * script into C++ singletons; events raised on the SDK classes come back as script callbacks,
 * which append to the Lua global `trace`. Those callbacks wait for a frame, so tests run frames
 * before they read the trace.
 */
#include <string>
#include <thread>
#include <vector>

#include "core/Lua/LuaBinderCustom.h"
#include "platform/engine/Object.h"
#include "platform/lua/LuaException.h"
#include "platform/native/UmpTools.h"
#include "platform/sdk/AmazonAdsSdk.h"
#include "platform/sdk/AppsFlyerSdk.h"
#include "platform/sdk/ConsentSdk.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/sdk/MobileAdsSdk.h"
#include "services/EventSDK.h"
#include "services/FirebaseHelper.h"
#include "services/LogHelper.h"
#include "services/PrivacyTermHelper.h"
#include "services/UMPUtils.h"
#include "services/ads/AdsEventHandler.h"
#include "services/ads/CustomMaxAdRequest.h"
#include "services/ads/GoogleAdsManager.h"
#include "services/ads/MaxAdsManager.h"
#include "services/ads/VelmoAdsManager.h"
#include "services/lua/AdsBinding.h"
#include "services/lua/ConsentBinding.h"
#include "services/lua/EventBinding.h"
#include "tests/core/ScriptHostTestSupport.h"

namespace {

using Sdk::MaxSdk;
using VelmoMax::MaxAdsManager;

class ScriptAds : public CoreTest::ScriptHost {
protected:
    // The order matters: the base fixture goes first, the binders are added before StartHost, and
    // `lua` is assigned last. Run, Fails and Flag dereference `lua`, so they are usable only after
    // this has finished.
    void SetUp() override {
        ScriptHost::SetUp();
        MaxSdk::Reset();
        Sdk::MobileAdsSdk::Reset();
        Sdk::AmazonAdsSdk::Reset();
        Sdk::ConsentSdk::Reset();
        CustomMaxAdRequest::ResetInstances();
        Velmo::Ads::Base::VelmoAdsManager::Reset();
        AdsEventHandler::Reset();
        PrivacyTermHelper::Reset();
        MaxAdsManager::ResetBackOffClock();
        LuaBinderCustom::AddBinder(&AdsBinding::Bind);
        LuaBinderCustom::AddBinder(&ConsentBinding::Bind);
        LuaBinderCustom::AddBinder(&EventBinding::Bind);
        Sdk::AppsFlyerSdk::Reset();
        Velmo::SDK::EventSDK::Reset();
        lua = &StartHost();
    }
    void TearDown() override {
        Velmo::SDK::EventSDK::Reset();
        Velmo::SDK::FirebaseHelper::Reset();
        // These switches are static and EventsFromScripts turns one of them off from Lua; without
        // this line the change would carry over into whichever test runs next.
        LogHelper::EnableAppsflyerLog = LogHelper::EnableFirebaseLog = true;
        MaxSdk::Reset();
        PrivacyTermHelper::Reset();
        ScriptHost::TearDown();
    }
    // A script error leaves here as a LuaException and fails the test, so setup scripts need no
    // check of their own.
    void Run(const std::string& code) { lua->DoString(code); }
    // The script's error text, or "" when the code ran.
    std::string Fails(const std::string& code) {
        try {
            lua->DoString(code);
            return "";
        } catch (const Lua::LuaException& e) {
            return e.what();
        }
    }

    // A boolean global (or path); false when it is no boolean.
    bool Flag(const std::string& path) const {
        const Lua::LuaValue v = lua->GetValue(path);
        // GetIf gives a null pointer when the value holds another type, so a missing global and a
        // real `false` look the same to the caller.
        const bool* b = v.GetIf<bool>();
        return b && *b;
    }

    // Not owned: it points at the state StartHost returned.
    Lua::LuaState* lua = nullptr;
};

// `max` and `trace` are Lua globals so that later chunks can use them, whereas `local Base` ends
// with its chunk and later scripts spell out the full path.
TEST_F(ScriptAds, ScriptsConfigureBindAndHearTheMaxBackEnd) {
    Run(R"(
        local Base = Velmo.Ads.Base
        max = VelmoMax.MaxAdsManager.Instance
        max.OnCallBackArg1 = function(f, u) trace = trace .. f .. '(' .. u .. ');' end
        max.OnCallBackArg4 = function(f, u, n, t, a) error('a failing callback') end
        max.OnCallBackArg0 = function(f) trace = trace .. f .. ';' end
        max:SetAutoLoadConfig(Base.AdsMode.REWARDED_VIDEO, 2, 5, true)
        max:InitAds('key', {'r0', 'r1'}, {}, {}, false, Base.AdsMode.REWARDED_VIDEO)
        Base.VelmoAdsManager.Instance:BindManager(max, Base.BindUnit.REWARDED_VIDEO)
    )");
    MaxAdsManager* max = MaxAdsManager::Existing();
    ASSERT_TRUE(max);
    EXPECT_TRUE(max->EnableNofillCheck);
    EXPECT_EQ(max->rewardAdUnitId(), (std::vector<std::string>{"r0", "r1"}));
    // Raising from a second thread checks that script callbacks still run with the frames. The
    // join makes sure the event has been raised before Frames starts; both rewarded units then
    // begin loading, in list order.
    std::thread([] { MaxSdk::RaiseSdkInitialized(); }).join();
    Frames(2);
    EXPECT_EQ(Trace(), "OnRewardedAdStartLoad(r0);OnRewardedAdStartLoad(r1);");
    EXPECT_EQ(Flag("max.IsInitialized"), true);
    // Scripts can read this property, but assigning to it raises an error.
    EXPECT_NE(Fails("max.IsInitialized = false"), "");

    // A failing script callback does not stop the ones after it.
    Run("trace = '' max:InitAds('key', {'r0'}, {'i'}, {}, false, 0)");
    // The load event is raised first and reaches the callback that calls error(); the hidden event
    // must still arrive after it. The mode of 0 in the InitAds call above asks for no load at
    // start, so no start-load entries join the trace.
    std::thread([] {
        MaxSdk::Rewarded().RaiseLoaded("r0", Sdk::MaxAdInfo{});
        MaxSdk::Interstitial().RaiseHidden("i", Sdk::MaxAdInfo{});
    }).join();
    Frames(1);
    EXPECT_EQ(Trace(), "HandleInterstitialClosed;");

    // Routed through the facade; an unbound kind answers false.
    MaxSdk::SetReady("r0", true);
    Run(R"(
        local f = Velmo.Ads.Base.VelmoAdsManager.Instance
        loaded, banner = f:IsAdRewardLoaded('r0'), f:RequestBannerAd(Velmo.Ads.Base.AdPosition.Center)
        same = Velmo.Ads.Base.VelmoAdsManager.GetManager(Velmo.Ads.Base.BindUnit.REWARDED_VIDEO) == max
        name = VelmoMax.MaxAdsManager.GetSimpleMediationName('Google AdMob')
    )");
    EXPECT_EQ(Flag("loaded"), true);
    // Flag would also answer false for nil, so the type is checked first to prove that the facade
    // really returned a boolean.
    EXPECT_TRUE(lua->GetValue("banner").Holds<bool>());
    EXPECT_EQ(Flag("banner"), false);
    EXPECT_EQ(Flag("same"), true);
    EXPECT_EQ(lua->GetValue("name").AsText(), "admob");
}

TEST_F(ScriptAds, ListsAreLiveAndOnlySharedHandlesAndHooksAreTaken) {
    Run(R"(
        max = VelmoMax.MaxAdsManager.Instance
        max.ExcludeDuplicateAdapters:Add('pangle')
        max.ExcludeInstanceNames[1] = 'all'
        max.EventHandle = AdsEventHandler.Instance
        handleBack = max.EventHandle == AdsEventHandler.Instance
        hook = CustomMaxAdRequest.GetInstance('Max')
        hook:Init('app', 'slot-i', 'slot-b', '', 'max-i', 'max-b', false)
        max:SetCustomRequest(hook)
        hookName = hook.Name
        took = max:RequestCustomInterstitialAd()
    )");
    MaxAdsManager* max = MaxAdsManager::Existing();
    ASSERT_TRUE(max);
    // Edits made in Lua show up in the C++ lists themselves. Lua counts from 1, so writing index
    // [1] changes front(), and Add appends at back().
    EXPECT_EQ(max->ExcludeDuplicateAdapters.back(), "pangle");
    EXPECT_EQ(max->ExcludeInstanceNames.front(), "all");
    EXPECT_EQ(max->EventHandle, AdsEventHandler::Instance());
    EXPECT_EQ(Flag("handleBack"), true);
    EXPECT_EQ(lua->GetValue("hookName").AsText(), "Max");
    EXPECT_EQ(Flag("took"), true); // an Amazon bid started
    EXPECT_EQ(Sdk::AmazonAdsSdk::Requests().size(), 1u);

    // An object of the wrong bound type raises an error in both places, while nil is accepted and
    // clears the handle.
    EXPECT_NE(Fails("max.EventHandle = max"), "");
    EXPECT_NE(Fails("max:SetCustomRequest(max)"), "");
    Run("max.EventHandle = nil max:SetCustomRequest(nil)");
    EXPECT_EQ(max->EventHandle, nullptr);
}

TEST_F(ScriptAds, ABackEndDestroyedUnderTheScriptIsRefusedNotReached) {
    Run("admob = Velmo.AdMob.GoogleAdsManager.Instance admob.AdValueK = 1000");
    auto* admob = Velmo::AdMob::GoogleAdsManager::Existing();
    ASSERT_TRUE(admob);
    EXPECT_EQ(admob->AdValueK, 1000);
    // The Lua global `admob` outlives the object behind it. After the frame both a method call and
    // a property read through it must raise an error; the C++ pointer is not used again.
    Engine::Object::Destroy(admob->gameObject());
    Frames(1);
    EXPECT_NE(Fails("admob:RequestAdReward()"), "");
    EXPECT_NE(Fails("local k = admob.AdValueK"), "");
}

// ClearAdRecord comes first in the script because SetUp does not reset UMPUtils. One success and
// one failure are then recorded, so the failed count over the last 2 loads is 1.
TEST_F(ScriptAds, ConsentFromScripts) {
    Run(R"(
        UMPUtils.ClearAdRecord()
        UMPUtils.RecordLoadAdStatus(true)
        UMPUtils.RecordLoadAdStatus(false)
        failed = UMPUtils.GetAdsFailedLoadCount(2, true)
        PrivacyTermHelper.DefaultConsentType = 2
        PrivacyTermHelper.UCTempleteIds = {'x'}
        saved = PrivacyTermHelper.GetSavedConsentType()
        UMPUtils.UmpLaunch(function(ok) trace = trace .. 'ump(' .. tostring(ok) .. ');' end)
        UMPUtils.ShowPrivacyOptionsFormAsync(function(ok) trace = trace .. 'form(' .. tostring(ok) .. ');' end)
    )");
    EXPECT_EQ(lua->GetValue("failed").AsNumber(), 1);
    EXPECT_EQ(lua->GetValue("saved").AsNumber(), 2);
    EXPECT_EQ(PrivacyTermHelper::UCTempleteIds(), std::vector<std::string>{"x"});
    EXPECT_EQ(Trace(), ""); // the platform's answers reach the scripts on the main thread, a frame later
    Frames(2);
    EXPECT_EQ(Trace(), "ump(true);form(true);");
    EXPECT_NE(Fails("PrivacyTermHelper.ConsentTypeCMP = 5"), "");

    // The list reaches Lua with indexes from 1, so c[2] is {"b", false} and the joined text is
    // "bfalse".
    Sdk::ConsentSdk::usercentricsConsents = {{"a", true}, {"b", false}};
    Run("local c = UserCentricsHelper.GetConsents() second = c[2].templateId .. tostring(c[2].status)");
    EXPECT_EQ(lua->GetValue("second").AsText(), "bfalse");
}

// `none` is read before Init and must be nil, as the instance does not exist until then. It is
// local, so its state is saved in the global `noneBefore` for the C++ side.
TEST_F(ScriptAds, EventsFromScripts) {
    Run(R"(
        local none = Velmo.SDK.EventSDK.Instance
        Velmo.SDK.EventSDK.Init()
        local e = Velmo.SDK.EventSDK.Instance
        e:LogEvent('level', 'n', 3, Velmo.SDK.EventSDKType.AppsFlyer)
        e:LogEvent('speed', 'v', 1.5, Velmo.SDK.EventSDKType.AppsFlyer)
        e:LogEvent('name', 'who', 'ann', Velmo.SDK.EventSDKType.AppsFlyer)
        LogHelper.EnableFirebaseLog = false
        LogHelper.LogAppsflyerEvent('pair', {'a'}, {'b'})
        LogHelper.LogAppsflyerEvent('uneven', {'a'}, {})
        disconnection = LogHelper.DISCONNECTION
        noneBefore = none == nil
    )");
    const auto events = Sdk::AppsFlyerSdk::Events();
    // Three LogEvent calls plus 'pair' make four. 'uneven' has one key and no value, so it sends
    // nothing. Numbers arrive as text, 3 as "3" and 1.5 as "1.5".
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].values.at("n"), "3");
    EXPECT_EQ(events[1].values.at("v"), "1.5");
    EXPECT_EQ(events[2].values.at("who"), "ann");
    EXPECT_EQ(events[3].values.at("a"), "b");
    EXPECT_FALSE(LogHelper::EnableFirebaseLog);
    EXPECT_EQ(lua->GetValue("disconnection").AsText(), "DISCONNECTION_IN_GAME");
    EXPECT_TRUE(Flag("noneBefore"));
    EXPECT_NE(Fails("Velmo.SDK.EventSDK.MediaSource = 'x'"), "");
}

} // namespace

/*
 * Runs Lua snippets against the analytics bindings and checks the effect on the C++ side, or the
 * reverse. The fixture registers the analytics binder and leaves Start to each test, so a test can
 * add another binder before the scripts run. The logger sets, the page list and the ad event
 * handler are static state, which is why they are cleared around the tests. Script globals such as
 * held and set survive from one Run to the next within a test.
 */
#include <string>
#include <vector>

#include "platform/lua/LuaException.h"
#include "services/BigQueryLoggerManager.h"
#include "services/PageJumpBlog.h"
#include "services/ads/AdsEventHandler.h"
#include "services/lua/AdsBinding.h"
#include "services/lua/AnalyticsBinding.h"
#include "tests/services/ServiceTestSupport.h"

namespace {

using Velmo::Logger::BigQueryLoggerManager;

// Clears the logger sets and the page list both before and after a test, so that neither an
// earlier suite's leftovers nor this one's leak across.
class AnalyticsBindings : public ServiceTest::Services {
protected:
    void SetUp() override {
        Services::SetUp();
        LuaBinderCustom::AddBinder(&AnalyticsBinding::Bind);
        BigQueryLoggerManager::ClearSets();
        PageJumpBlog::Reset();
    }
    void TearDown() override {
        BigQueryLoggerManager::ClearSets();
        PageJumpBlog::Reset();
        Services::TearDown();
    }
};

// Scripts log rows and set common parameters on the manager's sets; a set a script
// holds stays usable after the manager dropped it.
TEST_F(AnalyticsBindings, ScriptsLogIntoTheSets) {
    Start();
    Run("assert(Velmo.Logger.BigQueryLoggerManager.GetSet() == nil)");
    auto* m = gm->AddManager<BigQueryLoggerManager>();
    Run(R"(
        held = Velmo.Logger.BigQueryLoggerManager.GetSet()
        held:AddCommonParam('lvl', 5)
        held:AddCommonParam('name', 'ann')
        held:AddCommonParamObj('vip', true)
        held:LogDelay('t', '{"a":1}', true)
        held:SetUrls({'http://127.0.0.1:1/x'})
        assert(held.LogCountSinceStartup == 1)
        assert(held:GetUrls()[1] == 'http://127.0.0.1:1/x')
    )");
    // The row's own fields come first, then the common parameters in the order they were added,
    // then ctime. The match stops before the time's value, which depends on the clock.
    const std::string batch = m->GetSet()->GetString(true);
    EXPECT_NE(batch.find(R"({"a":1,"lvl":5,"name":"ann","vip":true,"ctime":)"), std::string::npos) << batch;
    // A table is not accepted as a parameter value: the binding raises a Lua error, which Run
    // passes on as an exception.
    EXPECT_THROW(Run("held:AddCommonParam('bad', {})"), Lua::LuaException);

    Run("extra = Velmo.Logger.BigQueryLoggerManager.AddSet('other', {}, 3)"
        " Velmo.Logger.BigQueryLoggerManager.SetAllSetsDelayTime(7)");
    EXPECT_EQ(BigQueryLoggerManager::Sets().size(), 3u);
    EXPECT_EQ(BigQueryLoggerManager::Sets().back()->DelayTime(), 7.0f);
    // From here the script's global is what still refers to the set. Its counter goes on from 1 to
    // 2, so it is the same object and not a new one.
    BigQueryLoggerManager::ClearSets();
    gm->RemoveManager<BigQueryLoggerManager>();
    Run("held:LogDelay('t', '{\"b\":2}', false) assert(held.LogCountSinceStartup == 2)");
}

// The ad revenue records go to a set the scripts take from the manager.
TEST_F(AnalyticsBindings, TheAdRevenueHandlerTakesTheManagersSetsFromScripts) {
    LuaBinderCustom::AddBinder(&AdsBinding::Bind);
    AdsEventHandler::Reset();
    Start();
    gm->AddManager<BigQueryLoggerManager>();
    Run(R"(
        set = Velmo.Logger.BigQueryLoggerManager.AddSet('ads', {'http://127.0.0.1:1/x'}, 10)
        AdsEventHandler.Instance:Init(set, '{"uid":"u1"}')
    )");
    using Velmo::Ads::Base::AdsMode;
    using Velmo::Ads::Base::IntegrationType;
    auto handler = AdsEventHandler::Instance();
    // One paid rewarded video writes three rows. With the set taken away the same call adds none,
    // so the count stays 3; the banner with value 0 below adds two, giving 5.
    handler->OnAdPaid(AdsMode::REWARDED_VIDEO, IntegrationType::Max, "r0", "AppLovinAdapter", 12, "USD", "1", 1000000);
    Run("assert(set.LogCountSinceStartup == 3, set.LogCountSinceStartup)"); // ad_log_02, _04 and _03
    Run("AdsEventHandler.Instance:SetDataSet(nil)");
    handler->OnAdPaid(AdsMode::REWARDED_VIDEO, IntegrationType::Max, "r0", "AppLovinAdapter", 12, "USD", "1", 1000000);
    Run("assert(set.LogCountSinceStartup == 3) AdsEventHandler.Instance:SetDataSet(set)");
    handler->OnAdPaid(AdsMode::BANNER, IntegrationType::Max, "b0", "AppLovinAdapter", 0, "USD", "1", 1000000);
    Run("assert(set.LogCountSinceStartup == 5)");
    // A set the manager no longer holds is refused with a clear error.
    BigQueryLoggerManager::ClearSets();
    // A try block is used because the message is checked too; ADD_FAILURE covers the case where
    // nothing is thrown.
    try {
        Run("AdsEventHandler.Instance:SetDataSet(set)");
        ADD_FAILURE() << "a set the manager dropped was taken";
    } catch (const Lua::LuaException& e) {
        EXPECT_NE(std::string(e.what()).find("not one of the analytics manager's"), std::string::npos) << e.what();
    }
    AdsEventHandler::Reset();
}

// Popping Shop leaves Lobby as the one open page. AppStartTime is assigned like a plain field in
// Lua and read back through a C++ getter; 2.5 has an exact float form, so equality is fine.
TEST_F(AnalyticsBindings, PageJumpsFromScripts) {
    Start();
    Run(R"(
        PageJumpBlog.OnAppStart()
        PageJumpBlog.OnPush('Lobby', 'click', false, '')
        PageJumpBlog.OnPush('Shop', 'click', false, 'r')
        PageJumpBlog.OnPop('Shop', 'back', false, '')
        PageJumpBlog.AppStartTime = 2.5
    )");
    EXPECT_EQ(PageJumpBlog::Pages(), (std::vector<std::string>{"Lobby"}));
    EXPECT_EQ(PageJumpBlog::AppStartTime(), 2.5f);
}

} // namespace

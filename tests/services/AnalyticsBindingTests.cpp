#include <string>
#include <vector>

#include "platform/lua/LuaException.h"
#include "services/BigQueryLoggerManager.h"
#include "services/PageJumpBlog.h"
#include "services/lua/AnalyticsBinding.h"
#include "tests/services/ServiceTestSupport.h"

namespace {

using Velmo::Logger::BigQueryLoggerManager;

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
    const std::string batch = m->GetSet()->GetString(true);
    EXPECT_NE(batch.find(R"({"a":1,"lvl":5,"name":"ann","vip":true,"ctime":)"), std::string::npos) << batch;
    EXPECT_THROW(Run("held:AddCommonParam('bad', {})"), Lua::LuaException);

    Run("extra = Velmo.Logger.BigQueryLoggerManager.AddSet('other', {}, 3)"
        " Velmo.Logger.BigQueryLoggerManager.SetAllSetsDelayTime(7)");
    EXPECT_EQ(BigQueryLoggerManager::Sets().size(), 3u);
    EXPECT_EQ(BigQueryLoggerManager::Sets().back()->DelayTime(), 7.0f);
    BigQueryLoggerManager::ClearSets();
    gm->RemoveManager<BigQueryLoggerManager>();
    Run("held:LogDelay('t', '{\"b\":2}', false) assert(held.LogCountSinceStartup == 2)");
}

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

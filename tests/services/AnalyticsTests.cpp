#include "core/Tools/PlayerPrefsManager.h"
#include "platform/native/Device.h"
#include "services/BigQueryLoggerManager.h"
#include "services/LogHelper.h"
#include "services/PageJumpBlog.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class Analytics : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Velmo::Logger::BigQueryLoggerManager::Records().Clear();
        PageJumpBlog::Reset();
        Native::Device::Reset();
    }
};

TEST_F(Analytics, FixLogRecordsGoToTheirTableWithTheValueCut) {
    Velmo::Core::Tools::PlayerPrefsManager::SetString("User_ID", "u-1");
    Native::Device::Update([](auto& f) {
        f.deviceModel = "samsung SM-G991B";
        f.platform = 2;
    });
    LogHelper::LogFixLogOnBigQuery("ON_HOTFIX_ERROR", "DownloadFail", std::string(3000, 'x'));
    LogHelper::LogFixLogOnBigQuery("E", "k", "短い");
    const auto& t = Velmo::Logger::BigQueryLoggerManager::Records().Table("fixlog_02");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]["event"], "ON_HOTFIX_ERROR");
    EXPECT_EQ(t[0]["eKey"], "DownloadFail");
    EXPECT_EQ(t[0]["eValue"].get<std::string>().size(), 2048u);
    EXPECT_EQ(t[0]["user_id"], "u-1");
    EXPECT_EQ(t[0]["model"], "samsung SM-G991B");
    EXPECT_EQ(t[0]["platform"], 2);
    for (const char* k :
         {"device_id", "country", "ctime", "language", "version_code", "operating_system", "build_vresion"})
        EXPECT_TRUE(t[0].contains(k)) << k;
    EXPECT_EQ(t[1]["eValue"], "短い");
}

TEST_F(Analytics, PageJumps) {
    PageJumpBlog::OnJump("UICheckHotfix", "hotfix", false, "");
    PageJumpBlog::OnJump("UICheckHotfix", "hotfix", false, "");
    PageJumpBlog::OnJump("Lobby", "login", true, "r");
    ASSERT_EQ(PageJumpBlog::Jumps().size(), 2u);
    EXPECT_EQ(PageJumpBlog::Jumps()[1].from, "UICheckHotfix");
    EXPECT_EQ(PageJumpBlog::Jumps()[1].to, "Lobby");
    EXPECT_TRUE(PageJumpBlog::Jumps()[1].isAuto);
    EXPECT_EQ(PageJumpBlog::Pages(), (std::vector<std::string>{"UICheckHotfix", "Lobby"}));
}

} // namespace

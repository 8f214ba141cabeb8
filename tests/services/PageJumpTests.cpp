/*
 * Checks the two page trackers that turn page changes into "page_jump" analytics rows. Both keep a
 * stack of open pages, and a test moves through pages, advances time with RunFrame and then reads
 * the rows waiting in the logger's default set. PageJumpBlog ignores calls that do not fit the
 * stack and writes a wide fixed set of columns; PageJumpHelper logs an error for them and writes
 * few columns plus custom ones. Both hold static state, which SetUp resets, and rows can be read
 * once StartManager has set m.
 */
#include "core/Tools/PlayerPrefsManager.h"
#include "services/PageJumpBlog.h"
#include "services/PageJumpHelper.h"
#include "tests/services/AnalyticsTestSupport.h"

namespace {

using Velmo::Logger::PageJumpHelper;

class PageJump : public AnalyticsTest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        PageJumpBlog::Reset();
        PageJumpHelper::Reset();
    }
    // The "page_jump" rows waiting in the default set.
    Engine::Json Rows() const {
        Engine::Json out = Engine::Json::array();
        for (const auto& t : DelayedRows(*m->GetSet()))
            if (t["table_name"] == "page_jump")
                out.push_back(t["data"]);
        return out;
    }
    // The column names are parameters because the two trackers spell them differently:
    // "current_page" in one, "current_Page" in the other.
    std::string Jump(const Engine::Json& row, const char* from, const char* to) const {
        return row[from].get<std::string>() + ">" + row[to].get<std::string>() + ":" +
               row["trigger"].get<std::string>();
    }
    Velmo::Logger::BigQueryLoggerManager* m = nullptr;
};

TEST_F(PageJump, BlogKeepsAStackAndWritesWideRows) {
    PageJumpBlog::OnPush("Early", "t", true, ""); // no analytics manager: no row, the stack still moves
    EXPECT_EQ(PageJumpBlog::Pages(), std::vector<std::string>{"Early"});
    PageJumpBlog::Reset();

    m = StartManager();
    Velmo::Core::Tools::PlayerPrefsManager::SetString("User_ID", "u-7");
    Velmo::Core::Tools::PlayerPrefsManager::SetInt("USER_LEVEL", 12);
    PageJumpBlog::IsRestart = [] { return true; };
    PageJumpBlog::FrameRate = [] { return 59; };
    Engine::Runtime::RunFrame(1.0f);
    PageJumpBlog::OnAppStart();
    Engine::Runtime::RunFrame(2.0f);
    // Comes 2 s after the first call. Had it restarted the app clock, the first row would show a
    // stay_app_time of 0 instead of 2.
    PageJumpBlog::OnAppStart(); // once only
    PageJumpBlog::OnPush("UIConnectServer", "loading", true, "");
    // Pushing or jumping to the page already on top writes no row, so the repeated calls here and
    // below leave no trace in the list.
    PageJumpBlog::OnPush("UIConnectServer", "loading", true, ""); // already on top
    Engine::Runtime::RunFrame(3.0f);
    PageJumpBlog::OnJump("UICheckHotfix", "hotfix", true, "");
    PageJumpBlog::OnJump("UICheckHotfix", "hotfix", true, "");
    PageJumpBlog::OnPush("Shop", "click", false, "r");
    // A pop that names another page than the top is ignored and leaves the stack as it was.
    PageJumpBlog::OnPop("Lobby", "back", false, ""); // not on top
    Engine::Runtime::RunFrame(1.5f);
    PageJumpBlog::OnPop("Shop", "back", false, "");
    PageJumpBlog::OnPop("UICheckHotfix", "back", false, "");
    EXPECT_TRUE(PageJumpBlog::Pages().empty());

    const Engine::Json rows = Rows();
    std::vector<std::string> jumps;
    for (const auto& r : rows)
        jumps.push_back(Jump(r, "current_page", "next_page") + ":" + std::to_string(r["stay_app_time"].get<int>()) +
                        "/" + std::to_string(r["stay_page_time"].get<int>()));
    // Times are seconds since OnAppStart / since the page was entered, cut to whole numbers: at
    // the end 2 + 3 + 1.5 = 6.5 gives 6, and 1.5 gives 1. The last page also shows 1, as it was
    // entered in the same frame as Shop and returning to it does not restart its time.
    EXPECT_EQ(jumps, (std::vector<std::string>{
                         ">UIConnectServer:loading:2/0", "UIConnectServer>UICheckHotfix:hotfix:5/3",
                         "UICheckHotfix>Shop:click:5/0", "Shop>UICheckHotfix:back:6/1", "UICheckHotfix>:back:6/1"}));
    const Engine::Json& r = rows[2];
    EXPECT_EQ(r["jump_mode"], 0);
    EXPECT_EQ(r["remark"], "r");
    EXPECT_EQ(r["user_id"], "u-7");
    EXPECT_EQ(r["level"], 12);
    EXPECT_EQ(r["frame_count"], 59);
    EXPECT_EQ(r["is_restart"], 1);
    EXPECT_EQ(rows[0]["jump_mode"], 1);
    std::vector<std::string> keys;
    for (const auto& [k, v] : r.items())
        keys.push_back(k);
    // Fixes the column names and their order, so adding, renaming or moving a column fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"current_page",     "next_page",   "stay_app_time", "stay_page_time",
                                              "jump_mode",        "trigger",     "remark",        "user_id",
                                              "device_id",        "country",     "language",      "platform",
                                              "operating_system", "model",       "version_code",  "build_version",
                                              "classify",         "frame_count", "trophy",        "coin",
                                              "diamond",          "ctime",       "appsflyer_id",  "level",
                                              "country2",         "idfa",        "is_restart"}));
    EXPECT_EQ(r["ctime"], AnalyticsTest::kNow) << "no scripts: the Unix time";
}

TEST_F(PageJump, HelperRowsErrorsAndCustomMembers) {
    {
        Engine::Debug::Capture log;
        // Unlike the blog, which moves its stack without a manager, the helper refuses the page
        // and stays empty.
        PageJumpHelper::ShowPage("A", "t");
        EXPECT_TRUE(log.Contains("[BQ日志][PageJump] 请先确保完成了BigQueryLoggerManager的初始化！"));
        EXPECT_TRUE(PageJumpHelper::Pages().empty());
    }
    m = StartManager();
    Engine::Debug::Capture log;
    PageJumpHelper::ClosePage("A", "t");
    EXPECT_TRUE(log.Contains("[BQ日志][PageJump] 当想要关闭Page(A, t)的时候堆栈数据为空！"));
    PageJumpHelper::ShowPage("A", "open");
    Engine::Runtime::RunFrame(2.0f);
    PageJumpHelper::ShowPage("B", "open");
    // B is on top, so both this close and the switch below are refused: each logs an error, and
    // the stack stays A, B.
    PageJumpHelper::ClosePage("A", "close");
    EXPECT_TRUE(log.Contains("[BQ日志][PageJump] 当想要关闭Page(A, close)的时候栈顶页面不一致(B)"));
    PageJumpHelper::SwitchPage("A", "C", "sw");
    EXPECT_TRUE(log.Contains("[BQ日志][PageJump] 当想要切换Page(A, C, sw)的时候栈顶页面不一致(B)"));
    EXPECT_EQ(PageJumpHelper::Pages(), (std::vector<std::string>{"A", "B"}));
    // A custom value goes into the rows written from now on. The first two rows are already
    // written and show null.
    PageJumpHelper::SetCustomValue("vip", 1);
    Engine::Runtime::RunFrame(1.0f);
    PageJumpHelper::SwitchPage("B", "C", "sw");
    PageJumpHelper::SetCustomValue("vip", 2);
    PageJumpHelper::SetCustomValue("mode", "pvp");
    // Closes from the top down with one row per page, C to A and then A to nothing, using its own
    // name as the trigger.
    PageJumpHelper::CloseAllPage();
    EXPECT_TRUE(PageJumpHelper::Pages().empty());

    const Engine::Json rows = Rows();
    std::vector<std::string> got;
    for (const auto& r : rows)
        got.push_back(Jump(r, "current_Page", "next_Page") + ":" + std::to_string(r["page_index"].get<int>()) + ":" +
                      std::to_string(r["stay_page_time"].get<int>()) + ":" + r.value("vip", Engine::Json()).dump() +
                      ":" + r.value("mode", ""));
    // page_index runs from 0 to 4 without gaps, so refused calls use up no number. Each page
    // counts its own time: A was opened 2 + 1 = 3 s before the end, while C was closed in the
    // frame that opened it and shows 0.
    EXPECT_EQ(got, (std::vector<std::string>{">A:open:0:0:null:", "A>B:open:1:2:null:", "B>C:sw:2:1:1:",
                                             "C>A:CloseAllPage:3:0:2:pvp", "A>:CloseAllPage:4:3:2:pvp"}));
    std::vector<std::string> keys;
    for (const auto& [k, v] : rows[4].items())
        keys.push_back(k);
    // Custom columns stand before ctime in the order they were first set; setting vip again
    // changed its value but not its place.
    EXPECT_EQ(keys, (std::vector<std::string>{"current_Page", "next_Page", "trigger", "stay_app_time", "stay_page_time",
                                              "page_index", "vip", "mode", "ctime"}));
}

} // namespace

/*
 * Logs rows into data sets and checks them either in the unsent delayed batch or as bodies
 * received by a loopback collector. Delayed rows wait until Flush, while immediate rows leave as
 * batches of their own. Transfers advance as frames run, so a test has to call Until or Settle
 * before it looks at the collector. The wall clock comes from the fixture's clockMs, which makes
 * the ctime values exact.
 */
#include <fstream>
#include <regex>
#include <sstream>

#include "core/Tools/PlayerPrefsManager.h"
#include "platform/native/Device.h"
#include "services/LogHelper.h"
#include "tests/services/AnalyticsTestSupport.h"

namespace {

using Velmo::Logger::BigQueryDataSet;

// Device facts are global and one test below changes them, so they are reset before each test.
class Analytics : public AnalyticsTest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        Native::Device::Reset();
    }
};

// Trailing newlines are dropped because the request body has none. A file that can't be opened
// gives an empty text, so the comparison fails instead of passing unnoticed.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(VORU_FIXTURES_DIR) + "/analytics/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// Covers the whole path of a delayed batch: parameters merged into rows, one POST for the two
// flushes, and a body equal byte for byte to the fixture once the random id is replaced.
TEST_F(Analytics, DelayedBatchIsSentInTheWireFormat) {
    BigQueryDataSet set("davedozA", 10.0f, {Url("a")});
    set.AddCommonParam("uid", "u-1");
    set.AddCommonParam("lv", 3);
    set.LogDelay("login", R"({"a":1})", true);
    set.LogDelay("shop", R"({"item":"cue \"9\""})", false);
    set.AddCommonParam("uid", "u-2"); // keeps its place
    set.AddCommonParamObj("vip", true);
    // The newline after the object is trimmed and does not reach the body.
    set.LogDelay("login", "{\"a\":2}\n", true);
    EXPECT_EQ(set.LogCountSinceStartup.load(), 3);
    set.Flush(true);
    set.Flush(true); // nothing left: nothing sent
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    // The pattern asks for a version 4 UUID and is anchored at the end of the body, so recordId
    // must also be the last member.
    static const std::regex uuid(
        R"("recordId":"[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"\}$)");
    ASSERT_TRUE(std::regex_search(request.body, uuid)) << request.body;
    // The id differs on each run, so a fixed one is put in its place before the comparison.
    const std::string body = std::regex_replace(request.body, std::regex(R"("recordId":"[^"]+")"),
                                                R"("recordId":"00000000-0000-4000-8000-000000000000")");
    EXPECT_EQ(body, ReadFixture("delayed-batch.json"));
}

// Checks which row texts are accepted, how ctime is bounded, and which common parameters a row
// picks up.
TEST_F(Analytics, RowsAndCommonParameters) {
    struct Case {
        const char* name;
        std::int64_t clockSeconds;
        std::string row;
        bool written;
        std::int64_t ctime;
    };
    // Times outside the range are replaced by a value that still has ten digits: 999999999 becomes
    // 1000000001 and 99999999999 becomes 9999999998. The NUL row passes its length of 15 (7 + 1 +
    // 7) explicitly, since a plain literal would end at the NUL and look like a valid object.
    const std::vector<Case> cases = {
        {"plain", AnalyticsTest::kNow, R"({"k":"v"})", true, AnalyticsTest::kNow},
        {"clock before 2001-09-09", 999999999, R"({"k":1})", true, 1000000001},
        {"clock far ahead", 99999999999, R"({"k":1})", true, 9999999998},
        {"blanks around", AnalyticsTest::kNow, " \n{ \"k\" : 1 }\r\n", true, AnalyticsTest::kNow},
        {"an empty object", AnalyticsTest::kNow, "{ }", false, 0},
        {"an array", AnalyticsTest::kNow, "[1]", false, 0},
        {"cut short", AnalyticsTest::kNow, R"({"k":1)", false, 0},
        {"not JSON", AnalyticsTest::kNow, "hello}", false, 0},
        {"no text", AnalyticsTest::kNow, "", false, 0},
        {"bad UTF-8", AnalyticsTest::kNow, "{\"k\":\"\xff\"}", false, 0},
        {"a NUL byte", AnalyticsTest::kNow, std::string("{\"k\":1}\0{\"j\":2}", 15), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock override reads clockMs at each call, so this takes effect for the row logged
        // below.
        clockMs = c.clockSeconds * 1000;
        BigQueryDataSet set("s", 10.0f, {});
        Engine::Debug::Capture log;
        set.LogDelay("t", c.row, false);
        const Engine::Json rows = DelayedRows(set);
        // A refused row leaves no trace in the batch or the counter, but logs exactly one error.
        ASSERT_EQ(rows.size(), c.written ? 1u : 0u);
        EXPECT_EQ(set.LogCountSinceStartup.load(), c.written ? 1 : 0);
        EXPECT_EQ(log.Count(Engine::LogType::Error), c.written ? 0u : 1u);
        if (c.written) {
            EXPECT_EQ(rows[0]["data"]["ctime"], c.ctime);
        }
    }

    // Common parameters: only rows written after a change see it; removal and
    // rows that ask for none; a row's own "ctime" is kept beside the set's.
    BigQueryDataSet set("s", 10.0f, {});
    // Logged before a parameter exists, so it carries ctime alone; parameters are merged when the
    // row is written, not when the batch is sent.
    set.LogDelay("t", R"({"n":0})", true);
    set.AddCommonParam("x", 1);
    set.AddCommonParam("name", "a\"b");
    set.LogDelay("t", R"({"n":1})", true);
    set.RemoveCommonParam("x");
    set.RemoveCommonParam("never added");
    set.LogDelay("t", R"({"n":2})", true);
    set.LogDelay("t", R"({"n":3,"ctime":5})", false);
    const std::string text = set.GetString(true);
    // Checked on the raw text, because a parsed object would not show the two ctime members side
    // by side.
    EXPECT_NE(text.find(R"({"n":3,"ctime":5,"ctime":1767225600})"), std::string::npos) << text;
    const Engine::Json rows = DelayedRows(set);
    ASSERT_EQ(rows.size(), 4u);
    // dump keeps the members in their written order, so these comparisons also fix where the
    // parameters stand.
    EXPECT_EQ(rows[0]["data"].dump(), R"({"n":0,"ctime":1767225600})");
    EXPECT_EQ(rows[1]["data"].dump(), R"({"n":1,"x":1,"name":"a\"b","ctime":1767225600})");
    EXPECT_EQ(rows[2]["data"].dump(), R"({"n":2,"name":"a\"b","ctime":1767225600})");
}

// Rows may be given as JSON values as well as text, and immediate rows bypass the delayed batch.
TEST_F(Analytics, JsonRowsAndImmediateBatches) {
    BigQueryDataSet set("s", 10.0f, {Url("a")});
    set.LogDelay("t", Engine::Json{{"deep", {{"list", {1, 2}}}}}, false);
    EXPECT_EQ(DelayedRows(set)[0]["data"]["deep"]["list"][1], 2);

    // Each immediate row is a batch of its own, sent at once, also from another thread.
    set.LogImmediately("now", R"({"i":1})", false);
    set.LogImmediately("now", Engine::Json{{"i", 2}}, false);
    // The thread uses the local set by reference and is joined at once, so the set can't go away
    // under it.
    std::thread other([&set] { set.LogImmediately("now", R"({"i":3})", false); });
    other.join();
    {
        Engine::Debug::Capture log;
        set.LogImmediately("now", "{}", false); // refused: nothing sent
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    }
    // The collector may count a request before the uploader has seen its reply, so Settle then
    // waits for the pending count to reach zero.
    ASSERT_TRUE(Until([this] { return server.RequestCount() == 3; }));
    ASSERT_TRUE(Settle());
    std::vector<int> seen;
    for (const auto& b : Bodies()) {
        ASSERT_EQ(b["tables"].size(), 1u);
        seen.push_back(b["tables"][0]["data"]["i"]);
    }
    // The three uploads may arrive in any order, so the values are sorted first.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // One delayed row and three immediate ones make 4; the refused "{}" is not counted.
    EXPECT_EQ(set.LogCountSinceStartup.load(), 4);
    EXPECT_EQ(DelayedRows(set).size(), 1u) << "the delayed batch is apart";
}

// Each record is kept in the static record table, and is also logged to the manager's default set
// if there is one.
TEST_F(Analytics, FixLogRecordsGoToTheDefaultSetWithTheValueCut) {
    Velmo::Core::Tools::PlayerPrefsManager::SetString("User_ID", "u-1");
    Native::Device::Update([](auto& f) {
        f.deviceModel = "samsung SM-G991B";
        f.platform = 2;
    });
    LogHelper::LogFixLogOnBigQuery("EARLY", "k", "no manager yet"); // recorded, no set to go to
    auto* m = StartManager();
    LogHelper::LogFixLogOnBigQuery("ON_HOTFIX_ERROR", "DownloadFail", std::string(3000, 'x'));
    LogHelper::LogFixLogOnBigQuery("E", "k", "短い");
    const auto& t = Velmo::Logger::BigQueryLoggerManager::Records().Table("fixlog_02");
    // Three calls were recorded, but the first came before the manager existed, so the set below
    // holds two rows.
    ASSERT_EQ(t.size(), 3u);
    const Engine::Json rows = DelayedRows(*m->GetSet());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["table_name"], "fixlog_02");
    const Engine::Json& r = rows[0]["data"];
    EXPECT_EQ(r["event"], "ON_HOTFIX_ERROR");
    EXPECT_EQ(r["eKey"], "DownloadFail");
    // The 3000 characters are cut to 2048, while the event and key stay whole.
    EXPECT_EQ(r["eValue"].get<std::string>().size(), 2048u);
    EXPECT_EQ(r["user_id"], "u-1");
    EXPECT_EQ(r["model"], "samsung SM-G991B");
    EXPECT_EQ(r["platform"], "2");
    EXPECT_EQ(r["ctime"], AnalyticsTest::kNow);
    // Both the order and the exact spelling of the columns are fixed by this comparison.
    std::vector<std::string> keys;
    for (const auto& [k, v] : r.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"event", "eKey", "eValue", "user_id", "device_id", "country", "ctime",
                                              "language", "platform", "version_code", "operating_system",
                                              "build_vresion", "model"}));
    // A short multi-byte text is below the limit and comes through unchanged.
    EXPECT_EQ(rows[1]["data"]["eValue"], "短い");
}

} // namespace

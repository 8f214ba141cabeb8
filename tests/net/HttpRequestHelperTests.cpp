/*
 * Exercises the script-facing HTTP helpers, the batched log upload and the country lookup against
 * a local server. Replies reach either a Lua callback, whose calls are gathered in a trace string,
 * or a C++ callback, while error and delay rows are caught through logging hooks. The helpers keep
 * their queue, limits and clock in static state, so the fixture resets them around each test.
 * Requests finish as engine frames run, so tests send, settle and then look at the trace and at
 * what the server received.
 */
#include "net/HttpRequestHelper.h"

#include "net/HttpManager.h"
#include "net/NetLogHooks.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/native/CallLog.h"
#include "tests/core/ScriptHostTestSupport.h"
#include "tests/net/LoopbackServer.h"
#include "tests/support/TestHttpServer.h"

namespace {

constexpr std::int64_t kNow = 1767225600;

class HttpRequestHelperTest : public CoreTest::ScriptHost {
protected:
    // The order matters: the host base comes first, then the static state is reset, and Main.lua
    // must be written before StartHost runs it.
    void SetUp() override {
        ScriptHost::SetUp();
        HttpRequestHelper::Reset();
        HttpManager::Reset();
        // The override gives milliseconds and reads the member at each call, so a test moves time
        // forward by changing seconds.
        Engine::DateTime::SetOverride([this] { return seconds * 1000; });
        NetLogHooks::LogFixLog = [this](const std::string& e, const std::string& k, const std::string& v) {
            fixLog.push_back(e + "|" + k + "|" + v);
        };
        NetLogHooks::LogDelay = [this](const std::string& table, const std::string& json) {
            delayed.push_back(table + " " + json);
        };
        WriteScript("Main.lua", "trace = ''\n"
                                "WebServerManager = { CallBack = function(r, e, i) trace = trace .. r .. '|' .. e .. "
                                "'|' .. i .. ';' end }\n");
        StartHost();
    }
    void TearDown() override {
        // The hooks and the clock capture this fixture, so they are removed before it is
        // destroyed.
        NetLogHooks::LogFixLog = nullptr;
        NetLogHooks::LogDelay = nullptr;
        Engine::DateTime::SetOverride(nullptr);
        HttpRequestHelper::Reset();
        HttpManager::Reset();
        ScriptHost::TearDown();
    }
    bool Until(const std::function<bool()>& done) { return ::EngineTest::FramesUntil(done, 500); }
    // Waits until no request is running, then gives two more frames for callbacks that follow
    // completion.
    void Settle() {
        Until([] { return Engine::WebRequest::RunningCount() == 0; });
        Frames(2);
    }
    std::string Url() const { return server.BaseUrl(); }

    std::int64_t seconds = kNow;
    std::vector<std::string> fixLog;
    std::vector<std::string> delayed;
    TestSupport::TestHttpServer server;
};

TEST(HttpRequestHelperTexts, UrlsAndFormFields) {
    // The slash and the question mark are added only when the part behind them is not empty.
    EXPECT_EQ(HttpRequestHelper::Url("http://h", "", ""), "http://h");
    EXPECT_EQ(HttpRequestHelper::Url("http://h", "m", ""), "http://h/m");
    EXPECT_EQ(HttpRequestHelper::Url("http://h", "", "a=1"), "http://h?a=1");
    EXPECT_EQ(HttpRequestHelper::Url("http://h", "m", "a=1"), "http://h/m?a=1");
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // A field needs both a name and a value, so "b=", "=c" and "d" are dropped. "e=5=6" keeps only
    // the 5, and the first "a" wins over the later one.
    EXPECT_EQ(HttpRequestHelper::FormFields("a=1&b=&=c&d&e=5=6&a=2&f=x y"),
              (Fields{{"a", "1"}, {"e", "5"}, {"f", "x y"}}));
    EXPECT_TRUE(HttpRequestHelper::FormFields("").empty());
}

TEST_F(HttpRequestHelperTest, DirectRequestsAnswerOnlyWithA200Body) {
    server.SetResponse("ok", "hello");
    server.SetResponse("empty", "");
    server.SetResponse("bad", "no", 500);
    HttpRequestHelper::Require(Url(), "ok", "a=1", 3, 7, false);
    HttpRequestHelper::Require(Url(), "ok", "", 4, 8, true);
    HttpRequestHelper::Require(Url(), "empty", "", 5, 9, false);
    HttpRequestHelper::Require(Url(), "bad", "", 6, 10, false);
    // The body is sent as ASCII, so the é arrives at the server as a single question mark.
    HttpRequestHelper::FormRequire(Url(), "ok", "x=1&y=é", 1, 11);
    Settle();
    EXPECT_NE(Trace().find("hello|3|7;"), std::string::npos) << Trace();
    EXPECT_NE(Trace().find("hello|4|8;"), std::string::npos) << Trace();
    EXPECT_NE(Trace().find("hello|1|11;"), std::string::npos) << Trace();
    // The numbers passed with a request come back in its callback, so a missing "|5|" shows that
    // the callback was not made at all.
    EXPECT_EQ(Trace().find("|5|"), std::string::npos) << "an empty body calls nothing";
    EXPECT_EQ(Trace().find("|6|"), std::string::npos) << "an error status calls nothing";
    // Requests that failed or came back empty must leave the map too, not only the answered ones.
    EXPECT_TRUE(HttpRequestHelper::requiresMap.empty());

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 5u);
    // The five requests run side by side and may arrive in any order, so they are told apart by
    // query and body, not by index.
    for (const auto& r : requests) {
        EXPECT_EQ(r.Header("OS-TYPE"), "android");
        EXPECT_FALSE(r.Header("APP-VERSION").empty());
        if (r.query == "a=1") {
            EXPECT_EQ(r.method, "GET");
        }
        if (r.body == "x=1&y=?") {
            EXPECT_EQ(r.method, "POST");
            EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
        }
    }
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& r) { return r.body == "x=1&y=?"; }));

    // A form request that cannot even be made answers at once, and is logged.
    HttpRequestHelper::FormRequire("no scheme", "m", "a=1", 2, 12);
    // The text is no URL, so the error reply is made inside the call, and the trace is read
    // without settling first.
    EXPECT_NE(Trace().find(std::string(HttpRequestHelper::FORM_ERROR_REPLY) + "|2|12;"), std::string::npos) << Trace();
    ASSERT_EQ(fixLog.size(), 1u);
    EXPECT_EQ(fixLog[0].rfind("FORM_REQEUST_ERROR|m|", 0), 0u) << fixLog[0];
}

TEST_F(HttpRequestHelperTest, EngineFamiliesReplyWithTheBodyOrAnErrorRecord) {
    server.SetResponse("ok", "fine");
    server.SetResponse("bad", "no", 500);
    // The stored user id is written into one of the two error rows expected below.
    Engine::PlayerPrefs::SetString("User_ID", "42");
    std::vector<std::string> replies;
    HttpRequestHelper::WebRequire(Url(), "ok", "", 1, 1, true);
    HttpRequestHelper::WebRequire(Url(), "bad", "", 2, 2, false);
    HttpRequestHelper::C_Require(Url(), "bad", "q=1", [&](const std::string& r) { replies.push_back("c " + r); });
    HttpRequestHelper::CS_Require(Url(), "ok", "a=1&b=x y&c",
                                  [&](const std::string& r) { replies.push_back("cs " + r); });
    HttpRequestHelper::Post_FormRequire(Url(), "bad", "a=1", 3, 3);
    Settle();
    EXPECT_NE(Trace().find("fine|1|1;"), std::string::npos) << Trace();
    // WebRequire puts the failure text into its error record, while C_Require and Post_FormRequire
    // answer with null for both message and data.
    EXPECT_NE(Trace().find(R"({"code":"-1","message":"HTTP 500","data":""}|2|2;)"), std::string::npos) << Trace();
    EXPECT_NE(Trace().find(R"({"code":"-1","message":null,"data":null}|3|3;)"), std::string::npos) << Trace();
    // Completion order is not fixed, so replies and log rows are sorted before they are compared.
    std::sort(replies.begin(), replies.end());
    EXPECT_EQ(replies, (std::vector<std::string>{R"(c {"code":"-1","message":null,"data":null})", "cs fine"}));
    std::sort(fixLog.begin(), fixLog.end());
    // Three requests fail but two rows are logged, so one of the calls reports its failure through
    // the reply alone.
    EXPECT_EQ(fixLog, (std::vector<std::string>{"WEB_REQUEST_ERROR|bad|HTTP 500",
                                                "WEB_REQUEST_ERROR|bad|uid:42 error:HTTP 500"}));
    for (const auto& r : server.Requests())
        if (r.path == "/ok" && r.method == "POST" && !r.body.empty()) {
            // The piece "c" has no value and is left out, and the space in "x y" is sent as a plus
            // sign.
            EXPECT_EQ(r.body, "a=1&b=x+y");
        }

    // Once destroyed only the direct families send.
    const std::size_t before = server.RequestCount();
    HttpRequestHelper::Destroy();
    HttpRequestHelper::WebRequire(Url(), "ok", "", 1, 1, true);
    HttpRequestHelper::C_Require(Url(), "ok", "", [&](const std::string& r) { replies.push_back(r); });
    HttpRequestHelper::C_LogRequire(Url(), "t", "{}", nullptr, true);
    HttpRequestHelper::Require(Url(), "ok", "", 9, 9, false);
    Settle();
    // Of the four calls after Destroy only Require reaches the server, and the log row is not even
    // queued.
    EXPECT_EQ(server.RequestCount(), before + 1);
    EXPECT_TRUE(HttpRequestHelper::LogRequireQueue.empty());
}

TEST_F(HttpRequestHelperTest, LogRowsGoOutByTheTenOrAfterFiveSeconds) {
    server.SetResponse("addClientLog", "stored");
    // The last upload is put three seconds back, below the five that would let a smaller batch go.
    HttpRequestHelper::LastLogRequireTime = kNow - 3;
    int called = 0;
    for (int i = 0; i < 9; ++i)
        HttpRequestHelper::C_LogRequire(
            Url(), "t" + std::to_string(i), R"({"n":)" + std::to_string(i) + "}",
            [&](const std::string& r) { called += r == "stored"; }, false);
    // This is the time-based check; nine rows are also one short of the count that starts an
    // upload.
    HttpRequestHelper::UpdateBySecond();
    Settle();
    EXPECT_EQ(server.RequestCount(), 0u) << "9 rows, 3 seconds";

    // The tenth row starts the upload without a tick. It counts towards the ten although its text
    // cannot be parsed, so the batch holds nine tables.
    HttpRequestHelper::C_LogRequire(Url(), "bad", "not json", nullptr, false);
    Settle();
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto r = server.Requests()[0];
    EXPECT_EQ(r.path, "/addClientLog");
    EXPECT_EQ(r.Header("Content-Type"), "application/json;charset=utf-8");
    const Engine::Json batch = Engine::JsonUtil::Parse(r.body);
    EXPECT_EQ(batch["dataset"], HttpManager::GetBqDataSetName());
    ASSERT_EQ(batch["tables"].size(), 9u) << "the row that is no JSON is left out";
    EXPECT_EQ(batch["tables"][0]["table_name"], "t0");
    EXPECT_EQ(batch["tables"][8]["data"]["n"], 8);
    // One upload answers for the whole batch, and its reply is handed to the callback of each of
    // the nine rows.
    EXPECT_EQ(called, 9);
    EXPECT_TRUE(HttpRequestHelper::LogRequireQueue.empty());

    // Five seconds after the last upload a single row goes.
    HttpRequestHelper::C_LogRequire(Url(), "late", "{}", nullptr, false);
    // The clock has not moved since the batch went out, so this tick sends nothing.
    HttpRequestHelper::UpdateBySecond();
    Settle();
    EXPECT_EQ(server.RequestCount(), 1u);
    // Exactly five seconds are enough: the limit is inclusive.
    seconds += 5;
    HttpRequestHelper::UpdateBySecond();
    Settle();
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(HttpRequestHelperTest, TheQueueKeepsTheNewestHundredAndFailedRowsStay) {
    server.SetResponse("addClientLog", "stored");
    // The first request is answered with status 500, which makes the upload fail.
    server.RefuseNext(1);
    HttpRequestHelper::NeedSendHttpRequestError = true;
    HttpRequestHelper::NeedLimitRequestTimes = true;
    HttpRequestHelper::LimitTimes = 1;
    // The rows are pushed straight into the queue, because adding them through C_LogRequire would
    // start an upload at the tenth.
    for (int i = 0; i < 120; ++i)
        HttpRequestHelper::LogRequireQueue.push_back(
            ReqLogStruct{Url(), "t", R"({"n":)" + std::to_string(i) + "}", nullptr, 0});
    HttpRequestHelper::StartLogRequire(true);
    Settle();
    ASSERT_EQ(server.RequestCount(), 1u);
    const Engine::Json first = Engine::JsonUtil::Parse(server.Requests()[0].body);
    ASSERT_EQ(first["tables"].size(), 100u);
    // 120 rows are cut to 100 from the front, so rows 0 to 19 go and the first one sent is number
    // 20.
    EXPECT_EQ(first["tables"][0]["data"]["n"], 20) << "the oldest 20 dropped";
    EXPECT_EQ(HttpRequestHelper::LogRequireQueue.size(), 100u) << "a failed upload keeps its rows";
    EXPECT_EQ(fixLog, std::vector<std::string>{"HTTP_ERROR|500|HTTP 500"});
    // The flag must be down after a failure as well, since the next upload starts from this state.
    EXPECT_FALSE(HttpRequestHelper::LogRequireing);

    // Each row is sent at most LimitTimes times.
    HttpRequestHelper::StartLogRequire(true);
    Settle();
    // The rows have used up their single send, so this round drops them from the queue without a
    // request.
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_TRUE(HttpRequestHelper::LogRequireQueue.empty());
}

TEST_F(HttpRequestHelperTest, AndroidHandOver) {
    // The call log is shared by the process, so calls recorded earlier are cleared before
    // counting.
    Native::CallLog::Clear();
    HttpRequestHelper::SendLogData2Android();
    // An empty queue makes no native call, which is why just one call is found further down.
    EXPECT_TRUE(Native::CallLog::CallsOf("SetPostBlogData").empty()) << "nothing queued";
    HttpRequestHelper::LogRequireQueue.push_back(ReqLogStruct{"http://logs", "t", "{}", nullptr, 0});
    HttpRequestHelper::SendLogData2Android();
    HttpRequestHelper::ClearAndroidLogData();
    const auto calls = Native::CallLog::CallsOf("SetPostBlogData");
    ASSERT_EQ(calls.size(), 1u);
    // The size is asserted first because args[0] is read next.
    ASSERT_EQ(calls[0].args.size(), 3u);
    // The upload path is joined to the address stored in the queued row.
    EXPECT_EQ(calls[0].args[0], "http://logs/addClientLog");
    EXPECT_EQ(Native::CallLog::CallsOf("ClearLogData").size(), 1u);
}

TEST_F(HttpRequestHelperTest, CountryLookupFallsBackToTheNextEndpoint) {
    server.SetResponse("IPConnector",
                       R"({"IP":"1.2.3.4","CountryCode":"DE","CountryName":"Germany","CityName":"Berlin",)"
                       R"("Subdivision":"BE"})");
    // Nobody listens at the first address, so the lookup must move on to the second, which is the
    // test server.
    HttpManager::countryLookupUrls = {"http://127.0.0.1:" + std::to_string(NetTest::LoopbackServer::FreePort()),
                                      Url() + "/IPConnector"};
    Engine::PlayerPrefs::SetString("User_ID", "7");
    HttpManager::GetCountryCode();
    // One delay row is written for each endpoint tried, so two rows mean that the fallback has
    // finished.
    ASSERT_TRUE(Until([&] { return delayed.size() == 2; }));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("country"), "DE");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("City_Name"), "Berlin");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Saved_IP"), "1.2.3.4");
    // The hook stored each row as the table name, a space and the JSON, so the text is split at
    // the first space. Later spaces belong to the JSON.
    const Engine::Json failed = Engine::JsonUtil::Parse(delayed[0].substr(delayed[0].find(' ') + 1));
    const Engine::Json found = Engine::JsonUtil::Parse(delayed[1].substr(delayed[1].find(' ') + 1));
    EXPECT_EQ(delayed[0].substr(0, delayed[0].find(' ')), "country_code_request");
    // The index is logged as text, and the failed attempt leaves the ip empty because no answer
    // came.
    EXPECT_EQ(failed["addressIndex"], "0");
    EXPECT_EQ(failed["result"], "ConnectionError");
    EXPECT_EQ(failed["ip"], "");
    EXPECT_EQ(found["addressIndex"], "1");
    EXPECT_EQ(found["result"], "Success");
    EXPECT_EQ(found["countryCode"], "DE");
    EXPECT_EQ(found["user_id"], "7");
    // The time comes from the overridden clock and is written in seconds, although the override
    // supplies milliseconds.
    EXPECT_EQ(found["ctime"], std::to_string(kNow));
}

} // namespace

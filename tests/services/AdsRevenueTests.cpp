/*
 * Checks how a paid ad impression becomes rows for a collector, an entry in a value file kept per
 * user, and attribution events. The handler needs a data set before OnAdPaid has any effect; the
 * set sends its batches to a local HTTP server, where Rows picks them up. Two counters run side by
 * side: rows are numbered from 10000 and value-file entries from 1. Sending takes several frames,
 * so tests call Rows before they look at what was received.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/WebRequest.h"
#include "platform/sdk/AppsFlyerSdk.h"
#include "services/BigQueryDataSet.h"
#include "services/BigQueryLogServer.h"
#include "services/ads/AdMediationNames.h"
#include "services/ads/AdsEventHandler.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/TestHttpServer.h"

namespace {

using Velmo::Ads::Base::AdsMode;
using Velmo::Ads::Base::IntegrationType;

class AdsRevenue : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AdsEventHandler::Reset();
        Sdk::AppsFlyerSdk::Reset();
        Velmo::Ads::Base::AdMediationNames::Reset();
        Velmo::Logger::BigQueryLogServer::SetTimeOut(10);
        // Without retries a batch ends after a single attempt, which keeps the wait in Rows short.
        Velmo::Logger::BigQueryLogServer::SetRetryTimes(0);
        server.SetResponse("c", "ok");
        set = std::make_shared<Velmo::Logger::BigQueryDataSet>("ads", 10.0f,
                                                               std::vector<std::string>{server.BaseUrl() + "/c"});
    }
    void TearDown() override {
        AdsEventHandler::Reset();
        EngineTest::TearDown();
    }
    // The rows the collector got, as (table, row), once every batch has ended.
    std::vector<std::pair<std::string, Engine::Json>> Rows() {
        // Waiting lets the requests finish and RunFrame lets the engine handle the results, so
        // both are needed in each round. The limit of 400 rounds keeps a batch that never ends
        // from hanging the test.
        for (int i = 0; i < 400 && Velmo::Logger::BigQueryLogServer::Pending() > 0; ++i) {
            Engine::WebRequest::Wait(0.02f);
            Engine::Runtime::RunFrame(0.1f);
        }
        std::vector<std::pair<std::string, Engine::Json>> rows;
        for (const auto& r : server.Requests()) {
            const Engine::Json batch = Engine::JsonUtil::Parse(r.body);
            for (const auto& entry : batch["tables"])
                rows.emplace_back(entry["table_name"].get<std::string>(), entry["data"]);
        }
        // Batches may arrive in any order, so the rows are sorted by sequence number and then by
        // table name, which lets tests compare whole lists.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return std::make_pair(a.second["seq"].template get<int>(), a.first) <
                   std::make_pair(b.second["seq"].template get<int>(), b.first);
        });
        return rows;
    }
    // Builds the same path the handler uses for this user, so a test can put file content in place
    // before the handler reads it.
    std::filesystem::path File(const std::string& user) const {
        return Engine::Application::persistentDataPath() / ("ad_revenue_" + user + ".txt");
    }

    // Declared before `set` and therefore destroyed after it, so the address given to the data set
    // has a server behind it for as long as the fixture holds the set.
    TestSupport::TestHttpServer server;
    std::shared_ptr<Velmo::Logger::BigQueryDataSet> set;
    std::shared_ptr<AdsEventHandler> handler = AdsEventHandler::Instance();
};

TEST_F(AdsRevenue, PaidImpressionsBecomeRecordsOfThreeTables) {
    handler->Init(set, R"({"uid":"u1"})");
    handler->SetIntData("lv", 3);
    handler->OnAdPaid(AdsMode::REWARDED_VIDEO, IntegrationType::Max, "r0", "AppLovinAdapter", 12, "USD", "1", 1000000);
    handler->OnAdPaid(AdsMode::INTERSTITIAL, IntegrationType::AdMob, "i0", "x", 0, "USD", "2", 1000000);
    handler->OnAdPaid(AdsMode::BANNER, IntegrationType::IronSource, "b0", "y", 5, "EUR", "0", 1000000);
    const auto rows = Rows();
    // The number moves on between an impression's "ad_log_02" and "ad_log_03" rows. The rewarded
    // one gives 02 and 04 at 10000 and 03 at 10001; the interstitial, with value 0, gives 02 at
    // 10001 and 03 at 10002; the banner gives 02 and 04 at 10002 and 03 at 10003. That makes 3 + 2
    // + 3 = 8 rows, and rows with equal numbers in different tables can belong to different
    // impressions.
    ASSERT_EQ(rows.size(), 8u);
    // Sorted by sequence number, then table; a value of 0 has no "ad_log_04" row.
    const std::vector<std::pair<std::string, int>> expected = {
        {"ad_log_02", 10000}, {"ad_log_04", 10000}, {"ad_log_02", 10001}, {"ad_log_03", 10001},
        {"ad_log_02", 10002}, {"ad_log_03", 10002}, {"ad_log_04", 10002}, {"ad_log_03", 10003}};
    std::vector<std::pair<std::string, int>> seen;
    for (const auto& [table, row] : rows)
        seen.emplace_back(table, row["seq"].get<int>());
    EXPECT_EQ(seen, expected);

    // Gives a null Json when no row matches, so a lookup should be followed by a check on a field
    // that must be there.
    auto find = [&](const std::string& table, int seq) {
        for (const auto& [t, row] : rows)
            if (t == table && row["seq"] == seq)
                return row;
        return Engine::Json();
    };
    const Engine::Json a = find("ad_log_02", 10000);
    std::vector<std::string> keys;
    for (auto it = a.begin(); it != a.end(); ++it)
        keys.push_back(it.key());
    // Key order is part of the check: the base data comes first, then values set with SetIntData,
    // then the fields of the row itself.
    EXPECT_EQ(keys, (std::vector<std::string>{"uid", "lv", "seq", "trophy", "adunit_id", "adapter", "valuemicros",
                                              "value_k", "currency", "precision", "ad_group", "ctime"}));
    EXPECT_EQ(a["trophy"], 3);
    EXPECT_EQ(a["adapter"], "applovin");
    EXPECT_EQ(a["ad_group"], 2);
    EXPECT_EQ(a["valuemicros"], 12);
    // This is the rewarded impression's second row, not the interstitial's, which is why it has no
    // position.
    const Engine::Json b = find("ad_log_03", 10001);
    EXPECT_EQ(b["req_type"], 8);
    EXPECT_EQ(b["trophy"], 2);
    EXPECT_EQ(b["integration"], 3);
    EXPECT_FALSE(b.contains("position"));
    EXPECT_EQ(find("ad_log_02", 10001)["position"], 1);
    EXPECT_EQ(find("ad_log_03", 10002)["position"], 1);
    EXPECT_EQ(find("ad_log_04", 10002)["position"], 4);
    EXPECT_EQ(find("ad_log_03", 10003)["trophy"], 0);
    EXPECT_EQ(find("ad_log_03", 10003)["integration"], 1);
    // Each impression is also in the value file.
    EXPECT_EQ(handler->GetValueFileContent(), R"({"DataList":[{"Value":12,"ValueK":1000000,"Seq":1},)"
                                              R"({"Value":0,"ValueK":1000000,"Seq":2},)"
                                              R"({"Value":5,"ValueK":1000000,"Seq":3}]})");
    EXPECT_EQ(handler->LastSaveSeq(), 3);
}

TEST_F(AdsRevenue, WithoutADataSetNothingIsLeft) {
    handler->EnableAfLog(true, "ad_revenue_1", "AdRevenueMap");
    handler->OnAdPaid(AdsMode::BANNER, IntegrationType::AdMob, "b", "admob", 5, "USD", "1", 1000000);
    // Attribution logging is switched on, yet without a data set the impression leaves no row, no
    // file entry and no event, and the sequence number does not move.
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(handler->GetValueFileContent(), "");
    EXPECT_TRUE(Sdk::AppsFlyerSdk::Events().empty());
    EXPECT_EQ(handler->seq, 10000);
    // Base data that is no JSON object is refused and the old one kept.
    handler->SetBaseData(R"({"k":1})");
    // "[1]" is valid JSON but an array, and "{" does not parse. Neither may replace {"k":1}, so
    // "k" is still the first key of the rows sent later.
    handler->SetBaseData("[1]");
    handler->SetBaseData("{");
    handler->SetDataSet(set);
    handler->OnAdPaid(AdsMode::BANNER, IntegrationType::AdMob, "b", "admob", 0, "USD", "1", 1000000);
    const auto rows = Rows();
    // A value of 0 gives the "ad_log_02" and "ad_log_03" rows only.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].second.begin().key(), "k");
}

TEST_F(AdsRevenue, AttributionRevenue) {
    handler->Init(set, "{}");
    handler->EnableAfLog(true, "ad_rev", "Map");
    handler->OnAdPaid(AdsMode::REWARDED_VIDEO, IntegrationType::AdMob, "r", "Google AdMob", 12500, "USD", "1", 1000000);
    handler->OnAdPaid(AdsMode::REWARDED_VIDEO, IntegrationType::Max, "r", "ChartboostAdapter", 7, "USD", "1", 1000);
    handler->OnAdPaid(AdsMode::REWARDED_VIDEO, IntegrationType::Max, "r", "pangle", 7, "USD", "1", 1000000);
    const auto revenues = Sdk::AppsFlyerSdk::Revenues();
    ASSERT_EQ(revenues.size(), 2u); // an unknown network sends no revenue
    // The mediation network is found from the adapter text, and the monetization network is named
    // after the integration type. 12500 / 1000000 gives the revenue of 0.0125.
    EXPECT_EQ(revenues[0].mediationNetwork, Sdk::AppsFlyerMediationNetwork::GoogleAdMob);
    EXPECT_EQ(revenues[0].monetizationNetwork, "AdMob");
    EXPECT_DOUBLE_EQ(revenues[0].revenue, 0.0125);
    EXPECT_EQ(revenues[1].mediationNetwork, Sdk::AppsFlyerMediationNetwork::Chartboost);
    EXPECT_EQ(revenues[1].monetizationNetwork, "Max");
    EXPECT_EQ(revenues[1].revenue, 0.0); // valueK below 1,000,000: whole-number divisor 0
    const auto events = Sdk::AppsFlyerSdk::Events();
    // The named event is sent for all three impressions, including the "pangle" one that has no
    // revenue record. Its amount is the value divided by valueK, so 7 / 1000 is sent as "0.007".
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "ad_rev");
    EXPECT_EQ(events[0].values, (std::map<std::string, std::string>{{"af_currency", "USD"}, {"af_revenue", "0.0125"}}));
    EXPECT_EQ(events[1].values.at("af_revenue"), "0.007");

    // Thousands are grouped with commas and the decimal point stays even when no digits follow it,
    // so 2 becomes "2.".
    const std::vector<std::pair<double, std::string>> texts = {
        {0.0125, "0.0125"}, {1234.5, "1,234.5"}, {2, "2."}, {1234567.25, "1,234,567.25"}, {-1500, "-1,500."}};
    for (const auto& [v, text] : texts)
        EXPECT_EQ(AdsEventHandler::FormatRevenue(v), text) << v;
}

TEST_F(AdsRevenue, ValueFileTrimmedBySeq) {
    handler->SetUserID("u1");
    struct Case {
        int clear;
        std::vector<int> left;
        int lastSaveSeq;
    };
    // Entries up to and including `clear` are removed. Clearing to 0 keeps 5, 6 and 7; clearing to
    // 6 keeps only 7; clearing to 9 empties the list and raises the last saved number to 9,
    // although the file never held a 9.
    for (const Case& c : {Case{0, {5, 6, 7}, 7}, Case{6, {7}, 7}, Case{9, {}, 9}}) {
        // Written again in every round, because clearing changes the file on disk.
        Engine::Files::WriteAtomic(File("u1"), R"({"DataList":[{"Value":1,"ValueK":1000000,"Seq":5},)"
                                               R"({"Value":2,"ValueK":1000000,"Seq":6},)"
                                               R"({"Value":3,"ValueK":1000000,"Seq":7}]})");
        handler->ClearValueBySeq(c.clear);
        std::vector<int> left;
        for (const auto& d : AdValueDataList::Parse(handler->GetValueFileContent()).DataList)
            left.push_back(d.Seq);
        EXPECT_EQ(left, c.left) << c.clear;
        EXPECT_EQ(handler->LastSaveSeq(), c.lastSaveSeq) << c.clear;
    }
    // Another user has a file of its own; a damaged file starts again empty.
    handler->SetUserID("u2");
    EXPECT_EQ(handler->GetValueFileContent(), "");
    Engine::Files::WriteAtomic(File("u2"), "not json");
    handler->AddValueToFile(4, 1000);
    // Numbering belongs to the handler and not to the file: it goes on from the 9 left by the last
    // case, so this user's first entry is 10.
    EXPECT_EQ(handler->GetValueFileContent(), R"({"DataList":[{"Value":4,"ValueK":1000,"Seq":10}]})");
    EXPECT_TRUE(std::filesystem::exists(File("u1")));
    // An id that makes no plain file name writes nowhere.
    handler->SetUserID("../x");
    handler->AddValueToFile(1, 1);
    // Reading is refused for such an id as well, so the content comes back empty.
    EXPECT_EQ(handler->GetValueFileContent(), "");
    EXPECT_FALSE(std::filesystem::exists(Engine::Application::persistentDataPath().parent_path() / "x.txt"));
}

} // namespace

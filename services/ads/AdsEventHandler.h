#pragma once

// Turns every paid ad impression into analytics records (tables "ad_log_02",
// "ad_log_04" when the value is at least 1, and "ad_log_03"), optional attribution
// revenue data, and an entry in the per-user value file
// <persistent data path>/ad_revenue_<userID>.txt that the scripts read and trim.
// Every other ad event is ignored. Without a data set a paid impression leaves no
// trace at all.
//
// Paid impressions may arrive on any thread: the sequence numbers and the value file
// are guarded by one lock.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/engine/JsonUtil.h"
#include "services/ads/AdValueDataList.h"
#include "services/ads/IVelmoAdsEventHandle.h"

namespace Velmo::Logger {
class BigQueryDataSet;
}

class AdsEventHandler : public Velmo::Ads::Base::IVelmoAdsEventHandle {
public:
    using AdsMode = Velmo::Ads::Base::AdsMode;
    using IntegrationType = Velmo::Ads::Base::IntegrationType;

    static std::shared_ptr<AdsEventHandler> Instance();
    // A fresh singleton (tests).
    static void Reset();

    void Init(std::shared_ptr<Velmo::Logger::BigQueryDataSet> dataSet, const std::string& baseStr);
    void SetDataSet(std::shared_ptr<Velmo::Logger::BigQueryDataSet> dataSet);
    // Text that is not a JSON object is refused (logged); the base data stays as it was.
    void SetBaseData(const std::string& baseStr);
    // Nothing without base data.
    void SetIntData(const std::string& key, int val);
    void SetStrData(const std::string& key, const std::string& val);
    void EnableAfLog(bool enable, const std::string& eventName, const std::string& saveMapKey);
    void SetUserID(const std::string& uid);
    int LastSaveSeq() const;

    void AddValueToFile(std::int64_t value, int value_k);
    void ClearValueBySeq(int seq);
    // "" when the file is absent or cannot be read.
    std::string GetValueFileContent() const;

    void OnAdPaid(AdsMode adType, IntegrationType integrationType, const std::string& adUnit,
                  const std::string& adapter, std::int64_t value, const std::string& currency,
                  const std::string& precision, int valueK) override;
    void OnAdStartToLoad(AdsMode, IntegrationType, const std::string&) override {}
    void OnAdLoaded(AdsMode, IntegrationType, const std::string&, const std::string&) override {}
    void OnAdFailedToLoad(AdsMode, IntegrationType, const std::string&, const std::string&, const std::string&,
                          int) override {}
    void OnAdOpening(AdsMode, IntegrationType, const std::string&, const std::string&) override {}
    void OnAdFailedToShow(AdsMode, IntegrationType, const std::string&, const std::string&, const std::string&,
                          int) override {}
    void OnAdClosed(AdsMode, IntegrationType, const std::string&) override {}
    void OnAdClicked(AdsMode, IntegrationType, const std::string&) override {}
    void OnEarnReward(AdsMode, IntegrationType, const std::string&, const std::string&, const std::string&,
                      double) override {}

    // The attribution revenue value: value / "af_revenue" text as the event carries it.
    static std::string FormatRevenue(double revenue);

    int seq = 10000;
    bool enableAfLog = false;
    std::string afAdRevenueEventName = "ad_revenue_1";
    std::string afAdRevenueMapKey = "AdRevenueMap";
    std::string userID;

private:
    // The value file of the current user; none when the id makes no plain file name.
    std::optional<std::filesystem::path> ValueFile() const;
    AdValueDataList ReadList() const;
    void WriteList(const AdValueDataList& list) const;
    void AddValueLocked(std::int64_t value, int value_k);

    mutable std::recursive_mutex lock_;
    std::shared_ptr<Velmo::Logger::BigQueryDataSet> bigQueryDataSet;
    std::optional<Engine::Json> baseData;
    int lastSaveSeq = 0;
};

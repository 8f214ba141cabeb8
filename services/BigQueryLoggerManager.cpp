/*
 * Builds two data sets from the settings and drives them from the manager callbacks: Update ticks
 * them, OnPause tightens the uploader's limits and may flush, OnResume restores the limits. The
 * set list, the configured time-out and the record tables are static, so the registered manager
 * and the instance returned by Records share them.
 */
#include "services/BigQueryLoggerManager.h"

#include "core/GameManager.h"
#include "core/Setting/VelmoSetting.h"
#include "services/BQLogSetting.h"
#include "services/BigQueryLogServer.h"

namespace Velmo::Logger {

namespace {

// The section, or its defaults before the settings are loaded (tests, tools).
BQLogSetting Settings() {
    if (Setting::VelmoSetting::Initialized())
        if (auto* settings = Setting::VelmoSetting::Instance())
            if (auto section = settings->GetObjectSettingWithDefaultName<BQLogSetting>())
                return *section;
    return BQLogSetting{};
}

} // namespace

BigQueryLoggerManager* BigQueryLoggerManager::Current() {
    auto* gm = Core::GameManager::Existing();
    return gm && gm->Initialized() ? gm->GetManager<BigQueryLoggerManager>() : nullptr;
}

void BigQueryLoggerManager::Init() {
    // The list is static and can outlive an instance, so sets of an earlier Init are dropped
    // before new ones are added.
    _dataSetsList.clear();
    const BQLogSetting s = Settings();
    _sendDataOnPause = s.sendDataOnPause;
    // Kept apart from the uploader's own value, which OnPause overwrites; OnResume restores it
    // from here.
    _settingTimeOut = s.timeOut;
    BigQueryLogServer::SetTimeOut(s.timeOut);
    _defaultSet = AddSet(s.setName, s.pathProduct, s.delayTime);
    _gameEventSet = AddSet(s.setName, s.gameEventUrlProduct, s.delayTime);
}

std::shared_ptr<BigQueryDataSet> BigQueryLoggerManager::AddSet(const std::string& setName,
                                                               std::vector<std::string> urls, int delayTime) {
    auto set = std::make_shared<BigQueryDataSet>(setName, float(delayTime), std::move(urls));
    _dataSetsList.push_back(set);
    return set;
}

void BigQueryLoggerManager::SetAllSetsDelayTime(int delayTime) {
    for (auto& set : _dataSetsList)
        set->SetDelayTime(float(delayTime));
}

void BigQueryLoggerManager::ResetUrlsAfterHotfix() {
    const BQLogSetting s = Settings();
    _sendDataOnPause = s.sendDataOnPause;
    _settingTimeOut = s.timeOut;
    BigQueryLogServer::SetTimeOut(s.timeOut);
    if (_defaultSet)
        _defaultSet->SetUrls(s.pathProduct);
    if (_gameEventSet)
        _gameEventSet->SetUrls(s.gameEventUrlProduct);
}

void BigQueryLoggerManager::Update(std::uint32_t) {
    // A set's flush may add none; a copy keeps the walk safe if a set is added meanwhile.
    const auto sets = _dataSetsList;
    for (auto& set : sets)
        set->Update();
}

void BigQueryLoggerManager::OnPause() {
    // Both limits change before the flush, so the batches it sends already use them. A batch
    // already in flight that fails during the pause gets no further attempt.
    BigQueryLogServer::SetTimeOut(PAUSE_TIME_OUT);
    BigQueryLogServer::SetRetryTimes(0);
    if (!_sendDataOnPause)
        return;
    const auto sets = _dataSetsList;
    // With the flag at its default false, Flush(true) sends the delayed batch; with it set,
    // Flush(false) sends the immediate one instead.
    for (auto& set : sets)
        set->Flush(!_pauseFlushNotDelay);
}

void BigQueryLoggerManager::OnResume() {
    BigQueryLogServer::SetTimeOut(_settingTimeOut);
    BigQueryLogServer::SetRetryTimes(BigQueryLogServer::DEFAULT_RETRY_TIMES);
}

void BigQueryLoggerManager::SetSendDataOnPause(bool on) {
    if (auto* m = Current())
        m->_sendDataOnPause = on;
}

BigQueryLoggerManager& BigQueryLoggerManager::Records() {
    static BigQueryLoggerManager instance;
    return instance;
}

void BigQueryLoggerManager::Log(const std::string& table, Engine::Json record) {
    auto& rows = tables_[table];
    rows.push_back(std::move(record));
    // A push onto 1000 rows makes 1001, and the oldest goes.
    if (rows.size() > RECORD_LIMIT)
        rows.pop_front();
}

} // namespace Velmo::Logger

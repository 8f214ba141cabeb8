#pragma once

// The analytics manager: owns the data sets (the default set and the game-event set,
// both from the settings section "BQLogSetting"), ticks their delayed batches each
// logic step and flushes them when the app is paused (when the settings ask). While
// paused the uploader makes a single 3-second attempt per batch.
//
// It also keeps the fix-log records handed to the default set, by table, for the
// developer's boot report and the tests (bounded: the last RECORD_LIMIT per table).

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IManager.h"
#include "platform/engine/JsonUtil.h"
#include "services/BigQueryDataSet.h"

namespace Velmo::Logger {

class BigQueryLoggerManager : public Velmo::Core::IManager {
public:
    static constexpr int PAUSE_TIME_OUT = 3;
    static constexpr std::size_t RECORD_LIMIT = 1000;

    // The registry's manager, or null (no registry, or none registered).
    static BigQueryLoggerManager* Current();

    void Init() override;
    void Update(std::uint32_t currentFrameCount) override;
    void OnPause() override;
    void OnResume() override;
    void OnDestroy() override { ClearSets(); }

    static std::shared_ptr<BigQueryDataSet> AddSet(const std::string& setName, std::vector<std::string> urls,
                                                   int delayTime);
    std::shared_ptr<BigQueryDataSet> GetSet() const { return _defaultSet; }
    std::shared_ptr<BigQueryDataSet> GetGameEventSet() const { return _gameEventSet; }
    static void ClearSets() { _dataSetsList.clear(); }
    static const std::vector<std::shared_ptr<BigQueryDataSet>>& Sets() { return _dataSetsList; }
    static void SetAllSetsDelayTime(int delayTime);
    // Settings read again after a content update reloaded them; rows waiting in a
    // batch go to the new URLs.
    void ResetUrlsAfterHotfix();

    // On the registered manager (none: nothing).
    static void SetSendDataOnPause(bool on);
    static void SetPauseFlushNotDelay(bool on) { _pauseFlushNotDelay = on; }

    // The record of fix-log rows (see above).
    static BigQueryLoggerManager& Records();
    void Log(const std::string& table, Engine::Json record);
    const std::deque<Engine::Json>& Table(const std::string& table) { return tables_[table]; }
    void Clear() { tables_.clear(); }

private:
    inline static std::vector<std::shared_ptr<BigQueryDataSet>> _dataSetsList;
    inline static int _settingTimeOut = 10;
    inline static bool _pauseFlushNotDelay = false;
    inline static std::map<std::string, std::deque<Engine::Json>> tables_;

    std::shared_ptr<BigQueryDataSet> _defaultSet;
    std::shared_ptr<BigQueryDataSet> _gameEventSet;
    bool _sendDataOnPause = false;
};

} // namespace Velmo::Logger

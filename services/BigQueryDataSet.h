#pragma once

// The rows of one analytics data set, batched as JSON text built by appending (no
// tree per batch): a delayed batch sent every delayTime seconds of game time by
// Update, and an immediate batch sent right after each of its rows. A batch on the
// wire:
//   {"dataset":"<name>","tables":[{"table_name":"<t>","data":<row>},...],"recordId":"<uuid>"}
// where a row is the caller's JSON object with the common parameters (when asked for)
// and "ctime" (Unix seconds, clamped) added before its closing brace.
//
// Delayed rows, Update and Flush(true) belong to the main thread; LogImmediately may
// be called from any thread.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/JsonUtil.h"

namespace Velmo::Logger {

class BigQueryDataSet {
public:
    BigQueryDataSet(std::string dataSetName, float delayTime, std::vector<std::string> urls);

    // A row that is not a JSON object with at least one member is refused with an
    // error in the log: it would spoil every other row of its batch.
    void LogDelay(const std::string& tableName, const Engine::Json& data, bool autoFillCommonParams);
    void LogDelay(const std::string& tableName, const std::string& jsonData, bool autoFillCommonParams);
    void LogDelay(const std::string& tableName, const char* jsonData, bool autoFillCommonParams) {
        LogDelay(tableName, std::string(jsonData), autoFillCommonParams);
    }
    void LogImmediately(const std::string& tableName, const Engine::Json& data, bool autoFillCommonParams);
    void LogImmediately(const std::string& tableName, const std::string& jsonData, bool autoFillCommonParams);
    void LogImmediately(const std::string& tableName, const char* jsonData, bool autoFillCommonParams) {
        LogImmediately(tableName, std::string(jsonData), autoFillCommonParams);
    }

    // A text value is written as a JSON string, anything else as its JSON text. A
    // known key keeps its place; a new one goes last.
    void AddCommonParam(const std::string& key, const Engine::Json& value);
    void AddCommonParamObj(const std::string& key, const Engine::Json& value);
    void RemoveCommonParam(const std::string& key);

    // Hands the batch to the uploader and opens a new one; an empty batch sends nothing.
    void Flush(bool isDelay);
    // Flushes the delayed batch when more than delayTime seconds of game time passed
    // since the last time it did (always on the first call).
    void Update();

    void SetDelayTime(float delayTime) { _delayTime = delayTime; }
    float DelayTime() const { return _delayTime; }
    std::vector<std::string> GetUrls() const;
    void SetUrls(std::vector<std::string> urls);
    // The set's head, the batch and "}": the whole batch text once Flush closed it.
    std::string GetString(bool isDelay) const;
    const std::string& Name() const { return name_; }

    // Rows written since the set was made (immediate rows may come from other threads).
    std::atomic<int> LogCountSinceStartup{0};

private:
    // Appends the row to batch; false (logged) for a refused row.
    bool WriteRow(const std::string& tableName, const std::string& row, bool autoFillCommonParams, std::string& batch,
                  std::string& scratch, std::string& lastCommonParams);
    std::string name_;
    std::string _dataSet;
    std::string _delayTables;
    std::string _immediatelyTables;
    std::string _delayStringBuilderData;
    std::string _immediatelyStringBuilderData;
    std::vector<std::string> _commonParamsKeyList;
    std::vector<std::string> _commonParamsList;
    std::string _delayLastCommonParams;
    std::string _immediatelyLastCommonParams;
    float _delayTime = 0.0f;
    float _lastTime = -1.0f;
    std::vector<std::string> _urls;

    // Guards the immediate batch and its scratch space, and the common parameters,
    // which an immediate row reads from another thread.
    mutable std::recursive_mutex immediateLock_;
    mutable std::mutex urlsLock_;
};

} // namespace Velmo::Logger

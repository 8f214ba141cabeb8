/*
 * Collects log rows as JSON text and hands them to the log server in batches. Both ways of logging
 * go through WriteRow, which completes a row and appends it to a batch that starts as "[".
 * LogDelay leaves its batch for Update to send once the delay has passed, while LogImmediately
 * sends at once. Flush closes a batch, has it sent and starts it again; GetString puts the data
 * set's header in front. The immediate batch and changes to the common parameters are guarded by
 * immediateLock_, the URLs by a lock of their own.
 */
#include "services/BigQueryDataSet.h"

#include <algorithm>
#include <random>

#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "services/BigQueryLogServer.h"
#include "services/Constant.h"

namespace Velmo::Logger {

namespace {

// A JSON string of the text. For the plain identifiers and texts the callers pass this
// is the text between quotes; anything else stays valid JSON instead of spoiling the batch.
std::string Quoted(const std::string& text) {
    return Engine::JsonUtil::Dump(Engine::Json(text));
}

std::string NewUuid() {
    // One generator per thread, so batches closed on different threads need no lock here. Two
    // draws fill the 64-bit seed.
    thread_local std::mt19937_64 random{std::random_device{}() ^ (std::uint64_t(std::random_device{}()) << 32)};
    std::uint64_t hi = random(), lo = random();
    // The third group's first digit becomes 4: 0xABCD turns into 0x4BCD.
    hi = (hi & ~std::uint64_t(0xF000)) | 0x4000;                          // version 4
    // The top two bits become 10, so the fourth group begins with 8, 9, a or b; a leading f, for
    // instance, becomes b.
    lo = (lo & ~(std::uint64_t(0xC) << 60)) | (std::uint64_t(0x8) << 60); // RFC 4122 variant
    // 32 hex digits, four hyphens and the closing NUL.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(hi >> 32), unsigned((hi >> 16) & 0xFFFF),
                  unsigned(hi & 0xFFFF), unsigned(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFULL));
    return text;
}

std::int64_t RowTime() {
    const std::int64_t seconds = Engine::DateTime::UnixTimeMilliseconds() / 1000;
    // A device clock that is far off yields the nearest bound instead of a time outside the range.
    return std::clamp(seconds, Constant::MinCTime, Constant::MaxCTime);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The row without its closing brace (and the blanks after it); false when the text is
// not a JSON object with at least one member.
bool OpenRow(const std::string& row, std::string& out) {
    // The parser takes a NUL byte for the end of the text; JSON never holds a raw one.
    if (row.find('\0') != std::string::npos || !Engine::Json::accept(row))
        return false;
    std::size_t first = 0;
    while (first < row.size() && IsSpace(row[first]))
        ++first;
    std::size_t end = row.size();
    while (end > first && IsSpace(row[end - 1]))
        --end;
    // Valid JSON can also be a number, a text or an array, and none of these can take further
    // members.
    if (end - first < 2 || row[first] != '{' || row[end - 1] != '}')
        return false;
    std::size_t last = end - 1;
    while (last > first + 1 && IsSpace(row[last - 1]))
        --last;
    // WriteRow goes on with a comma, and after a bare "{" that would no longer be JSON. Blanks
    // between the braces were skipped above, so "{ }" is refused too.
    if (last == first + 1) // "{}"
        return false;
    out.assign(row, 0, end - 1);
    return true;
}

} // namespace

BigQueryDataSet::BigQueryDataSet(std::string dataSetName, float delayTime, std::vector<std::string> urls)
    : name_(std::move(dataSetName)), _delayTime(delayTime), _urls(std::move(urls)) {
    // Left open after the tables key: GetString appends the batch and the last brace.
    _dataSet =
        std::string("{") + Quoted(Constant::DataSetKey) + ":" + Quoted(name_) + "," + Quoted(Constant::TablesKey) + ":";
    _delayTables = "[";
    _immediatelyTables = "[";
}

// Works on the strings of either path, so the two never share a buffer. The batch is touched only
// after the row has passed OpenRow, so a refused row leaves it as it was. With common parameters a
// = 1 and b = 2, the row {"x":5} gains ,"a":1,"b":2 and then the time and its closing brace.
bool BigQueryDataSet::WriteRow(const std::string& tableName, const std::string& row, bool autoFillCommonParams,
                               std::string& batch, std::string& scratch, std::string& lastCommonParams) {
    if (!OpenRow(row, scratch)) {
        Engine::Debug::LogError("[BQ] " + name_ + "." + tableName + ": a row must be a JSON object with members");
        scratch.clear();
        return false;
    }
    if (autoFillCommonParams && !_commonParamsList.empty()) {
        // The joined parameters are kept between rows and built again only when empty, which is
        // why every change to the list clears them.
        if (lastCommonParams.empty())
            for (const std::string& member : _commonParamsList)
                lastCommonParams += "," + member;
        scratch += lastCommonParams;
    }
    scratch += std::string(",") + Quoted(Constant::TimeKey) + ":" + std::to_string(RowTime()) + "}";
    // More than the opening "[" means a row is already there and needs a comma after it.
    if (batch.size() > 1)
        batch += ",";
    batch += std::string("{") + Quoted(Constant::TableNameKey) + ":" + Quoted(tableName) + "," +
             Quoted(Constant::DataKey) + ":" + scratch + "}";
    scratch.clear();
    return true;
}

void BigQueryDataSet::LogDelay(const std::string& tableName, const Engine::Json& data, bool autoFillCommonParams) {
    LogDelay(tableName, Engine::JsonUtil::Dump(data, 2), autoFillCommonParams);
}

void BigQueryDataSet::LogDelay(const std::string& tableName, const std::string& jsonData, bool autoFillCommonParams) {
    if (WriteRow(tableName, jsonData, autoFillCommonParams, _delayTables, _delayStringBuilderData,
                 _delayLastCommonParams))
        ++LogCountSinceStartup;
}

void BigQueryDataSet::LogImmediately(const std::string& tableName, const Engine::Json& data,
                                     bool autoFillCommonParams) {
    LogImmediately(tableName, Engine::JsonUtil::Dump(data, 2), autoFillCommonParams);
}

void BigQueryDataSet::LogImmediately(const std::string& tableName, const std::string& jsonData,
                                     bool autoFillCommonParams) {
    bool written = false;
    {
        // Held over both the writing and the sending, so no other thread's row gets in between.
        // Flush and GetString lock it again on the same thread, which works because the mutex is
        // recursive.
        std::lock_guard lock(immediateLock_);
        written = WriteRow(tableName, jsonData, autoFillCommonParams, _immediatelyTables, _immediatelyStringBuilderData,
                           _immediatelyLastCommonParams);
        if (written)
            Flush(false);
    }
    if (written)
        ++LogCountSinceStartup;
}

void BigQueryDataSet::AddCommonParam(const std::string& key, const Engine::Json& value) {
    const std::string member = Quoted(key) + ":" + Engine::JsonUtil::Dump(value);
    std::lock_guard lock(immediateLock_);
    // The two lists run in parallel: a key and its finished "key":value text share one index. A
    // known key is replaced in place and keeps its position.
    auto it = std::find(_commonParamsKeyList.begin(), _commonParamsKeyList.end(), key);
    if (it != _commonParamsKeyList.end()) {
        _commonParamsList[std::size_t(it - _commonParamsKeyList.begin())] = member;
    } else {
        _commonParamsKeyList.push_back(key);
        _commonParamsList.push_back(member);
    }
    _delayLastCommonParams.clear();
    _immediatelyLastCommonParams.clear();
}

void BigQueryDataSet::AddCommonParamObj(const std::string& key, const Engine::Json& value) {
    AddCommonParam(key, value);
}

void BigQueryDataSet::RemoveCommonParam(const std::string& key) {
    std::lock_guard lock(immediateLock_);
    auto it = std::find(_commonParamsKeyList.begin(), _commonParamsKeyList.end(), key);
    if (it == _commonParamsKeyList.end())
        return;
    // The text goes first, because erasing the key invalidates the iterator that gives the index.
    _commonParamsList.erase(_commonParamsList.begin() + (it - _commonParamsKeyList.begin()));
    _commonParamsKeyList.erase(it);
    _delayLastCommonParams.clear();
    _immediatelyLastCommonParams.clear();
}

// Between closing the batch and resetting it, GetString returns a complete JSON object; at other
// times the array is still open. The sender therefore has to take the text during the call. The
// delayed batch is used without the lock, so LogDelay, Update and Flush(true) belong on one
// thread.
void BigQueryDataSet::Flush(bool isDelay) {
    std::unique_lock<std::recursive_mutex> lock;
    if (!isDelay)
        lock = std::unique_lock(immediateLock_);
    std::string& batch = isDelay ? _delayTables : _immediatelyTables;
    // Nothing was logged, so no empty batch is sent.
    if (batch == "[")
        return;
    batch += std::string("],") + Quoted(Constant::UuidKey) + ":" + Quoted(NewUuid());
    if (isDelay)
        BigQueryLogServer::SendInMainThread(*this);
    else
        BigQueryLogServer::SendInWorkerThread(*this);
    batch = "[";
}

void BigQueryDataSet::Update() {
    const float now = Engine::Time::time();
    // A negative _lastTime means no flush yet, so the first call flushes at once. The timer
    // restarts even when the batch was empty: with a delay of 10, a flush at 30 is followed by the
    // next one only after 40.
    if (_lastTime < 0.0f || now - _lastTime > _delayTime) {
        _lastTime = now;
        Flush(true);
    }
}

// Returns a copy, so a sender can go through the list while SetUrls replaces it.
std::vector<std::string> BigQueryDataSet::GetUrls() const {
    std::lock_guard lock(urlsLock_);
    return _urls;
}

void BigQueryDataSet::SetUrls(std::vector<std::string> urls) {
    std::lock_guard lock(urlsLock_);
    _urls = std::move(urls);
}

std::string BigQueryDataSet::GetString(bool isDelay) const {
    if (isDelay)
        return _dataSet + _delayTables + "}";
    std::lock_guard lock(immediateLock_);
    return _dataSet + _immediatelyTables + "}";
}

} // namespace Velmo::Logger

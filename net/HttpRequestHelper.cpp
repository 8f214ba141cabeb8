/*
 * Sends HTTP requests for scripts and C++ callers and uploads client log rows in batches. Direct
 * requests are entered in a map under their number and answer the Lua callback only while they are
 * still that entry. The engine-request families turn a failure into a JSON reply, so the caller
 * hears of it as well. Log rows wait in one queue, a busy flag lets one upload run at a time, and
 * rows leave after a successful upload, by age or, when attempts are limited, after too many
 * sends.
 */
#include "net/HttpRequestHelper.h"

#include <cctype>

#include "core/CoroutineManager.h"
#include "core/Lua/LuaStateManager.h"
#include "core/Tools/SystemInfoHelper.h"
#include "net/HttpManager.h"
#include "net/NetLogHooks.h"
#include "net/ResponseData.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WebRequest.h"
#include "platform/native/AndroidPhone.h"
#include "platform/native/CallLog.h"

namespace {

std::int64_t NowSeconds() {
    return Engine::DateTime::UnixTimeMilliseconds() / 1000;
}

// Form encoding of one name or value: unreserved characters as they are, a blank as
// "+", every other byte as %XX.
std::string FormEscape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned because std::isalnum is undefined for negative values and the shift below
    // needs 0 to 255.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            // High four bits first, then the low four: "/" is 0x2F and becomes "%2F".
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// Only the pairs FormFields accepts are written: "a=1&b=x y&c" becomes "a=1&b=x+y". With no valid
// pair the body is empty.
std::string FormBody(const std::string& args) {
    std::string body;
    for (const auto& [name, value] : HttpRequestHelper::FormFields(args))
        body += (body.empty() ? "" : "&") + FormEscape(name) + "=" + FormEscape(value);
    return body;
}

// Characters outside ASCII become '?' (each UTF-8 sequence one '?').
std::string Ascii(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // ASCII passes unchanged. Of a longer UTF-8 sequence the lead byte gives the "?" and
            // continuation bytes (10xxxxxx) are dropped, so the two bytes C3 A9 become one "?".
            out.push_back(static_cast<char>(c));
        } else if ((c & 0xC0) != 0x80) {
            out.push_back('?');
        }
    }
    return out;
}

// A script callback that fails is logged; the helper goes on.
void Reply(const HttpRequestHelper::Callback& callBack, const std::string& text) {
    if (!callBack)
        return;
    // Caught per callback, so in a combined log reply one failure does not keep the later
    // callbacks from running, and Upload can go on to remove its rows.
    try {
        callBack(text);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[HttpRequestHelper] callback: ") + e.what());
    }
}

} // namespace

// The three keys are written whether set or not; an unset one becomes null.
std::string ResponseData::ToJson() const {
    Engine::Json j = Engine::Json::object();
    j["code"] = code ? Engine::Json(*code) : Engine::Json(nullptr);
    j["message"] = message ? Engine::Json(*message) : Engine::Json(nullptr);
    j["data"] = data ? Engine::Json(*data) : Engine::Json(nullptr);
    return Engine::JsonUtil::Dump(j);
}

// Built anew on each call, so callers can add their own headers to the result.
std::vector<std::pair<std::string, std::string>> HttpRequestHelper::Headers() {
    return {{"OS-TYPE", "android"}, {"APP-VERSION", Velmo::Core::Tools::SystemInfoHelper::GetVersionCode()}};
}

// Empty parts are left out with their separator: "base", "m" and "a=1" give "base/m?a=1", and
// without args "base/m". The args are not escaped here.
std::string HttpRequestHelper::Url(const std::string& url, const std::string& method, const std::string& args) {
    std::string out = url;
    if (!method.empty())
        out += "/" + method;
    if (!args.empty())
        out += "?" + args;
    return out;
}

std::vector<std::pair<std::string, std::string>> HttpRequestHelper::FormFields(const std::string& args) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    // The end position is allowed too: it gives an empty piece, which has no "=" and is skipped,
    // and the next start ends the loop.
    while (start <= args.size()) {
        std::size_t end = args.find('&', start);
        if (end == std::string::npos)
            end = args.size();
        const std::string piece = args.substr(start, end - start);
        const std::size_t eq = piece.find('=');
        if (eq != std::string::npos) {
            const std::string name = piece.substr(0, eq);
            std::string value = piece.substr(eq + 1);
            value = value.substr(0, value.find('=')); // the second part only
            const bool seen = std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
            // Pairs with an empty name or value are dropped and the first of equal names wins:
            // "a=1&a=2&b=&c=x=y" gives a=1 and c=x.
            if (!name.empty() && !value.empty() && !seen)
                fields.emplace_back(name, std::move(value));
        }
        start = end + 1;
    }
    return fields;
}

void HttpRequestHelper::Start(Engine::Routine routine) {
    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(nullptr, std::move(routine));
}

// The reply is dropped when there is no Lua state or the callback function is not defined. Script
// errors are logged here so they do not end the calling coroutine.
void HttpRequestHelper::CallScript(const std::string& reply, int reqEnum, int reqId) {
    auto* host = Voru::Game::LuaStateManager::Current();
    if (!host)
        return;
    auto function = host->GetGameLuaFunction(CALLBACK_FUNCTION);
    if (!function)
        return;
    try {
        function->Call(reply, reqEnum, reqId);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(CALLBACK_FUNCTION) + ": " + e.what());
    }
}

// ----- direct requests -----

void HttpRequestHelper::Require(const std::string& url, const std::string& method, const std::string& args, int reqEnum,
                                int reqId, bool bPost) {
    const std::string target = Url(url, method, args);
    // For a POST the args travel in the address and the body stays empty.
    auto request = bPost ? Engine::WebRequest::Post(target, "", Headers()) : Engine::WebRequest::Get(target, Headers());
    request->timeoutSeconds = static_cast<float>(Timeout);
    // A later request with the same number replaces this entry, and the earlier one then ends in
    // Direct without a reply.
    requiresMap[reqId] = request;
    request->Send();
    Start(Direct(request, ReqStruct{reqEnum, reqId}));
}

void HttpRequestHelper::FormRequire(const std::string& url, const std::string& method, const std::string& args,
                                    int reqEnum, int reqId) {
    auto headers = Headers();
    headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    // The args are sent as given, without form escaping, apart from non-ASCII characters. The
    // method is appended even when it is empty.
    auto request = Engine::WebRequest::Post(url + "/" + method, Ascii(args), std::move(headers));
    request->timeoutSeconds = static_cast<float>(Timeout);
    requiresMap[reqId] = request;
    request->Send();
    // Handled here because Direct gives the script no reply for a failed request.
    if (request->isDone() && request->result() == Engine::WebRequest::Result::ConnectionError) {
        // The request could not even be made.
        requiresMap.erase(reqId);
        CallScript(FORM_ERROR_REPLY, reqEnum, reqId);
        NetLogHooks::FixLog("FORM_REQEUST_ERROR", method, request->error());
        return;
    }
    Start(Direct(request, ReqStruct{reqEnum, reqId}));
}

Engine::Routine HttpRequestHelper::Direct(std::shared_ptr<Engine::WebRequest> request, ReqStruct state) {
    co_await request->Done();
    // Looked up after the wait, since the entry may have been replaced or cleared in the meantime.
    auto it = requiresMap.find(state.reqId);
    // Answered only while this request is the one entered under its number.
    if (it == requiresMap.end() || it->second != request)
        co_return;
    // Removed before the script runs, so the script can send a new request under the same number
    // without losing it.
    requiresMap.erase(it);
    // Anything but status 200 with a non-empty body ends without a reply.
    if (request->result() != Engine::WebRequest::Result::Success || request->responseCode() != 200)
        co_return;
    const std::string body = request->text();
    if (!body.empty())
        CallScript(body, state.reqEnum, state.reqId);
}

// ----- engine-request families -----

void HttpRequestHelper::WebRequire(const std::string& url, const std::string& method, const std::string& args,
                                   int reqEnum, int reqId, bool bPost) {
    // Once this flag is set, the engine-request families and the log return without sending or
    // answering.
    if (destroyed)
        return;
    const std::string target = Url(url, method, args);
    auto request = bPost ? Engine::WebRequest::Post(target, "", Headers()) : Engine::WebRequest::Get(target, Headers());
    Start(EngineRequest(std::move(request), Family::Web, method, ReqStruct{reqEnum, reqId}, nullptr));
}

// Sends the args in the address with an empty body, and answers the C++ callback instead of the
// Lua function.
void HttpRequestHelper::C_Require(const std::string& url, const std::string& method, const std::string& args,
                                  Callback callBack) {
    if (destroyed)
        return;
    auto request = Engine::WebRequest::Post(Url(url, method, args), "", Headers());
    Start(EngineRequest(std::move(request), Family::C, method, {}, std::move(callBack)));
}

// Sends the args as an escaped form body, where C_Require puts them in the address.
void HttpRequestHelper::CS_Require(const std::string& url, const std::string& method, const std::string& args,
                                   Callback callBack) {
    if (destroyed)
        return;
    auto headers = Headers();
    headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    auto request = Engine::WebRequest::Post(url + "/" + method, FormBody(args), std::move(headers));
    Start(EngineRequest(std::move(request), Family::CS, method, {}, std::move(callBack)));
}

// The same form request as CS_Require, but answered through the Lua function with reqEnum and
// reqId.
void HttpRequestHelper::Post_FormRequire(const std::string& url, const std::string& method, const std::string& args,
                                         int reqEnum, int reqId) {
    if (destroyed)
        return;
    auto headers = Headers();
    headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    auto request = Engine::WebRequest::Post(url + "/" + method, FormBody(args), std::move(headers));
    Start(EngineRequest(std::move(request), Family::PostForm, method, ReqStruct{reqEnum, reqId}, nullptr));
}

// Takes its parameters by value because it outlives the call that started it. The method name
// serves only the error log.
Engine::Routine HttpRequestHelper::EngineRequest(std::shared_ptr<Engine::WebRequest> request, Family family,
                                                 std::string method, ReqStruct state, Callback callBack) {
    request->Send();
    co_await request->Done();
    std::string reply;
    if (request->result() == Engine::WebRequest::Result::Success) {
        reply = request->text();
    } else {
        const std::string error = request->error();
        ResponseData data;
        // A failed request still gets a reply, with code "-1". Only the Web family adds the error
        // text and an empty data field.
        data.code = "-1";
        if (family == Family::Web) {
            data.message = error;
            data.data = "";
        }
        reply = data.ToJson();
        if (!error.empty()) {
            // Web errors are logged with the user id, C and CS errors without it, and PostForm
            // errors are not logged.
            if (family == Family::Web)
                NetLogHooks::FixLog("WEB_REQUEST_ERROR", method,
                                    "uid:" + Engine::PlayerPrefs::GetString("User_ID") + " error:" + error);
            else if (family == Family::C || family == Family::CS)
                NetLogHooks::FixLog("WEB_REQUEST_ERROR", method, error);
        }
    }
    // Released before the reply goes out; the text was copied above.
    request.reset();
    if (family == Family::C || family == Family::CS) {
        Reply(callBack, reply);
    } else {
        CallScript(reply, state.reqEnum, state.reqId);
    }
}

// ----- client log -----

void HttpRequestHelper::C_LogRequire(const std::string& url, const std::string& method, const std::string& args,
                                     Callback callBack, bool clear) {
    if (destroyed)
        return;
    // For a log row, method is the table name and args the row's JSON text.
    LogRequireQueue.push_back(ReqLogStruct{url, method, args, std::move(callBack), 0});
    StartLogRequire(clear);
}

// Rows that do not parse or are not JSON objects are left out of the batch. Upload still removes
// them from the queue, because its count is that of the rows and not of the tables.
std::string HttpRequestHelper::BuildLogList(const std::string& datasetName, const std::deque<ReqLogStruct>& rows) {
    Engine::Json tables = Engine::Json::array();
    for (const ReqLogStruct& row : rows) {
        try {
            Engine::Json data = Engine::JsonUtil::Parse(row.args, "log row");
            if (!data.is_object())
                continue;
            Engine::Json table = Engine::Json::object();
            table["table_name"] = row.method;
            table["data"] = std::move(data);
            tables.push_back(std::move(table));
        } catch (const Engine::JsonError&) {
            // left out of the batch
        }
    }
    Engine::Json batch = Engine::Json::object();
    batch["dataset"] = datasetName;
    batch["tables"] = std::move(tables);
    return Engine::JsonUtil::Dump(batch);
}

namespace {

// Keeps the newest MAX_LOG_ROWS rows; the older ones go together with their callbacks.
void DropOldest(std::deque<ReqLogStruct>& queue) {
    while (queue.size() > HttpRequestHelper::MAX_LOG_ROWS)
        queue.pop_front();
}

} // namespace

void HttpRequestHelper::StartLogRequire(bool clear) {
    // A second upload must not start while one runs: it would send the same rows again, and each
    // would then remove its count from the front.
    if (destroyed || LogRequireing || LogRequireQueue.empty())
        return;
    const std::int64_t now = NowSeconds();
    // Waits only while the queue is short, the last start is recent and clear is not set. With 10
    // rows and 5 seconds as limits, 3 rows after 4 seconds wait, while 10 rows, or 3 after 5
    // seconds, go out.
    if (static_cast<int>(LogRequireQueue.size()) < LogRequireMaxCache &&
        now < LastLogRequireTime + LogRequireTimeDelta && !clear)
        return;
    DropOldest(LogRequireQueue);
    if (NeedLimitRequestTimes) {
        // Read once, so all rows of this pass are held to the same limit.
        const int limit = LimitTimes.load();
        std::deque<ReqLogStruct> kept;
        for (ReqLogStruct& row : LogRequireQueue) {
            // With a limit of 3 a row goes out on three passes, its counter rising from 0 to 3,
            // and the fourth pass drops it.
            if (row.SendTimes >= limit)
                continue;
            ++row.SendTimes;
            kept.push_back(std::move(row));
        }
        LogRequireQueue.swap(kept);
        if (LogRequireQueue.empty())
            return;
    }
    const std::string batch = BuildLogList(HttpManager::GetBqDataSetName(), LogRequireQueue);
    // Copied out of the rows, because the queue may be emptied before the reply arrives.
    std::vector<Callback> callbacks;
    for (const ReqLogStruct& row : LogRequireQueue)
        if (row.callBack)
            callbacks.push_back(row.callBack);
    Callback combined = [callbacks](const std::string& text) {
        for (const auto& c : callbacks)
            Reply(c, text);
    };
    // Set before the coroutine starts, because Upload clears it at its end.
    LogRequireing = true;
    // Counts from the start of the upload, so a short batch that failed waits the full interval
    // before it is tried again.
    LastLogRequireTime = now;
    // The whole batch goes to the first row's address. The count marks the rows it covers, as rows
    // added during the upload join behind them.
    Start(Upload(LogRequireQueue.front().url, batch, static_cast<int>(LogRequireQueue.size()), std::move(combined)));
}

Engine::Routine HttpRequestHelper::Upload(std::string url, std::string batch, int count, Callback callBack) {
    auto headers = Headers();
    headers.insert(headers.begin(), {"Content-Type", "application/json;charset=utf-8"});
    auto request = Engine::WebRequest::Post(url + "/addClientLog", std::move(batch), std::move(headers));
    request->timeoutSeconds = static_cast<float>(Timeout);
    request->Send();
    co_await request->Done();
    if (request->result() == Engine::WebRequest::Result::Success) {
        const std::string text = request->text();
        request.reset();
        // Runs while the busy flag is still set, so a callback that logs a row adds it to the
        // queue without starting another upload.
        Reply(callBack, text);
        // The queue may have been emptied meanwhile (restart).
        for (int i = 0; i < count && !LogRequireQueue.empty(); ++i)
            LogRequireQueue.pop_front();
        // Cleared before the call below, which would otherwise return at once. That call sends
        // rows that came in meanwhile if they are due.
        LogRequireing = false;
        StartLogRequire(false);
        co_return;
    }
    // After a failure the rows stay queued. The error is logged once the front row has used up its
    // attempts, and these are counted only while NeedLimitRequestTimes is on.
    if (NeedSendHttpRequestError && !LogRequireQueue.empty() && LogRequireQueue.front().SendTimes >= LimitTimes.load())
        NetLogHooks::FixLog("HTTP_ERROR", std::to_string(request->responseCode()), request->error());
    LogRequireing = false;
}

// Rows not yet uploaded are lost, and their callbacks go with them.
void HttpRequestHelper::Dispose() {
    LogRequireing = false;
    LogRequireQueue.clear();
}

void HttpRequestHelper::SendLogData2Android() {
    try {
        // The first row supplies the upload address for the batch, so nothing is handed over
        // without one.
        if (LogRequireQueue.empty() || LogRequireQueue.front().url.empty())
            return;
        DropOldest(LogRequireQueue);
        const std::string batch = BuildLogList(HttpManager::GetBqDataSetName(), LogRequireQueue);
        // The rows stay in the queue after this, so a later upload still includes them.
        Native::CallLog::Record(Native::AndroidPhone::JOB_SCHEDULER_TOOL, "SetPostBlogData",
                                {LogRequireQueue.front().url + "/addClientLog", batch,
                                 Velmo::Core::Tools::SystemInfoHelper::GetVersionCode()});
    } catch (const std::exception&) {
    }
}

void HttpRequestHelper::ClearAndroidLogData() {
    try {
        Native::CallLog::Record(Native::AndroidPhone::JOB_SCHEDULER_TOOL, "ClearLogData");
    } catch (const std::exception&) {
    }
}

void HttpRequestHelper::Reset() {
    // Direct requests still under way find no entry afterwards and end without a reply.
    requiresMap.clear();
    AddReqId = 0;
    acToken.clear();
    destroyed = false;
    Dispose();
    LogRequireTimeDelta = 5;
    // Zero makes the first row after a reset go out at once, as the interval since then has long
    // passed.
    LastLogRequireTime = 0;
    LogRequireMaxCache = 10;
    NeedLimitRequestTimes = false;
    NeedSendHttpRequestError = false;
    LimitTimes = 3;
    Timeout = 10;
    bqDataSet = "voru_test";
}

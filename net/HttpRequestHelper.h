#pragma once

// The game's plain HTTP traffic: the scripts' game-API requests in their families, and
// the client-log queue, uploaded in batches. Every request carries "OS-TYPE" "android"
// and "APP-VERSION" (the version code). Replies reach the scripts on the main thread:
// through the script function "WebServerManager.CallBack"(reply, reqEnum, reqId), or
// the caller's callback. Once destroyed, only the direct families (Require,
// FormRequire) still send. Main thread.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/ReqLogStruct.h"
#include "net/ReqStruct.h"
#include "platform/engine/Coroutine.h"

namespace Engine {
class WebRequest;
}

class HttpRequestHelper {
public:
    using Callback = std::function<void(const std::string&)>;

    static constexpr const char* CALLBACK_FUNCTION = "WebServerManager.CallBack";
    static constexpr const char* FORM_ERROR_REPLY = R"({"code":-1,"message":"","data":""})";
    static constexpr std::size_t MAX_LOG_ROWS = 100;

    // Pending direct requests by the scripts' request number.
    inline static std::map<int, std::shared_ptr<Engine::WebRequest>> requiresMap;
    inline static int AddReqId = 0;
    inline static std::string acToken;
    inline static bool destroyed = false;
    inline static std::deque<ReqLogStruct> LogRequireQueue;
    inline static bool LogRequireing = false;
    inline static std::int64_t LogRequireTimeDelta = 5;
    inline static std::int64_t LastLogRequireTime = 0;
    inline static int LogRequireMaxCache = 10;
    inline static bool NeedLimitRequestTimes = false;
    inline static bool NeedSendHttpRequestError = false;
    // May be changed from another thread.
    inline static std::atomic<int> LimitTimes{3};
    inline static int Timeout = 10;
    inline static std::string bqDataSet = "voru_test";

    // url + "/" + method (when not empty) + "?" + args (when not empty); POST without a
    // body or GET. Only a 200 answer with a body is handed on.
    static void Require(const std::string& url, const std::string& method, const std::string& args, int reqEnum,
                        int reqId, bool bPost);
    // POST of args (as ASCII) as a form body to url + "/" + method.
    static void FormRequire(const std::string& url, const std::string& method, const std::string& args, int reqEnum,
                            int reqId);
    static void WebRequire(const std::string& url, const std::string& method, const std::string& args, int reqEnum,
                           int reqId, bool bPost);
    static void C_Require(const std::string& url, const std::string& method, const std::string& args,
                          Callback callBack);
    // POST of a form built from args ("a=1&b=2") to url + "/" + method.
    static void CS_Require(const std::string& url, const std::string& method, const std::string& args,
                           Callback callBack);
    static void Post_FormRequire(const std::string& url, const std::string& method, const std::string& args,
                                 int reqEnum, int reqId);
    // Queues one log row (args: its JSON text) and uploads when due (clear: now).
    static void C_LogRequire(const std::string& url, const std::string& method, const std::string& args,
                             Callback callBack, bool clear);

    static void UpdateBySecond() { StartLogRequire(false); }
    static void Destroy() { destroyed = true; }
    static void Dispose();
    static void SendLogData2Android();
    static void ClearAndroidLogData();
    // {"dataset":..,"tables":[{"table_name":method,"data":args},..]}; rows whose args are
    // no JSON object are left out.
    static std::string BuildLogList(const std::string& datasetName, const std::deque<ReqLogStruct>& rows);
    static void StartLogRequire(bool clear);

    // The form fields of "a=1&b=2": pieces without both a name and a value are skipped,
    // and a repeated name keeps its first value.
    static std::vector<std::pair<std::string, std::string>> FormFields(const std::string& args);
    static std::string Url(const std::string& url, const std::string& method, const std::string& args);

    static void Reset();

private:
    static std::vector<std::pair<std::string, std::string>> Headers();
    static void CallScript(const std::string& reply, int reqEnum, int reqId);
    static Engine::Routine Direct(std::shared_ptr<Engine::WebRequest> request, ReqStruct state);
    enum class Family { Web, C, CS, PostForm };
    static Engine::Routine EngineRequest(std::shared_ptr<Engine::WebRequest> request, Family family, std::string method,
                                         ReqStruct state, Callback callBack);
    static Engine::Routine Upload(std::string url, std::string batch, int count, Callback callBack);
    static void Start(Engine::Routine routine);
};

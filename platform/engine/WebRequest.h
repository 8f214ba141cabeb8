#pragma once

// HTTP requests for the main thread, never blocking it: a request is handed to libcurl's
// multi interface when sent and advanced without waiting each time anything polls it (a
// task awaiting Done(), or Advance() from the frame loop). A headless loop that has
// nothing else to do may wait on the requests' sockets for up to a frame with Wait().
//
//   auto req = Engine::WebRequest::Post(url, body, {{"Content-Type", "application/json"}});
//   req->Send();
//   co_await req->Done();
//   if (req->result() == Engine::WebRequest::Result::Success) use(req->text());
//
// Every request ends: on its response, on a network error, or after timeoutSeconds
// without an answer. Main thread only.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Coroutine.h"

namespace Engine {

// libcurl's body writer (friend of WebRequest).
size_t WebRequestWriteBody(char* data, size_t size, size_t count, void* user);

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // Default time-out of a request, in seconds of real time (a setting of the app).
    static inline float defaultTimeoutSeconds = 30.0f;

    // A POST whose body is the given bytes (none when empty: then no body and no
    // content type are sent).
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, Headers headers = {});
    static std::shared_ptr<WebRequest> Get(std::string url, Headers headers = {});

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    float timeoutSeconds = defaultTimeoutSeconds;
    // Limits a request may add (0: none): time to connect; time the transfer may stall
    // (no byte at all); size of the answer's body (larger: a ConnectionError).
    float connectTimeoutSeconds = 0.0f;
    float stallTimeoutSeconds = 0.0f;
    std::size_t maxBodyBytes = 0;

    // Starts the transfer; a second call does nothing. A request that cannot even be
    // started (bad address form, no handle) ends at once with ConnectionError.
    void Send();
    // Ends the transfer now if it is still running (result ConnectionError, "aborted").
    void Abort();

    bool isDone() const { return result_ != Result::InProgress && sent_; }
    Result result() const { return result_; }
    long responseCode() const { return responseCode_; }
    const std::string& text() const { return text_; }
    // Empty on success; the network error, or "HTTP <code>" for an error status.
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }

    // For co_await in a task: polls the transfers each task phase until this one ended.
    WaitUntil Done();

    // Advances every running transfer without waiting; finished ones get their result.
    static void Advance();
    // Waits up to maxSeconds of real time for socket activity of any running transfer
    // (the whole time when none runs), then advances them.
    static void Wait(float maxSeconds);
    // Transfers still running.
    static int RunningCount();

private:
    WebRequest(std::string method, std::string url, std::string body, Headers headers);
    void Finish(int curlCode);

    std::string method_;
    std::string url_;
    std::string body_;
    Headers headers_;
    bool sent_ = false;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string text_;
    std::string error_;
    void* easy_ = nullptr;       // CURL*
    void* headerList_ = nullptr; // curl_slist*
    char errorBuffer_[256] = {};
    bool overLimit_ = false;

    friend struct WebRequestDriver;
    friend size_t WebRequestWriteBody(char* data, size_t size, size_t count, void* user);
};

} // namespace Engine

/*
 * Runs HTTP transfers through one curl multi handle shared by the process. Send sets up an easy
 * handle and lists the request with the driver, which keeps it alive until the transfer ends. Each
 * Advance lets curl do what it can without waiting, then takes the finished transfers off the list
 * and gives their codes to Finish, which sets the result and frees the handles. Body bytes reach
 * the request through the write callback during those calls.
 */
#include "platform/engine/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace Engine {

// The one multi handle of the process and the requests it is running.
struct WebRequestDriver {
    CURLM* multi = nullptr;
    // Shared ownership matters because curl holds raw pointers into a running request: its body,
    // its error buffer and the request itself.
    std::vector<std::shared_ptr<WebRequest>> running;

    static WebRequestDriver& Get() {
        static WebRequestDriver driver;
        return driver;
    }
    WebRequestDriver() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
    }
    ~WebRequestDriver() {
        // With their handles gone, the requests destroyed along with the list no longer call back
        // into this driver from their destructors.
        for (auto& r : running) {
            Detach(*r);
        }
        if (multi != nullptr) {
            curl_multi_cleanup(multi);
        }
    }
    // The easy handle leaves the multi handle before it is cleaned up, and the header list is
    // freed last because the easy handle refers to it. The nulls make a second call do nothing.
    void Detach(WebRequest& r) {
        if (r.easy_ != nullptr) {
            curl_multi_remove_handle(multi, static_cast<CURL*>(r.easy_));
            curl_easy_cleanup(static_cast<CURL*>(r.easy_));
            r.easy_ = nullptr;
        }
        if (r.headerList_ != nullptr) {
            curl_slist_free_all(static_cast<curl_slist*>(r.headerList_));
            r.headerList_ = nullptr;
        }
    }
    void Advance() {
        if (running.empty()) {
            return;
        }
        int still = 0;
        curl_multi_perform(multi, &still);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            auto it = std::find_if(running.begin(), running.end(),
                                   [&](const auto& r) { return r->easy_ == msg->easy_handle; });
            if (it == running.end()) {
                continue;
            }
            // This copy keeps the request alive once it is off the list. The result code is read
            // from the message before Finish runs, since removing the easy handle invalidates the
            // message.
            std::shared_ptr<WebRequest> r = *it;
            running.erase(it);
            r->Finish(static_cast<int>(msg->data.result));
        }
    }
    void Remove(WebRequest& r) {
        auto it = std::find_if(running.begin(), running.end(), [&](const auto& p) { return p.get() == &r; });
        if (it != running.end()) {
            running.erase(it);
        }
    }
};

size_t WebRequestWriteBody(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<WebRequest*>(user);
    const size_t n = size * count;
    // Checked before appending, so the text never passes a non-zero limit: with a limit of 100 and
    // 90 bytes held, a chunk of 20 is refused whole.
    if (r->maxBodyBytes != 0 && r->text_.size() + n > r->maxBodyBytes) {
        r->overLimit_ = true;
        return 0; // curl ends the transfer with a write error
    }
    r->text_.append(data, n);
    return n;
}

WebRequest::WebRequest(std::string method, std::string url, std::string body, Headers headers)
    : method_(std::move(method)), url_(std::move(url)), body_(std::move(body)), headers_(std::move(headers)) {}

WebRequest::~WebRequest() {
    if (easy_ != nullptr || headerList_ != nullptr) {
        WebRequestDriver::Get().Detach(*this);
    }
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, Headers headers) {
    return std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url), std::move(body), std::move(headers)));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Headers headers) {
    return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url), {}, std::move(headers)));
}

// The time-out fields are read here, so later changes don't affect the transfer; maxBodyBytes is
// read again as each chunk arrives.
void WebRequest::Send() {
    if (sent_) {
        return;
    }
    sent_ = true;
    // Fetched before the easy handle is made, so that curl's global set-up has already run.
    WebRequestDriver& d = WebRequestDriver::Get();
    CURL* easy = curl_easy_init();
    if (easy == nullptr || d.multi == nullptr) {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        result_ = Result::ConnectionError;
        error_ = "cannot create a request";
        return;
    }
    easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequestWriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (connectTimeoutSeconds > 0.0f)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutSeconds * 1000.0f));
    if (stallTimeoutSeconds > 0.0f) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Curl takes whole seconds here and 0 would switch the check off, so 0.5 becomes 1; 2.9
        // becomes 2.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(stallTimeoutSeconds)));
    }
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Curl reads 0 as no time-out at all, so zero and negative values become one millisecond.
    const float timeout = std::max(0.001f, timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000.0f));
    curl_slist* list = nullptr;
    if (method_ == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // An explicit size lets the body contain zero bytes. Curl does not copy the data, so body_
        // must stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body_.data());
        // curl would add a form content type of its own; the request's headers decide.
        bool hasType = false;
        for (const auto& [name, value] : headers_) {
            hasType = hasType || curl_strequal(name.c_str(), "Content-Type") != 0;
        }
        if (!hasType) {
            // A header name with a colon and no value tells curl to leave that header out; the
            // same form drops Expect below.
            list = curl_slist_append(list, "Content-Type:");
        }
        list = curl_slist_append(list, "Expect:");
    }
    for (const auto& [name, value] : headers_) {
        list = curl_slist_append(list, (name + ": " + value).c_str());
    }
    headerList_ = list;
    if (list != nullptr) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    }
    if (curl_multi_add_handle(d.multi, easy) != CURLM_OK) {
        Finish(CURLE_FAILED_INIT);
        return;
    }
    // Listed before the first Advance, which finds finished requests by searching this list. That
    // call may already end this request or others.
    d.running.push_back(shared_from_this());
    d.Advance();
}

// The status and the error buffer are read before Detach frees the handle. A 404 gives
// ProtocolError with "HTTP 404", and the body received stays in text_.
void WebRequest::Finish(int curlCode) {
    WebRequestDriver& d = WebRequestDriver::Get();
    if (curlCode == CURLE_OK) {
        curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &responseCode_);
        if (responseCode_ >= 400) {
            result_ = Result::ProtocolError;
            error_ = "HTTP " + std::to_string(responseCode_);
        } else {
            result_ = Result::Success;
        }
    } else {
        result_ = Result::ConnectionError;
        if (overLimit_)
            error_ = "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
        else
            error_ = errorBuffer_[0] != '\0' ? std::string(errorBuffer_)
                                             : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
    }
    d.Detach(*this);
}

void WebRequest::Abort() {
    if (!sent_ || isDone()) {
        return;
    }
    WebRequestDriver& d = WebRequestDriver::Get();
    // The driver may hold the last reference, and without this one Remove would destroy the
    // request halfway through.
    auto keep = shared_from_this();
    d.Remove(*this);
    d.Detach(*this);
    result_ = Result::ConnectionError;
    error_ = "aborted";
}

WaitUntil WebRequest::Done() {
    // A weak reference keeps the wait from prolonging the request's life. A request that is gone
    // or was never sent counts as over, so the awaiting task isn't left hanging.
    std::weak_ptr<WebRequest> self = weak_from_this();
    return WaitUntil{[self] {
        auto r = self.lock();
        if (!r) {
            return true;
        }
        if (!r->isDone()) {
            Advance();
        }
        return !r->sent_ || r->isDone();
    }};
}

void WebRequest::Advance() {
    WebRequestDriver::Get().Advance();
}

void WebRequest::Wait(float maxSeconds) {
    WebRequestDriver& d = WebRequestDriver::Get();
    const int ms = static_cast<int>(std::max(0.0f, maxSeconds) * 1000.0f);
    if (d.multi != nullptr) {
        curl_multi_poll(d.multi, nullptr, 0, ms, nullptr);
    }
    d.Advance();
}

int WebRequest::RunningCount() {
    return static_cast<int>(WebRequestDriver::Get().running.size());
}

} // namespace Engine

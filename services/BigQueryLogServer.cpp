/*
 * Turns a data set's finished batch text into HTTP posts. Both public send calls copy the URLs and
 * the text out of the set and reach Start, which launches one Send task per batch; that task loops
 * over attempts until one succeeds or the retries run out. The time-out and the retry count are
 * static settings shared by all batches.
 */
#include "services/BigQueryLogServer.h"

#include <atomic>

#include "platform/engine/Tasks.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/Workers.h"
#include "services/BigQueryDataSet.h"

namespace Velmo::Logger {

namespace {

// Static initialisation runs on the main thread, before anything can log a row.
const std::thread::id kMainThread = std::this_thread::get_id();
std::atomic<int> pending{0};

// Lives in the Send task's frame, so every way out of the loop lowers the count.
struct PendingCount {
    PendingCount() { ++pending; }
    ~PendingCount() { --pending; }
    PendingCount(const PendingCount&) = delete;
    PendingCount& operator=(const PendingCount&) = delete;
};

// Parameters are taken by value because the task outlives its caller's variables. With two URLs
// and a retry count of 5, attempts 0 to 5 make at most six posts, to URLs 0, 1, 0, 1, 0, 1.
Engine::Task<> Send(std::vector<std::string> urls, std::string bytes, int timeOut, int attempt) {
    PendingCount count;
    while (true) {
        const std::string& url = urls[std::size_t(attempt) % urls.size()];
        auto request = Engine::WebRequest::Post(url, bytes, {{"Content-Type", "application/json"}});
        if (timeOut > 0)
            request->timeoutSeconds = float(timeOut);
        request->Send();
        Engine::Task<> done = Engine::Tasks::WaitUntil([request] {
            Engine::WebRequest::Advance();
            return request->isDone();
        });
        co_await done;
        if (request->result() == Engine::WebRequest::Result::Success)
            co_return;
        request.reset();
        // The retry count and the time-out are read per attempt: a pause after the
        // first failure leaves the batch a single attempt.
        if (attempt >= BigQueryLogServer::RetryTimes())
            co_return;
        Engine::Task<> wait = Engine::Tasks::Delay(BigQueryLogServer::RETRY_WAIT_SECONDS);
        co_await wait;
        ++attempt;
        timeOut = BigQueryLogServer::TimeOut();
    }
}

} // namespace

void BigQueryLogServer::Start(std::vector<std::string> urls, std::string bytes) {
    // An empty list would make Send's modulo divide by zero.
    if (urls.empty())
        return;
    Send(std::move(urls), std::move(bytes), _timeOut, 0).Forget();
}

void BigQueryLogServer::SendInMainThread(const BigQueryDataSet& set) {
    Start(set.GetUrls(), set.GetString(true));
}

void BigQueryLogServer::SendInWorkerThread(const BigQueryDataSet& set) {
    // Copied before any change of thread, so the post no longer depends on the set or its batch.
    std::vector<std::string> urls = set.GetUrls();
    std::string bytes = set.GetString(false);
    if (std::this_thread::get_id() == kMainThread) {
        Start(std::move(urls), std::move(bytes));
        return;
    }
    Engine::Workers::HandBack(
        [urls = std::move(urls), bytes = std::move(bytes)]() mutable { Start(std::move(urls), std::move(bytes)); });
}

int BigQueryLogServer::Pending() {
    return pending.load();
}

} // namespace Velmo::Logger

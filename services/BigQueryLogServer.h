#pragma once

// Posts finished analytics batches to a data set's collector URLs: attempt n goes to
// URL n (wrapping round the list); after an HTTP or network error, while n is below
// the retry count, the next attempt follows 5 seconds (game time) later. A batch that
// fails every attempt is dropped. The URL list is read when the batch is sent.
// Transfers run on the main thread through the engine's web requests.

#include <string>
#include <thread>
#include <vector>

namespace Velmo::Logger {

class BigQueryDataSet;

class BigQueryLogServer {
public:
    static constexpr float RETRY_WAIT_SECONDS = 5.0f;
    static constexpr int DEFAULT_RETRY_TIMES = 5;

    // Request time-out in seconds; 0 (before the manager starts): the engine's default.
    static void SetTimeOut(int seconds) { _timeOut = seconds; }
    static void SetRetryTimes(int times) { _retryTimes = times; }
    static int TimeOut() { return _timeOut; }
    static int RetryTimes() { return _retryTimes; }

    // The set's delayed batch text, sent by a task the frames drive. Main thread.
    static void SendInMainThread(const BigQueryDataSet& set);
    // The set's immediate batch text, sent by a task started at once on the main
    // thread, or from the next frame when called on another thread.
    static void SendInWorkerThread(const BigQueryDataSet& set);

    // Batches being sent or waiting for a retry.
    static int Pending();

private:
    static void Start(std::vector<std::string> urls, std::string bytes);

    inline static int _timeOut = 0;
    inline static int _retryTimes = DEFAULT_RETRY_TIMES;
};

} // namespace Velmo::Logger

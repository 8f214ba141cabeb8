#pragma once

// The HTTP request helper's start-up part: the analytics dataset name, the log
// request queue's clean-up and the destroyed flag, and the once-per-second tick.

#include <string>

class HttpRequestHelper {
public:
    inline static std::string bqDataSet;
    inline static bool destroyed = false;
    inline static int pendingLogRequests = 0;
    inline static bool busy = false;
    inline static int ticks = 0;

    static void Destroy() { destroyed = true; }
    static void Dispose() {
        pendingLogRequests = 0;
        busy = false;
    }
    static void OnSecond() { ++ticks; }
    static void Reset() {
        bqDataSet.clear();
        destroyed = false;
        Dispose();
        ticks = 0;
    }
};

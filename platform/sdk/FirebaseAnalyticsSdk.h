#pragma once

// The push and analytics SDK's event log as a recording stand-in: each event with
// its parameters in order (texts and numbers), from any thread. With `failWith`
// set, logging throws as a failing SDK call would.

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/JsonUtil.h"

namespace Sdk {

struct FirebaseAnalyticsEvent {
    std::string name;
    Engine::Json parameters; // an object, members in the order given
};

class FirebaseAnalyticsSdk {
public:
    static void LogEvent(const std::string& name, Engine::Json parameters) {
        std::lock_guard lock(Mutex());
        if (!failWith.empty())
            throw std::runtime_error(failWith);
        Events().push_back({name, std::move(parameters)});
    }
    static std::vector<FirebaseAnalyticsEvent> Logged() {
        std::lock_guard lock(Mutex());
        return Events();
    }
    static void Reset() {
        std::lock_guard lock(Mutex());
        Events().clear();
        failWith.clear();
    }

    inline static std::string failWith;

private:
    static std::mutex& Mutex() {
        static auto* m = new std::mutex();
        return *m;
    }
    static std::vector<FirebaseAnalyticsEvent>& Events() {
        static auto* e = new std::vector<FirebaseAnalyticsEvent>();
        return *e;
    }
};

} // namespace Sdk

#pragma once

// The push and analytics SDK's event log as a recording stand-in: each event with
// its parameters in order (texts and numbers), from any thread. With `failWith`
// set, logging throws as a failing SDK call would.

#include <string>
#include <vector>

#include "platform/engine/JsonUtil.h"
#include "platform/sdk/RecordedEvents.h"

namespace Sdk {

struct FirebaseAnalyticsEvent {
    std::string name;
    Engine::Json parameters; // an object, members in the order given
};

class FirebaseAnalyticsSdk {
public:
    static void LogEvent(const std::string& name, Engine::Json parameters) {
        Events().Add({name, std::move(parameters)}, failWith);
    }
    static std::vector<FirebaseAnalyticsEvent> Logged() { return Events().Logged(); }
    static void Reset() {
        Events().Reset();
        failWith.clear();
    }

    inline static std::string failWith;

private:
    static RecordedEvents<FirebaseAnalyticsEvent>& Events() {
        static auto* e = new RecordedEvents<FirebaseAnalyticsEvent>();
        return *e;
    }
};

} // namespace Sdk

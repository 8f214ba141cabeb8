#pragma once

// The Facebook SDK's app events as a recording stand-in: each event with its value
// to sum (none when not given) and its parameters, from any thread. With `failWith`
// set, logging throws as a failing SDK call would.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/JsonUtil.h"
#include "platform/sdk/RecordedEvents.h"

namespace Sdk {

struct FacebookAppEvent {
    std::string name;
    std::optional<double> valueToSum;
    Engine::Json parameters; // an object, members in the order given
};

class FacebookAppEventsSdk {
public:
    static void LogAppEvent(const std::string& name, std::optional<double> valueToSum, Engine::Json parameters) {
        Events().Add({name, valueToSum, std::move(parameters)}, failWith);
    }
    static std::vector<FacebookAppEvent> Logged() { return Events().Logged(); }
    static void Reset() {
        Events().Reset();
        failWith.clear();
    }

    inline static std::string failWith;

private:
    static RecordedEvents<FacebookAppEvent>& Events() {
        static auto* e = new RecordedEvents<FacebookAppEvent>();
        return *e;
    }
};

} // namespace Sdk

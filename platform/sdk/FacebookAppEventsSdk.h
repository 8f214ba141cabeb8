#pragma once

// The Facebook SDK's app events as a recording stand-in: each event with its value
// to sum (none when not given) and its parameters, from any thread. With `failWith`
// set, logging throws as a failing SDK call would.

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/JsonUtil.h"

namespace Sdk {

struct FacebookAppEvent {
    std::string name;
    std::optional<double> valueToSum;
    Engine::Json parameters; // an object, members in the order given
};

class FacebookAppEventsSdk {
public:
    static void LogAppEvent(const std::string& name, std::optional<double> valueToSum, Engine::Json parameters) {
        std::lock_guard lock(Mutex());
        if (!failWith.empty())
            throw std::runtime_error(failWith);
        Events().push_back({name, valueToSum, std::move(parameters)});
    }
    static std::vector<FacebookAppEvent> Logged() {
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
    static std::vector<FacebookAppEvent>& Events() {
        static auto* e = new std::vector<FacebookAppEvent>();
        return *e;
    }
};

} // namespace Sdk

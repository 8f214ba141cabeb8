#pragma once

// The Amazon publisher bidding SDK as a recording stand-in: start-up with the app
// key, test mode, logging, geolocation, and the banner slot groups. Bid requests are
// AmazonAdRequest objects the caller makes; the stand-in keeps each one made through
// Track so a test can answer it.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/AmazonAdRequest.h"
#include "platform/sdk/CallLog.h"

namespace Sdk {

class AmazonAdsSdk {
public:
    struct Slot {
        int width = 0, height = 0;
        std::string slotId;
    };

    static void Initialize(const std::string& appKey) { Log().Record("Initialize:" + appKey); }
    static void SetTestMode(bool on) { Log().Record(std::string("SetTestMode:") + (on ? "true" : "false")); }
    static void EnableLogging(bool on) { Log().Record(std::string("EnableLogging:") + (on ? "true" : "false")); }
    static void UseGeoLocation(bool on) { Log().Record(std::string("UseGeoLocation:") + (on ? "true" : "false")); }
    static void AddSlotGroup(const std::string& name, const std::vector<Slot>& slots) {
        std::string text = "AddSlotGroup:" + name;
        for (const auto& s : slots)
            text += "," + std::to_string(s.width) + "x" + std::to_string(s.height) + "=" + s.slotId;
        Log().Record(text);
    }
    static std::shared_ptr<AmazonAdRequest> NewRequest(AmazonAdRequest::Kind kind, const std::string& slotId,
                                                       int width = 0, int height = 0) {
        auto request = std::make_shared<AmazonAdRequest>(kind, slotId, width, height);
        std::lock_guard lock(Mutex());
        Made().push_back(request);
        return request;
    }

    // The test side.
    static std::vector<std::string> Calls() { return Log().Calls(); }
    static std::vector<std::shared_ptr<AmazonAdRequest>> Requests() {
        std::lock_guard lock(Mutex());
        return Made();
    }
    static void Reset() {
        Log().Clear();
        std::lock_guard lock(Mutex());
        Made().clear();
    }

private:
    static CallLog& Log() {
        static auto* log = new CallLog();
        return *log;
    }
    static std::mutex& Mutex() {
        static auto* m = new std::mutex();
        return *m;
    }
    static std::vector<std::shared_ptr<AmazonAdRequest>>& Made() {
        static auto* v = new std::vector<std::shared_ptr<AmazonAdRequest>>();
        return *v;
    }
};

} // namespace Sdk

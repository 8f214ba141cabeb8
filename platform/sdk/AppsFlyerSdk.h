#pragma once

// The attribution SDK (AppsFlyer) as a recording stand-in: in-app events with their
// text values, and ad-revenue records. Any thread.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Sdk {

enum class AppsFlyerMediationNetwork { GoogleAdMob, EngineAds, IronSource, Chartboost };

struct AppsFlyerEvent {
    std::string name;
    std::map<std::string, std::string> values;
};

struct AppsFlyerAdRevenue {
    std::string monetizationNetwork;
    AppsFlyerMediationNetwork mediationNetwork;
    std::string currency;
    double revenue = 0.0;
    std::map<std::string, std::string> additionalParameters;
};

class AppsFlyerSdk {
public:
    static void SendEvent(const std::string& name, std::map<std::string, std::string> values) {
        std::lock_guard lock(Mutex());
        State().events.push_back({name, std::move(values)});
    }
    static void LogAdRevenue(AppsFlyerAdRevenue revenue) {
        std::lock_guard lock(Mutex());
        State().revenues.push_back(std::move(revenue));
    }
    static std::vector<AppsFlyerEvent> Events() {
        std::lock_guard lock(Mutex());
        return State().events;
    }
    static std::vector<AppsFlyerAdRevenue> Revenues() {
        std::lock_guard lock(Mutex());
        return State().revenues;
    }
    static void Reset() {
        std::lock_guard lock(Mutex());
        State() = {};
    }

private:
    struct Recorded {
        std::vector<AppsFlyerEvent> events;
        std::vector<AppsFlyerAdRevenue> revenues;
    };
    static std::mutex& Mutex() {
        static auto* m = new std::mutex();
        return *m;
    }
    static Recorded& State() {
        static auto* s = new Recorded();
        return *s;
    }
};

} // namespace Sdk

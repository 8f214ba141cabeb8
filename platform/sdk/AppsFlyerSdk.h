#pragma once

// The attribution SDK (AppsFlyer) as a recording stand-in: start-up (debug mode,
// init with the conversion receiver, consent data, TCF and OAID collection, start),
// its device id, the customer user id, user-invite links, the deep-link and
// uninstall-token calls, in-app events with their text values, and ad-revenue
// records. Calls other than events and revenue are recorded as "Name:arg,arg". The
// test side raises the conversion, attribution, invite and deep-link callbacks as the
// SDK would, from any thread. Any thread.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/CallLog.h"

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

// What the SDK calls back: conversion data and app-open attribution (JSON text),
// their failures, invite links and store links.
struct AppsFlyerReceiver {
    std::function<void(const std::string&)> onConversionDataSuccess, onConversionDataFail, onAppOpenAttribution,
        onAppOpenAttributionFailure, onInviteLinkGenerated, onInviteLinkGeneratedFailure, onOpenStoreLinkGenerated;
};

// A deep-link event: status 0 found, 1 not found, 2 error; the link's parameters;
// whether it was deferred; the error's name.
struct AppsFlyerDeepLink {
    int status = 0;
    std::map<std::string, std::string> parameters;
    bool deferred = false;
    std::string error = "NETWORK";
};

class AppsFlyerSdk {
public:
    static void SetIsDebug(bool on) { Log().Record(std::string("SetIsDebug:") + (on ? "true" : "false")); }
    // receiver: the conversion receiver, or none.
    static void InitSDK(const std::string& devKey, const std::string& appId,
                        std::shared_ptr<AppsFlyerReceiver> receiver) {
        Log().Record("InitSDK:" + devKey + "," + appId + (receiver ? ",receiver" : ""));
        std::lock_guard lock(Mutex());
        State().conversion = std::move(receiver);
    }
    static void SetConsentForGDPRUser(bool dataUsage, bool adsPersonalization) {
        Log().Record(std::string("SetConsentForGDPRUser:") + (dataUsage ? "true" : "false") + "," +
                     (adsPersonalization ? "true" : "false"));
    }
    static void SetConsentForNonGDPRUser() { Log().Record("SetConsentForNonGDPRUser"); }
    static void EnableTCFDataCollection(bool on) {
        Log().Record(std::string("EnableTCFDataCollection:") + (on ? "true" : "false"));
    }
    static void SubscribeDeepLink(std::function<void(const AppsFlyerDeepLink&)> handler) {
        Log().Record("SubscribeDeepLink");
        std::lock_guard lock(Mutex());
        State().deepLink = std::move(handler);
    }
    static void SetAppInviteOneLinkID(const std::string& id) { Log().Record("SetAppInviteOneLinkID:" + id); }
    static void SetCollectOaid(bool on) { Log().Record(std::string("SetCollectOaid:") + (on ? "true" : "false")); }
    static void StartSDK() { Log().Record("StartSDK"); }
    static std::string GetAppsFlyerId() {
        std::lock_guard lock(Mutex());
        return appsFlyerId;
    }
    static void SetCustomerUserId(const std::string& id) { Log().Record("SetCustomerUserId:" + id); }
    static void GenerateUserInviteLink(std::map<std::string, std::string> parameters,
                                       std::shared_ptr<AppsFlyerReceiver> receiver) {
        std::string text = "GenerateUserInviteLink";
        const char* separator = ":";
        for (const auto& [k, v] : parameters) {
            text += separator + k + "=" + v;
            separator = ",";
        }
        Log().Record(text);
        std::lock_guard lock(Mutex());
        State().invite = std::move(receiver);
    }
    static void UpdateServerUninstallToken(const std::string& token) {
        Log().Record("UpdateServerUninstallToken:" + token);
    }
    static void AFLog(const std::string& method, const std::string& text) {
        Log().Record("AFLog:" + method + "," + text);
    }

    // The test side.
    static std::shared_ptr<AppsFlyerReceiver> ConversionReceiver() {
        std::lock_guard lock(Mutex());
        return State().conversion;
    }
    static std::shared_ptr<AppsFlyerReceiver> InviteReceiver() {
        std::lock_guard lock(Mutex());
        return State().invite;
    }
    static bool RaiseDeepLink(const AppsFlyerDeepLink& link) {
        std::function<void(const AppsFlyerDeepLink&)> h;
        {
            std::lock_guard lock(Mutex());
            h = State().deepLink;
        }
        if (h)
            h(link);
        return static_cast<bool>(h);
    }
    static std::vector<std::string> Calls() { return Log().Calls(); }
    inline static std::string appsFlyerId = "af-0001";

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
        Log().Clear();
        std::lock_guard lock(Mutex());
        State() = {};
        appsFlyerId = "af-0001";
    }

private:
    struct Recorded {
        std::vector<AppsFlyerEvent> events;
        std::vector<AppsFlyerAdRevenue> revenues;
        std::shared_ptr<AppsFlyerReceiver> conversion, invite;
        std::function<void(const AppsFlyerDeepLink&)> deepLink;
    };
    static CallLog& Log() {
        static auto* log = new CallLog();
        return *log;
    }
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

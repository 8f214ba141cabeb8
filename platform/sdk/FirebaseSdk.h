#pragma once

// Firebase as a recording stand-in, beyond its analytics event log
// (FirebaseAnalyticsSdk): the dependency check, which waits until the test answers
// it; the analytics and crash reporter user ids, user properties and collection
// switch; messaging's token and message events and its token request. Calls are
// recorded as "Name:arg,arg"; with `failWith` set, the service calls throw as a
// failing SDK call would. Any thread.

#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdk/CallLog.h"

namespace Sdk {

class FirebaseSdk {
public:
    using StatusDone = std::function<void(const std::string& status)>;
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const std::map<std::string, std::string>& data)>;

    static void CheckAndFixDependencies(StatusDone done) {
        Record("CheckAndFixDependencies");
        std::lock_guard lock(Mutex());
        State().check = std::move(done);
    }
    static void SetUserId(const std::string& id) { Service("SetUserId:" + id); }
    static void SetCrashlyticsUserId(const std::string& id) { Service("SetCrashlyticsUserId:" + id); }
    static void SetUserProperty(const std::string& key, const std::string& value) {
        Service("SetUserProperty:" + key + "," + value);
    }
    static void SetAnalyticsCollectionEnabled(bool on) {
        Service(std::string("SetAnalyticsCollectionEnabled:") + (on ? "true" : "false"));
    }
    static void AddTokenReceived(TokenHandler h) {
        std::lock_guard lock(Mutex());
        State().tokens.push_back(std::move(h));
    }
    static void AddMessageReceived(MessageHandler h) {
        std::lock_guard lock(Mutex());
        State().messages.push_back(std::move(h));
    }
    static void GetTokenAsync(TokenHandler done) {
        Service("GetTokenAsync");
        std::lock_guard lock(Mutex());
        State().tokenRequest = std::move(done);
    }

    // The test side: false when nothing waits.
    static bool AnswerDependencies(const std::string& status) { return Answer(State().check, status); }
    static bool AnswerTokenRequest(const std::string& token) { return Answer(State().tokenRequest, token); }
    static void RaiseToken(const std::string& token) {
        for (const auto& h : Copy(State().tokens))
            h(token);
    }
    static void RaiseMessage(const std::map<std::string, std::string>& data) {
        for (const auto& h : Copy(State().messages))
            h(data);
    }
    static std::vector<std::string> Calls() { return Log().Calls(); }
    static void Reset() {
        Log().Clear();
        std::lock_guard lock(Mutex());
        State() = {};
        failWith.clear();
        googleServicesAvailable = true;
    }

    inline static std::string failWith;
    // The device's Google services (a native platform query).
    inline static bool googleServicesAvailable = true;

private:
    struct Held {
        StatusDone check;
        TokenHandler tokenRequest;
        std::vector<TokenHandler> tokens;
        std::vector<MessageHandler> messages;
    };
    static void Record(const std::string& call) { Log().Record(call); }
    static void Service(const std::string& call) {
        Record(call);
        std::lock_guard lock(Mutex());
        if (!failWith.empty())
            throw std::runtime_error(failWith);
    }
    template <typename F>
    static bool Answer(F& held, const std::string& value) {
        F f;
        {
            std::lock_guard lock(Mutex());
            f = std::move(held);
            held = nullptr;
        }
        if (!f)
            return false;
        f(value);
        return true;
    }
    template <typename H>
    static std::vector<H> Copy(const std::vector<H>& list) {
        std::lock_guard lock(Mutex());
        return list;
    }
    static CallLog& Log() {
        static auto* log = new CallLog();
        return *log;
    }
    static std::mutex& Mutex() {
        static auto* m = new std::mutex();
        return *m;
    }
    static Held& State() {
        static auto* s = new Held();
        return *s;
    }
};

} // namespace Sdk

#pragma once

// Firebase (analytics, messaging, crash reporting) behind one static wrapper: Init
// checks the SDK's dependencies, up to three attempts three seconds of game time
// apart; every call made while the check runs is queued and performed, in call order,
// once the check succeeds (dropped after three failures). Otherwise calls go to the
// SDK at once; a failing service call is swallowed.
//
// The SDK answers and raises its messaging events on its own threads; they are moved
// to the main thread, so the queue and the three events are main-thread only.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/Task.h"

namespace Velmo::SDK {

class FirebaseHelper {
public:
    using Parameters = std::vector<std::pair<std::string, Engine::Json>>;
    using MessageData = std::map<std::string, std::string>;

    static constexpr const char* TokenKey = "FIREBASE_TOKEN";
    inline static bool isInitialing = false;
    inline static int InitialRetryTimes = 3;
    inline static float RetryDelaySeconds = 3.0f;

    static std::vector<std::function<void()>>& PendingEvents();
    static Engine::Event<>& InitFirebaseEvent();
    static Engine::Event<const std::string&>& TokenReceivedEvent();
    // The sender is the messaging service; the message is its data.
    static Engine::Event<const MessageData&>& MessageReceivedEvent();

    static Engine::Task<void> Init(int failedTimes);
    static void SetUserID(const std::string& uid);
    static void SetUserProperty(const std::string& key, const std::string& value);
    static void Log(const std::string& name);
    static void Log(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    static void Log(const std::string& name, const Parameters& parameters);
    // Firebase's standard value and currency parameters.
    static void LogValue(const std::string& eventName, double value, const std::string& currency);
    static void EnableAnalytics(bool enable);

    // Back to the state at start-up (tests).
    static void Reset();

private:
    // Queued while the check runs, else performed at once with failures swallowed.
    static void Run(std::function<void()> call);
    static void SetUp();
};

} // namespace Velmo::SDK

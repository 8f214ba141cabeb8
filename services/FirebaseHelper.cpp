#include "services/FirebaseHelper.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Tasks.h"
#include "platform/engine/Workers.h"
#include "platform/sdk/FirebaseAnalyticsSdk.h"
#include "platform/sdk/FirebaseSdk.h"

namespace Velmo::SDK {

namespace {
void OnMainThread(std::function<void()> action) {
    Engine::Workers::HandBack(std::move(action));
}
// The check waiting for the SDK's answer; cancelled by Reset so the waiting Init ends.
std::optional<Engine::TaskCompletionSource<std::string>>& PendingCheck() {
    static std::optional<Engine::TaskCompletionSource<std::string>> check;
    return check;
}
bool& Subscribed() {
    static bool subscribed = false;
    return subscribed;
}
// The messaging events reach the helper's events on the main thread.
void SubscribeMessaging() {
    if (Subscribed())
        return;
    Subscribed() = true;
    Sdk::FirebaseSdk::AddTokenReceived([](const std::string& token) {
        OnMainThread([token] {
            Engine::Debug::Log("[FireBase] Received Registration Token");
            if (token.empty())
                return;
            Engine::PlayerPrefs::SetString(FirebaseHelper::TokenKey, token);
            Engine::PlayerPrefs::Save();
            FirebaseHelper::TokenReceivedEvent().Invoke(token);
        });
    });
    Sdk::FirebaseSdk::AddMessageReceived([](const FirebaseHelper::MessageData& data) {
        OnMainThread([data] { FirebaseHelper::MessageReceivedEvent().Invoke(data); });
    });
}
} // namespace

std::vector<std::function<void()>>& FirebaseHelper::PendingEvents() {
    static auto* pending = new std::vector<std::function<void()>>();
    return *pending;
}
Engine::Event<>& FirebaseHelper::InitFirebaseEvent() {
    static auto* e = new Engine::Event<>();
    return *e;
}
Engine::Event<const std::string&>& FirebaseHelper::TokenReceivedEvent() {
    static auto* e = new Engine::Event<const std::string&>();
    return *e;
}
Engine::Event<const FirebaseHelper::MessageData&>& FirebaseHelper::MessageReceivedEvent() {
    static auto* e = new Engine::Event<const MessageData&>();
    return *e;
}

Engine::Task<void> FirebaseHelper::Init(int failedTimes) {
    if (failedTimes == 0)
        Engine::Debug::Log("[FireBase] FirebaseHelper Init");
    while (true) {
        isInitialing = true;
        Engine::TaskCompletionSource<std::string> answer;
        PendingCheck() = answer;
        Sdk::FirebaseSdk::CheckAndFixDependencies(
            [answer](const std::string& status) { OnMainThread([answer, status] { answer.TrySetResult(status); }); });
        Engine::Task<std::string> check = answer.GetTask();
        std::string status;
        try {
            status = co_await check;
        } catch (const Engine::OperationCanceledException&) {
            co_return; // reset while waiting
        }
        PendingCheck().reset();
        if (status == "Available") {
            SetUp();
            isInitialing = false;
            co_return;
        }
        Engine::Debug::LogWarning("[FireBase] (" + std::to_string(failedTimes + 1) +
                                  ") Could not resolve all Firebase dependencies: " + status);
        if (failedTimes >= InitialRetryTimes - 1) {
            PendingEvents().clear();
            isInitialing = false;
            Engine::Debug::LogError("[FireBase] Firebase Init Failed!");
            co_return;
        }
        Engine::Task<> wait = Engine::Tasks::Delay(RetryDelaySeconds);
        co_await wait;
        ++failedTimes;
    }
}

// Runs while isInitialing is still set, so what it calls is queued behind what waited.
void FirebaseHelper::SetUp() {
    const std::string uid = Engine::PlayerPrefs::GetString("User_ID", "");
    if (!uid.empty())
        SetUserID(uid);
    SubscribeMessaging();
    InitFirebaseEvent().Invoke();
    auto& pending = PendingEvents();
    // Actions queued while these run are run too, in order.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        std::function<void()> action = pending[i];
        try {
            action();
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning(std::string("[FireBase] pending action error") + e.what());
            break;
        }
    }
    pending.clear();
}

void FirebaseHelper::Run(std::function<void()> call) {
    if (isInitialing) {
        PendingEvents().push_back(std::move(call));
        return;
    }
    try {
        call();
    } catch (const std::exception&) {
        // a failing service call must not reach the game
    }
}

void FirebaseHelper::SetUserID(const std::string& uid) {
    Run([uid] {
        Sdk::FirebaseSdk::SetUserId(uid);
        Sdk::FirebaseSdk::SetCrashlyticsUserId(uid);
    });
}

void FirebaseHelper::SetUserProperty(const std::string& key, const std::string& value) {
    Run([key, value] { Sdk::FirebaseSdk::SetUserProperty(key, value); });
}

void FirebaseHelper::Log(const std::string& name) {
    Run([name] { Sdk::FirebaseAnalyticsSdk::LogEvent(name, Engine::Json::object()); });
}

void FirebaseHelper::Log(const std::string& name, const std::string& parameterName, const std::string& parameterValue) {
    Run([name, parameterName, parameterValue] {
        Engine::Json parameters = Engine::Json::object();
        parameters[parameterName] = parameterValue;
        Sdk::FirebaseAnalyticsSdk::LogEvent(name, std::move(parameters));
    });
}

void FirebaseHelper::Log(const std::string& name, const Parameters& parameters) {
    Run([name, parameters] {
        Engine::Json json = Engine::Json::object();
        for (const auto& [key, value] : parameters)
            json[key] = value;
        Sdk::FirebaseAnalyticsSdk::LogEvent(name, std::move(json));
    });
}

void FirebaseHelper::LogValue(const std::string& eventName, double value, const std::string& currency) {
    Log(eventName, Parameters{{"value", value}, {"currency", currency}});
}

void FirebaseHelper::EnableAnalytics(bool enable) {
    Run([enable] { Sdk::FirebaseSdk::SetAnalyticsCollectionEnabled(enable); });
}

void FirebaseHelper::Reset() {
    if (auto check = std::exchange(PendingCheck(), std::nullopt))
        check->TrySetCanceled();
    isInitialing = false;
    PendingEvents().clear();
    InitFirebaseEvent().Clear();
    TokenReceivedEvent().Clear();
    MessageReceivedEvent().Clear();
    Subscribed() = false;
}

} // namespace Velmo::SDK

/*
 * Simulates the phone from a settings block: queries answer from it, and actions leave their
 * traces in a list of intents and a vibration total. Calls that stand for Java ones are logged
 * first, then read a copy of the settings, and some throw JavaException when their message in the
 * settings is set. One mutex guards the settings, intents and total together, while the call log
 * is written outside it. Get, Set, Reset and the readers of intents and vibration time are not
 * logged.
 */
#include "platform/native/AndroidPhone.h"

#include <mutex>

#include "platform/native/CallLog.h"
#include "platform/native/JavaException.h"

namespace Native {

namespace {

struct State {
    std::mutex mutex;
    AndroidPhone::Settings settings;
    std::vector<AndroidIntent> intents;
    std::int64_t vibrated = 0;
};

State& Shared() {
    // Never deleted, so the mutex outlives every static object that might still call in at exit.
    static auto* s = new State();
    return *s;
}

// Copies the settings under the lock and releases it on return, so callers throw or build results
// with no lock held. The mutex is not recursive: calling this while already holding it would
// deadlock.
AndroidPhone::Settings Current() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.settings;
}

// The message doubles as the switch: an empty one means the call succeeds, any other becomes the
// exception's text.
void ThrowIf(const std::string& message) {
    if (!message.empty())
        throw JavaException(message);
}

} // namespace

AndroidPhone::Settings AndroidPhone::Get() {
    return Current();
}

void AndroidPhone::Set(const Settings& settings) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.settings = settings;
}

// Puts back default settings and empties both traces under one lock, so no other thread sees a
// half-reset phone. The call log keeps its entries.
void AndroidPhone::Reset() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.settings = Settings{};
    s.intents.clear();
    s.vibrated = 0;
}

std::optional<std::string> AndroidPhone::LocaleLanguage() {
    CallLog::Record("java.util.Locale", "getLanguage");
    // One copy serves both the failure check and the answer, so a concurrent Set cannot mix old
    // and new values. Language and country share localeThrows and therefore fail together.
    Settings st = Current();
    ThrowIf(st.localeThrows);
    return st.localeLanguage;
}

std::optional<std::string> AndroidPhone::LocaleCountry() {
    CallLog::Record("java.util.Locale", "getCountry");
    Settings st = Current();
    ThrowIf(st.localeThrows);
    return st.localeCountry;
}

void AndroidPhone::StartActivity(const AndroidIntent& intent) {
    // The log gets action and data first, then one "key=value" entry per extra; the intent itself
    // is stored whole further down.
    std::vector<std::string> args{intent.action, intent.data};
    for (const auto& [k, v] : intent.extras)
        args.push_back(k + "=" + v);
    CallLog::Record(ACTIVITY, "startActivity", std::move(args));
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // Bounds the list by dropping the oldest half once it reaches the cap, before adding the new
    // intent. With a cap of 100, the 101st intent removes the first 50 and leaves 51, so
    // StartedIntents may lack early ones.
    if (s.intents.size() >= CallLog::MAX_CALLS)
        s.intents.erase(s.intents.begin(), s.intents.begin() + static_cast<std::ptrdiff_t>(CallLog::MAX_CALLS / 2));
    s.intents.push_back(intent);
}

void AndroidPhone::StartScreenRecord() {
    CallLog::Record(ACTIVITY, "StartScreenRecord");
    ThrowIf(Current().screenRecordThrows);
}

void AndroidPhone::StopScreenRecord() {
    CallLog::Record(ACTIVITY, "StopScreenRecord");
    // Start and stop read the same setting, so one message makes both fail; the call is already
    // logged by then.
    ThrowIf(Current().screenRecordThrows);
}

void AndroidPhone::SetScreenRecordFileNamePrefix(const std::string& prefix) {
    CallLog::Record(ACTIVITY, "SetScreenRecordFileNamePrefix", {prefix});
}

void AndroidPhone::SetScreenRecordSaveTips(const std::string& title, const std::string& content, const std::string& del,
                                           const std::string& share) {
    CallLog::Record(ACTIVITY, "SetScreenRecordSaveTips", {title, content, del, share});
}

void AndroidPhone::SetScreenRecordSaveTips(const std::string& title) {
    // Logged under the same method name as the four-argument overload, so only the argument count
    // tells them apart.
    CallLog::Record(ACTIVITY, "SetScreenRecordSaveTips", {title});
}

bool AndroidPhone::IsScreenRecordAvaliable() {
    CallLog::Record(ACTIVITY, "isScreenRecordAvaliable");
    return Current().screenRecordAvailable;
}

std::int64_t AndroidPhone::GetLastRespondedFCMSendTimeMs() {
    CallLog::Record(ACTIVITY, "getLastRespondedFCMSendTimeMs");
    return Current().lastRespondedFcmSendTimeMs;
}

std::vector<AndroidIntent> AndroidPhone::StartedIntents() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.intents;
}

void AndroidPhone::GetNativeUtilsImpl() {
    CallLog::Record(NATIVE_UTILS, "getNativeUtilsImpl", {"applicationContext", ACTIVITY});
}

bool AndroidPhone::IsDarkMode() {
    CallLog::Record(NATIVE_UTILS, "isDarkMode");
    return Current().darkMode;
}

bool AndroidPhone::IsNotificationEnabled() {
    CallLog::Record(NATIVE_UTILS, "isNotificationEnabled");
    return Current().notificationEnabled;
}

void AndroidPhone::Vibrate(std::int64_t milliseconds) {
    CallLog::Record(HAPTICS, "Vibrate", {std::to_string(milliseconds)});
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // Zero and negative durations are logged but not added, so the total never shrinks here.
    if (milliseconds > 0)
        s.vibrated += milliseconds;
}

// Durations in milliseconds, alternating vibration and pause and starting with vibration. An
// unknown type gives an empty pattern, which PlayHaptic logs and counts as 0.
std::vector<std::int64_t> AndroidPhone::HapticPattern(int hapticType) {
    // Short taps for light feedback, longer and repeated ones for results.
    switch (hapticType) {
    case 0:
        return {10}; // Selection
    case 1:
        return {20, 40, 20}; // Success
    case 2:
        return {30, 60, 30}; // Warning
    case 3:
        return {40, 40, 40, 40, 40}; // Failure
    case 4:
        return {15}; // LightImpact
    case 5:
        return {25}; // MediumImpact
    case 6:
        return {40}; // HeavyImpact
    default:
        return {};
    }
}

void AndroidPhone::PlayHaptic(int hapticType) {
    CallLog::Record(HAPTICS, "PlayHaptic", {std::to_string(hapticType)});
    std::int64_t total = 0;
    // Even entries vibrate, odd entries are pauses.
    auto pattern = HapticPattern(hapticType);
    // Steps by two to skip the pauses: type 1, {20, 40, 20}, adds 20 + 20 = 40, and type 3 adds 3
    // * 40 = 120.
    for (size_t i = 0; i < pattern.size(); i += 2)
        total += pattern[i];
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.vibrated += total;
}

std::int64_t AndroidPhone::VibratedMilliseconds() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.vibrated;
}

std::optional<AdvertisingIdInfo> AndroidPhone::GetAdvertisingIdInfo() {
    CallLog::Record(ADVERTISING_ID_CLIENT, "getAdvertisingIdInfo", {ACTIVITY});
    Settings st = Current();
    ThrowIf(st.advertisingThrows);
    return st.advertisingInfo;
}

void AndroidPhone::CurrentActivity() {
    CallLog::Record(PLAYER_CLASS, "currentActivity");
}

void AndroidPhone::BackToHome() {
    CallLog::Record(ACTIVITY, "BackToHome");
    ThrowIf(Current().backToHomeThrows);
}

int AndroidPhone::GetDisplayHeightPixels() {
    CallLog::Record("android.view.Display", "getSize");
    Settings st = Current();
    ThrowIf(st.displayThrows);
    return st.displayHeightPixels;
}

// The caller's method name goes into the log as the method called; nothing else changes and
// nothing is returned.
void AndroidPhone::CallJobSchedulerTool(const std::string& method, const std::string& argument) {
    CallLog::Record(JOB_SCHEDULER_TOOL, method, {argument});
}

} // namespace Native

#pragma once

// The Android side of the app as its bridges reach it, standing in for the Java
// code: java.util.Locale.getDefault, the main activity (startActivity with an
// intent, the screen-recording methods and field, getLastRespondedFCMSendTimeMs),
// the utility object of com.velmo.core.NativeUtils (getNativeUtilsImpl, isDarkMode,
// isNotificationEnabled), the haptics library, and AdvertisingIdClient. Every call
// is recorded in the CallLog; the answers are settings a test (or the headless app)
// chooses. A setting marked "throws" makes the call throw JavaException with that
// message. Any thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Native {

// android.content.Intent as the mail composer receives it.
struct AndroidIntent {
    std::string action;                        // "android.intent.action.SENDTO"
    std::string data;                          // android.net.Uri.parse(...) text
    std::map<std::string, std::string> extras; // "android.intent.extra.SUBJECT", ...
};

struct AdvertisingIdInfo {
    std::optional<std::string> id; // getId; none stands for a Java null
    bool limitAdTracking = false;  // isLimitAdTrackingEnabled
};

class AndroidPhone {
public:
    static constexpr const char* ACTION_SENDTO = "android.intent.action.SENDTO";
    static constexpr const char* EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";
    static constexpr const char* NATIVE_UTILS = "com.velmo.core.NativeUtils";
    static constexpr const char* ACTIVITY = "activity";
    static constexpr const char* ADVERTISING_ID_CLIENT = "com.google.android.gms.ads.identifier.AdvertisingIdClient";
    static constexpr const char* HAPTICS = "haptics";
    static constexpr const char* JOB_SCHEDULER_TOOL = "com.velmo.core.JobSchedulerTool";
    // The engine's Java player class, whose static "currentActivity" is the activity.
    static constexpr const char* PLAYER_CLASS = "engine.player.PlayerActivity";

    struct Settings {
        std::optional<std::string> localeLanguage = std::string("en"); // none: Java null
        std::optional<std::string> localeCountry = std::string("US");
        std::string localeThrows; // non-empty: Locale calls throw
        bool darkMode = false;
        bool notificationEnabled = true;
        std::int64_t lastRespondedFcmSendTimeMs = 0;
        bool screenRecordAvailable = true; // the activity's isScreenRecordAvaliable
        std::string screenRecordThrows;    // non-empty: Start/StopScreenRecord throw
        std::optional<AdvertisingIdInfo> advertisingInfo =
            AdvertisingIdInfo{std::string("00000000-0000-0000-0000-000000000000"), false};
        std::string advertisingThrows;
        int displayHeightPixels = 1920; // the default display's getSize().y
        std::string displayThrows;
        std::string backToHomeThrows;
    };

    static Settings Get();
    static void Set(const Settings& settings);
    // Back to the defaults; the intents started and the haptics played are forgotten.
    static void Reset();

    // java.util.Locale.getDefault().getLanguage() / getCountry().
    static std::optional<std::string> LocaleLanguage();
    static std::optional<std::string> LocaleCountry();

    // The activity.
    static void StartActivity(const AndroidIntent& intent);
    static void StartScreenRecord();
    static void StopScreenRecord();
    static void SetScreenRecordFileNamePrefix(const std::string& prefix);
    static void SetScreenRecordSaveTips(const std::string& title, const std::string& content, const std::string& del,
                                        const std::string& share);
    static void SetScreenRecordSaveTips(const std::string& title);
    static bool IsScreenRecordAvaliable();
    static std::int64_t GetLastRespondedFCMSendTimeMs();
    // Intents started so far, in order.
    static std::vector<AndroidIntent> StartedIntents();

    // com.velmo.core.NativeUtils.getNativeUtilsImpl(context, activity) and the
    // utility object's methods.
    static void GetNativeUtilsImpl();
    static bool IsDarkMode();
    static bool IsNotificationEnabled();

    // The haptics library: a vibration of some milliseconds, or the pattern of a
    // haptic type (0 selection ... 6 heavy impact), as durations in milliseconds.
    static void Vibrate(std::int64_t milliseconds);
    static void PlayHaptic(int hapticType);
    static std::vector<std::int64_t> HapticPattern(int hapticType);
    // Milliseconds of vibration played so far.
    static std::int64_t VibratedMilliseconds();

    // The player class's static "currentActivity".
    static void CurrentActivity();
    // The activity's "BackToHome" (the app goes to the background).
    static void BackToHome();
    // The activity's window manager, default display, getSize: the height.
    static int GetDisplayHeightPixels();
    // A static method of com.velmo.core.JobSchedulerTool with one argument.
    static void CallJobSchedulerTool(const std::string& method, const std::string& argument);

    // AdvertisingIdClient.getAdvertisingIdInfo(activity); none stands for a Java null.
    static std::optional<AdvertisingIdInfo> GetAdvertisingIdInfo();
};

} // namespace Native

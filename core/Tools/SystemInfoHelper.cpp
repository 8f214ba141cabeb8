/*
 * Static getters that keep no state of their own and go back to their source on each call. Facts()
 * serves the hardware, build and network queries and Pref() the stored strings, while the
 * remaining few go through NativeUtils, LoginManager or AndroidPhone. The two iOS comparisons
 * build on the getters: they cut a version out of the OS or model text and hand it to Compare,
 * which turns a failure into the caller's default.
 */
#include "core/Tools/SystemInfoHelper.h"

#include "core/login/LoginManager.h"

#include "core/Tools/PlayerPrefHelper.h"
#include "core/Tools/PlayerPrefsManager.h"
#include "core/Version.h"
#include "core/native/NativeUtils.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"
#include "platform/native/AndroidPhone.h"
#include "platform/native/Device.h"
#include "platform/native/JavaException.h"

namespace Velmo::Core::Tools {

namespace {
// Getters call this again rather than hold a copy, because fields such as the battery level and
// reachability change while the app runs.
Native::DeviceFacts Facts() {
    return Native::Device::Facts();
}

// Getters that pass no fallback of their own end in "", so their callers cannot tell a value never
// stored from one stored empty.
std::string Pref(const char* key, const std::string& fallback = "") {
    return PlayerPrefsManager::GetString(key, fallback);
}

// The try covers the parsing of both texts as well as the comparison, so a bad text on either side
// is logged and gives dValue. A caller that must tell failure from a real result needs a dValue
// that CompareTo does not return.
int Compare(const std::string& a, const std::string& b, char separator, int dValue) {
    try {
        return Version(a, separator).CompareTo(Version(b, separator));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
        return dValue;
    }
}
} // namespace

// The editor check comes first, so an editor session counts as PC whatever platform it reports.
int SystemInfoHelper::GetPlatform() {
    const auto f = Facts();
    if (f.isEditor)
        return PC;
    // A platform number other than the two mobile ones also becomes PC, so callers see just these
    // three values.
    return f.platform == Android || f.platform == iOS ? f.platform : PC;
}

std::string SystemInfoHelper::GetDeviceCode() {
    return NativeUtils::NativeUtils::GetDeviceCode();
}
std::string SystemInfoHelper::GetLanguageCode() {
    return NativeUtils::NativeUtils::GetDefaultLanguage();
}
// Whole hours, cut toward zero: 19800 seconds (5.5 hours) gives 5, and -12600 (-3.5 hours) gives
// -3.
int SystemInfoHelper::GetTimeDiff() {
    return static_cast<int>(Facts().standardUtcOffsetSeconds / 3600);
}
// A stored hotfix version takes precedence over the version the app was built with, which is only
// the fallback here.
std::string SystemInfoHelper::GetVersionCode() {
    return Pref(PlayerPrefHelper::HotfixVersion, GetApplicationVersion());
}
std::string SystemInfoHelper::GetApplicationVersion() {
    return Facts().appVersion;
}
std::string SystemInfoHelper::GetPackageName() {
    return Facts().packageName;
}
std::string SystemInfoHelper::GetGameToken() {
    // The token lives in the protected store; LoginManager moves an old plain one there.
    return LoginManager::GetGameToken();
}
std::string SystemInfoHelper::GetCountryCode() {
    return Pref(PlayerPrefHelper::CountryCode);
}
std::string SystemInfoHelper::GetCountryName() {
    return Pref(PlayerPrefHelper::CountryName);
}
std::string SystemInfoHelper::GetCityName() {
    return Pref(PlayerPrefHelper::CityName);
}
// The loopback address stands in until an address has been stored, so callers get well-formed
// text.
std::string SystemInfoHelper::GetSavedIP() {
    return Pref(PlayerPrefHelper::CurrentIP, "127.0.0.1");
}
std::string SystemInfoHelper::GetAppsflyerID() {
    return Pref(PlayerPrefHelper::AppsFlyerID);
}
std::string SystemInfoHelper::GetMediaSource() {
    return Pref(PlayerPrefHelper::MediaSource);
}
std::string SystemInfoHelper::GetFBToken() {
    return Pref(PlayerPrefHelper::FBToken);
}
std::string SystemInfoHelper::GetFCMToken() {
    return Pref(PlayerPrefHelper::FCMToken);
}
std::string SystemInfoHelper::GetOperatingSystem() {
    return Facts().operatingSystem;
}
std::string SystemInfoHelper::GetDeviceModel() {
    return Facts().deviceModel;
}
std::string SystemInfoHelper::GetCpuName() {
    return Facts().processorType;
}
int SystemInfoHelper::GetMemory() {
    return Facts().systemMemoryMB;
}
int SystemInfoHelper::GetGraphicsMemorySize() {
    return Facts().graphicsMemoryMB;
}
int SystemInfoHelper::GetCpuCount() {
    return Facts().processorCount;
}
int SystemInfoHelper::GetCpuFrequency() {
    return Facts().processorFrequencyMHz;
}
int SystemInfoHelper::GetRenderTargetCount() {
    return Facts().supportedRenderTargetCount;
}
int SystemInfoHelper::GetGraphicsShaderLevel() {
    return Facts().graphicsShaderLevel;
}
bool SystemInfoHelper::GetSupportGyroscope() {
    return Facts().supportsGyroscope;
}
bool SystemInfoHelper::GetSupportAccelerometer() {
    return Facts().supportsAccelerometer;
}
bool SystemInfoHelper::CheckSupportETC2() {
    return Facts().supportsETC2;
}
bool SystemInfoHelper::CheckSupportASTC4x4() {
    return Facts().supportsASTC4x4;
}
bool SystemInfoHelper::CheckSupportASTC5x5() {
    return Facts().supportsASTC5x5;
}
bool SystemInfoHelper::CheckSupportASTC6x6() {
    return Facts().supportsASTC6x6;
}
bool SystemInfoHelper::CheckSupportOpenGLES3() {
    return Facts().graphicsIsOpenGLES3;
}

// The fraction is cut, not rounded: 0.856 gives 85. The sign is tested first because a negative
// level means no reading and must not be scaled.
int SystemInfoHelper::GetDeviceBattery() {
    const float level = Facts().batteryLevel;
    return level < 0.0f ? -1 : static_cast<int>(level * 100.0f);
}

bool SystemInfoHelper::IsInWifi() {
    return Facts().reachability == Native::NetworkReachability::ReachableViaLocalAreaNetwork;
}
// Everything but NotReachable counts, so this is true whenever IsInWifi is.
bool SystemInfoHelper::IsNetReachable() {
    return Facts().reachability != Native::NetworkReachability::NotReachable;
}

std::string SystemInfoHelper::GetScreenSize() {
    return std::to_string(Engine::Screen::width()) + " x " + std::to_string(Engine::Screen::height()) + " @ " +
           std::to_string(Facts().screenRefreshRate) + "Hz";
}

int SystemInfoHelper::CompareiOSVersion(const std::string& iosVersion, int dValue) {
    // The last word of the OS text ("iOS 17.2.1" gives "17.2.1").
    const std::string os = GetOperatingSystem();
    const size_t blank = os.rfind(' ');
    // A text without a blank is compared whole. If the last word is no version, Compare's catch
    // handles it.
    return Compare(blank == std::string::npos ? os : os.substr(blank + 1), iosVersion, '.', dValue);
}

int SystemInfoHelper::CompareiOSModel(const std::string& iPhoneModeVersion, const std::string& iPadModeVersion,
                                      int dValue) {
    const std::string model = GetDeviceModel();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. For "iPhone12,3" the six letters are dropped and "12,3" is compared with the comma as
    // separator.
    if (model.rfind("iPhone", 0) == 0)
        return Compare(model.substr(6), iPhoneModeVersion, ',', dValue);
    if (model.rfind("iPad", 0) == 0)
        return Compare(model.substr(4), iPadModeVersion, ',', dValue);
    // Other models have no version to compare with, so they get the default without a log entry.
    return dValue;
}

std::string SystemInfoHelper::GetAdvertisingID() {
    // Tested before the call so that the Java side is never asked on another platform.
    if (Facts().platform != Android)
        return "";
    try {
        const auto info = Native::AndroidPhone::GetAdvertisingIdInfo();
        // A null result is turned into an exception so that it shares the log and the empty result
        // of the catch below.
        if (!info)
            throw Native::JavaException("getAdvertisingIdInfo gave null");
        // A result that merely has no id gives "" without being logged.
        return info->id.value_or("");
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("GetAdvertisingID error: ") + e.what());
        return "";
    }
}

} // namespace Velmo::Core::Tools

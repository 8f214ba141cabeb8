/*
 * Implements the phone operations for both platforms. The Android half calls the Java side through
 * AndroidPhone, fetching the utility object before the calls that belong to it, and turns Java
 * exceptions in the locale queries into default answers. The iOS half makes no platform calls
 * except for reading the device identifier; the rest are empty bodies or fixed values.
 */
#include "core/native/NativeUtilsAndroidBridge.h"
#include "core/native/NativeUtilsiOSBridge.h"

#include "core/native/NativeUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/native/AndroidPhone.h"
#include "platform/native/CallLog.h"
#include "platform/native/Device.h"
#include "platform/native/JavaException.h"

namespace Velmo::Core::NativeUtils {

using Native::AndroidPhone;

// Android ------------------------------------------------------------------------

void NativeUtilsAndroidBridge::Vibrate(HapticTypes hapticType) {
    // Read on each call, so a change of the switch works at once without telling the bridge.
    if (!NativeUtils::VibrationOn())
        return;
    // The utility object is looked up again on every use, as the Java side expects.
    AndroidPhone::GetNativeUtilsImpl();
    // The enum's number is what Java receives, so renumbering HapticTypes would play other
    // effects.
    AndroidPhone::PlayHaptic(static_cast<int>(hapticType));
}

void NativeUtilsAndroidBridge::Vibrate(std::int64_t duration) {
    if (!NativeUtils::VibrationOn())
        return;
    AndroidPhone::GetNativeUtilsImpl();
    AndroidPhone::Vibrate(duration);
}

std::string NativeUtilsAndroidBridge::GetDefaultLanguage() {
    try {
        // A locale without a language and a Java exception both end as "en"; only the exception is
        // logged.
        return AndroidPhone::LocaleLanguage().value_or("en");
    } catch (const Native::JavaException& e) {
        Engine::Debug::LogError(e.what());
        return "en";
    }
}

// The recipient travels in the intent's data, the subject and body as extras. Nothing is caught
// here, so an exception from starting the activity reaches the caller.
void NativeUtilsAndroidBridge::SendEmail(const std::string& addr, const std::string& title,
                                         const std::string& message) {
    Native::AndroidIntent intent;
    intent.action = AndroidPhone::ACTION_SENDTO;
    // The blank after the colon is what the mail apps have always been handed.
    intent.data = "mailto: " + addr;
    intent.extras[AndroidPhone::EXTRA_SUBJECT] = title;
    intent.extras[AndroidPhone::EXTRA_TEXT] = message;
    AndroidPhone::StartActivity(intent);
}

std::string NativeUtilsAndroidBridge::GetDeviceIdfa() {
    return {};
}
std::string NativeUtilsAndroidBridge::GetDeviceIdfv() {
    return {};
}
void NativeUtilsAndroidBridge::SaveDeviceCode(const std::string&) {}
// The same value as GetUdid, so it does not depend on an earlier SaveDeviceCode.
std::string NativeUtilsAndroidBridge::GetDeviceCode() {
    return Native::Device::Facts().deviceUniqueIdentifier;
}
std::string NativeUtilsAndroidBridge::GetUdid() {
    return Native::Device::Facts().deviceUniqueIdentifier;
}
void NativeUtilsAndroidBridge::RequestAppTrackingAuthorization() {}
std::string NativeUtilsAndroidBridge::GetAppTrackingAuthorizationStatus() {
    return "3";
}

// Returns "" when the country is absent or Java throws, so callers must handle an empty code.
std::string NativeUtilsAndroidBridge::GetCountryCode() {
    try {
        return AndroidPhone::LocaleCountry().value_or("");
    } catch (const Native::JavaException& e) {
        Engine::Debug::LogError(e.what());
        return {};
    }
}

bool NativeUtilsAndroidBridge::CheckIsDarkMode() {
    AndroidPhone::GetNativeUtilsImpl();
    return AndroidPhone::IsDarkMode();
}

// The state is read even without a callback; the check is needed because calling an empty
// std::function throws.
void NativeUtilsAndroidBridge::CheckNotificationPermission(const std::function<void(bool)>& callback) {
    AndroidPhone::GetNativeUtilsImpl();
    bool enabled = AndroidPhone::IsNotificationEnabled();
    if (callback)
        callback(enabled);
}

double NativeUtilsAndroidBridge::GetLastRespondedFCMSendTime() {
    AndroidPhone::GetNativeUtilsImpl();
    // Whole seconds: the Java long is divided in integer arithmetic.
    return static_cast<double>(AndroidPhone::GetLastRespondedFCMSendTimeMs() / 1000);
}

void NativeUtilsAndroidBridge::OpenURL(const std::string& url) {
    Engine::Application::OpenURL(url);
}

// iOS ----------------------------------------------------------------------------

void NativeUtilsiOSBridge::Vibrate(HapticTypes) {}
// Neither iOS overload looks at the vibration switch, as there is nothing to suppress.
void NativeUtilsiOSBridge::Vibrate(std::int64_t) {}
// A fixed text, not a language code like the Android bridge's "en", so code that compares codes
// must expect it.
std::string NativeUtilsiOSBridge::GetDefaultLanguage() {
    return "Editor_English";
}
void NativeUtilsiOSBridge::SendEmail(const std::string&, const std::string&, const std::string&) {}
std::string NativeUtilsiOSBridge::GetDeviceIdfa() {
    return {};
}
std::string NativeUtilsiOSBridge::GetDeviceIdfv() {
    return {};
}
void NativeUtilsiOSBridge::SaveDeviceCode(const std::string&) {}
std::string NativeUtilsiOSBridge::GetDeviceCode() {
    return {};
}
// A real value, unlike GetDeviceCode above, because GetCrossPlatformGUID falls back to it when its
// file cannot be used.
std::string NativeUtilsiOSBridge::GetUdid() {
    return Native::Device::Facts().deviceUniqueIdentifier;
}
void NativeUtilsiOSBridge::RequestAppTrackingAuthorization() {}
std::string NativeUtilsiOSBridge::GetAppTrackingAuthorizationStatus() {
    return "3";
}
std::string NativeUtilsiOSBridge::GetCountryCode() {
    return {};
}
bool NativeUtilsiOSBridge::CheckIsDarkMode() {
    return false;
}
// Still calls back, with false, so a caller waiting for the answer is not left hanging.
void NativeUtilsiOSBridge::CheckNotificationPermission(const std::function<void(bool)>& callback) {
    if (callback)
        callback(false);
}
// Zero stands in for a send time, as no push message is tracked here.
double NativeUtilsiOSBridge::GetLastRespondedFCMSendTime() {
    return 0.0;
}
void NativeUtilsiOSBridge::OpenURL(const std::string&) {}

} // namespace Velmo::Core::NativeUtils

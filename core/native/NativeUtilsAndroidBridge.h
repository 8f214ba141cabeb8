/*
 * Declares the bridge that NativeUtils makes when none has been set. Some operations have no
 * Android counterpart here and give fixed answers, so callers need no platform checks.
 */
#pragma once

#include "core/native/INativeUtilsBridge.h"

namespace Velmo::Core::NativeUtils {

// Calls the app's Java side (Native::AndroidPhone); vibration only while the switch is on.
class NativeUtilsAndroidBridge final : public INativeUtilsBridge {
public:
    void Vibrate(HapticTypes hapticType) override;
    void Vibrate(std::int64_t duration) override;
    std::string GetDefaultLanguage() override;
    void SendEmail(const std::string& addr, const std::string& title, const std::string& message) override;
    // This and GetDeviceIdfv return "".
    std::string GetDeviceIdfa() override;
    std::string GetDeviceIdfv() override;
    // Does nothing; GetDeviceCode returns the device's unique identifier whatever was passed here.
    void SaveDeviceCode(const std::string& dcode) override;
    std::string GetDeviceCode() override;
    std::string GetUdid() override;
    void RequestAppTrackingAuthorization() override;
    // A constant, as the request above does nothing on this platform.
    std::string GetAppTrackingAuthorizationStatus() override;
    std::string GetCountryCode() override;
    bool CheckIsDarkMode() override;
    // Asks the Java side and calls back before returning, so the caller must be ready for the
    // answer when it makes the call.
    void CheckNotificationPermission(const std::function<void(bool)>& callback) override;
    double GetLastRespondedFCMSendTime() override;
    void OpenURL(const std::string& url) override;
};

} // namespace Velmo::Core::NativeUtils

#pragma once

// The framework's door to the phone: device language and country, vibration and
// haptics, mail, device identifiers, the advertising identifier and tracking
// consent, dark mode, notification permission, the last answered push message and
// opening a URL. Every operation goes to the bridge, created on first use (Android
// in this build). Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/native/INativeUtilsBridge.h"

namespace Velmo::Core::NativeUtils {

class NativeUtils {
public:
    static constexpr const char* VIBRATION_SWITCH = "VIBRATION_SWITCH";
    static constexpr const char* DEVICE_CONFIG_FILE = "DeviceConfig.dat";

    static void Vibrate(std::int64_t duration);
    static void Vibrate(HapticTypes hapticType);
    static std::string GetDefaultLanguage();
    static void SendEmail(const std::string& addr, const std::string& title, const std::string& message);
    static std::string GetDeviceIdfa();
    static std::string GetDeviceIdfv();
    static bool GetAie();
    // The query runs on a worker; _trackingEnabled and callback(flag, id) on the main
    // thread at the start of the next frame after it ended.
    static void GetGoogleAdvertisingIdAsync(std::function<void(bool, const std::string&)> callback);
    static void SaveDeviceCode(const std::string& dcode);
    static std::string GetDeviceCode();
    // The persistent id in "DeviceConfig.dat": made once and kept; a file that does
    // not hold a GUID is replaced (with a warning). The device identifier on failure.
    static std::string GetCrossPlatformGUID();
    static void RequestAppTrackingAuthorization();
    static std::string GetAppTrackingAuthorizationStatus();
    static std::string GetCountryCode();
    static bool CheckIsDarkMode();
    static void CheckNotificationPermission(const std::function<void(bool)>& callback);
    static double GetLastRespondedFCMSendTime();
    static void OpenURL(const std::string& url);

    // Vibration is on while "VIBRATION_SWITCH" is not 0; an absent key reads the
    // core settings' DefaultEnableVibrate once the settings are loaded, 1 before.
    static bool VibrationOn();

    static INativeUtilsBridge& Bridge();
    // Replaces the bridge (the iOS bridge in tests); null: made again on next use.
    static void SetBridge(std::unique_ptr<INativeUtilsBridge> bridge);
    // Back to a fresh process: no bridge, tracking allowed.
    static void Reset();

    static bool IsGuid(const std::string& text);

private:
    inline static std::unique_ptr<INativeUtilsBridge> _bridge;
    inline static bool _trackingEnabled = true;
};

} // namespace Velmo::Core::NativeUtils

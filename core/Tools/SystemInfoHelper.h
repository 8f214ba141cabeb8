#pragma once

// The device, the app build and values other modules keep in the preference store,
// as native code and the scripts ask for them. Device facts come from the
// device-facts provider (Native::Device), the device id and language from the
// native bridge (NativeUtils), preferences through PlayerPrefsManager.

#include <string>

namespace Velmo::Core::Tools {

class SystemInfoHelper {
public:
    static constexpr int PC = 0;
    static constexpr int iOS = 1;
    static constexpr int Android = 2;
    // Read and set by the scripts; nothing else uses it.
    inline static bool Test = false;

    static int GetPlatform();
    static std::string GetDeviceCode();
    static std::string GetDeviceCodeSaved() { return GetDeviceCode(); }
    static std::string GetLanguageCode();
    // The local time zone's standard offset from UTC in whole hours.
    static int GetTimeDiff();
    static std::string GetVersionCode();
    static std::string GetApplicationVersion();
    static std::string GetPackageName();
    static std::string GetGameToken();
    static std::string GetCountryCode();
    static std::string GetCountryName();
    static std::string GetCityName();
    static std::string GetSavedIP();
    static std::string GetAppsflyerID();
    static std::string GetMediaSource();
    static std::string GetFBToken();
    static std::string GetFCMToken();
    static std::string GetOperatingSystem();
    static std::string GetDeviceModel();
    static std::string GetCpuName();
    static int GetMemory();
    static int GetGraphicsMemorySize();
    static int GetCpuCount();
    static int GetCpuFrequency();
    static int GetRenderTargetCount();
    static int GetGraphicsShaderLevel();
    static bool GetSupportGyroscope();
    static bool GetSupportAccelerometer();
    static bool CheckSupportETC2();
    static bool CheckSupportASTC4x4();
    static bool CheckSupportASTC5x5();
    static bool CheckSupportASTC6x6();
    static bool CheckSupportOpenGLES3();
    // Whole percent, -1 when no level is reported.
    static int GetDeviceBattery();
    static bool IsInWifi();
    static bool IsNetReachable();
    // "1920 x 1080 @ 60Hz"
    static std::string GetScreenSize();
    static std::string GetIOSVersion() { return ""; }
    // The OS text's last word against iosVersion, as versions; dValue on failure (logged).
    static int CompareiOSVersion(const std::string& iosVersion, int dValue);
    // The model ("iPhone12,3", "iPad8,1") against the matching version ("12,1"); dValue otherwise.
    static int CompareiOSModel(const std::string& iPhoneModeVersion, const std::string& iPadModeVersion, int dValue);
    // Android's advertising id; "" elsewhere and on failure (logged).
    static std::string GetAdvertisingID();
};

} // namespace Velmo::Core::Tools

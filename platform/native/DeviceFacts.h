#pragma once

// Every fact about the device and the app build that the framework reads from the
// platform: what the engine's system information, the phone's native code and the
// app's build settings would answer. Native::Device holds the current facts;
// defaults describe the Linux machine the app runs on (platform 0), and tests set
// any fact to stand for a phone.

#include <string>

namespace Native {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

struct DeviceFacts {
    // 0: desktop or editor, 1: iOS, 2: Android (the framework's platform codes).
    int platform = 0;
    bool isEditor = false;

    std::string operatingSystem; // e.g. "Linux 6.1.0-18-amd64", "iOS 17.2", "Android OS 13 / API-33 (...)"
    std::string deviceModel;     // e.g. "iPhone12,3", "samsung SM-G991B"
    std::string deviceUniqueIdentifier;

    std::string processorType;
    int processorCount = 1;
    int processorFrequencyMHz = 0;
    int systemMemoryMB = 0;

    std::string graphicsDeviceName = "Null Device";
    std::string graphicsDeviceVersion;
    bool graphicsIsOpenGLES3 = false;
    int graphicsMemoryMB = 0;
    int graphicsShaderLevel = 0;
    int supportedRenderTargetCount = 0;
    bool supportsInstancing = false;
    bool supportsShadows = false;
    bool supportsComputeShaders = false;
    bool supportsETC2 = false; // ETC2 RGBA8 textures
    bool supportsASTC4x4 = false;
    bool supportsASTC5x5 = false;
    bool supportsASTC6x6 = false;

    float batteryLevel = -1.0f; // 0..1; negative: no level reported
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool supportsGyroscope = false;
    bool supportsAccelerometer = false;

    int screenRefreshRate = 60; // Hz, with the engine's screen size
    // The display metrics' dots per inch across and down (Android); 0: not reported.
    float displayXdpi = 0.0f;
    float displayYdpi = 0.0f;

    std::string appVersion = "1.0.0";
    std::string packageName = "com.velmo.voru";
    std::string productName = "Voru"; // the build's product-name setting

    // The local time zone's standard offset from UTC (no daylight saving), seconds.
    long standardUtcOffsetSeconds = 0;
};

} // namespace Native

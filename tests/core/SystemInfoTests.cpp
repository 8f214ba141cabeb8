#include <gtest/gtest.h>

#include "core/Tools/AdMobTools.h"
#include "core/Tools/AndroidPluginHelper.h"
#include "core/Tools/DeviceLevelHelper.h"
#include "core/Tools/PlayerPrefsManager.h"
#include "core/Tools/SystemInfoHelper.h"
#include "platform/engine/Debug.h"
#include "platform/native/AndroidPhone.h"
#include "platform/native/CallLog.h"
#include "platform/native/Device.h"
#include "platform/native/JavaException.h"
#include "platform/sdk/AdapterMetadata.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Native::Device;
using Native::DeviceFacts;
using Velmo::Core::Tools::PlayerPrefsManager;
using Velmo::Core::Tools::SystemInfoHelper;

class DeviceInfo : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Device::Reset();
        Native::AndroidPhone::Reset();
        Native::CallLog::Clear();
    }
    void TearDown() override {
        Device::Reset();
        Native::AndroidPhone::Reset();
        Native::CallLog::Clear();
        Sdk::AdapterMetadata::Reset();
        EngineTest::TearDown();
    }
    static void Phone(int platform, const std::string& model = "", const std::string& os = "") {
        Device::Update([&](DeviceFacts& f) {
            f.platform = platform;
            f.deviceModel = model;
            f.operatingSystem = os;
        });
    }
};

TEST_F(DeviceInfo, PreferencesAndFactsWithTheirDefaults) {
    EXPECT_EQ(SystemInfoHelper::GetPlatform(), 0);
    EXPECT_EQ(SystemInfoHelper::GetSavedIP(), "127.0.0.1");
    EXPECT_EQ(SystemInfoHelper::GetCountryCode(), "");
    EXPECT_EQ(SystemInfoHelper::GetVersionCode(), SystemInfoHelper::GetApplicationVersion());
    PlayerPrefsManager::SetString("hot_version", "1.0.7");
    PlayerPrefsManager::SetString("Country_Code", "DE");
    EXPECT_EQ(SystemInfoHelper::GetVersionCode(), "1.0.7");
    EXPECT_EQ(SystemInfoHelper::GetCountryCode(), "DE");

    Device::Update([](DeviceFacts& f) {
        f.platform = 2;
        f.batteryLevel = 0.555f;
        f.standardUtcOffsetSeconds = -(3 * 3600 + 1800); // -3:30
        f.reachability = Native::NetworkReachability::ReachableViaCarrierDataNetwork;
    });
    EXPECT_EQ(SystemInfoHelper::GetPlatform(), 2);
    EXPECT_EQ(SystemInfoHelper::GetDeviceBattery(), 55);
    EXPECT_EQ(SystemInfoHelper::GetTimeDiff(), -3);
    EXPECT_FALSE(SystemInfoHelper::IsInWifi());
    EXPECT_TRUE(SystemInfoHelper::IsNetReachable());
    Device::Update([](DeviceFacts& f) {
        f.batteryLevel = -1.0f;
        f.isEditor = true;
    });
    EXPECT_EQ(SystemInfoHelper::GetDeviceBattery(), -1);
    EXPECT_EQ(SystemInfoHelper::GetPlatform(), 0);
    EXPECT_EQ(SystemInfoHelper::GetScreenSize(), "1920 x 1080 @ 60Hz");
    // Language and device id come from the native bridge.
    EXPECT_EQ(SystemInfoHelper::GetLanguageCode(), "en");
    EXPECT_EQ(SystemInfoHelper::GetDeviceCode(), SystemInfoHelper::GetDeviceCodeSaved());
    EXPECT_FALSE(SystemInfoHelper::GetDeviceCode().empty());
}

TEST_F(DeviceInfo, IosVersionAndModelComparisons) {
    Phone(1, "iPad8,1", "iOS 16.4.1");
    EXPECT_EQ(SystemInfoHelper::CompareiOSModel("12,1", "7,3", -9), 1);
    EXPECT_EQ(SystemInfoHelper::CompareiOSVersion("16.2", -9), 2);
    Phone(1, "iPhone12,3", "iOS 17.2");
    EXPECT_EQ(SystemInfoHelper::CompareiOSModel("12,1", "7,3", -9), 2);
    EXPECT_EQ(SystemInfoHelper::CompareiOSVersion("17.2.0", -9), 0);
    Engine::Debug::Capture capture;
    Phone(1, "iPhoneX", "iOS beta");
    EXPECT_EQ(SystemInfoHelper::CompareiOSModel("12,1", "7,3", -9), -9);
    EXPECT_EQ(SystemInfoHelper::CompareiOSVersion("17.2", -9), -9);
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 2u);
    Phone(1, "Pixel 7");
    EXPECT_EQ(SystemInfoHelper::CompareiOSModel("12,1", "7,3", -9), -9);
}

TEST_F(DeviceInfo, AdvertisingIdOnAndroidOnly) {
    EXPECT_EQ(SystemInfoHelper::GetAdvertisingID(), "");
    Phone(2);
    auto settings = Native::AndroidPhone::Get();
    settings.advertisingInfo = Native::AdvertisingIdInfo{std::string("ad-123"), false};
    Native::AndroidPhone::Set(settings);
    EXPECT_EQ(SystemInfoHelper::GetAdvertisingID(), "ad-123");
    Engine::Debug::Capture capture;
    settings.advertisingThrows = "no play services";
    Native::AndroidPhone::Set(settings);
    EXPECT_EQ(SystemInfoHelper::GetAdvertisingID(), "");
    EXPECT_TRUE(capture.Contains("GetAdvertisingID error: no play services"));
    settings.advertisingThrows.clear();
    settings.advertisingInfo.reset();
    Native::AndroidPhone::Set(settings);
    EXPECT_EQ(SystemInfoHelper::GetAdvertisingID(), "");
}

TEST_F(DeviceInfo, AndroidGradesByClockMemoryCoresAndGpu) {
    const struct {
        int mhz, memMB, cores, gpuMB;
        bool compute, instancing;
        DeviceLevel level;
    } rows[] = {
        {2458, 6144, 8, 2048, true, true, DeviceLevel::Medium}, // 2.4 GHz, 6 GB
        {2868, 8192, 8, 2048, true, true, DeviceLevel::High},   // 2.8 GHz, 8 GB
        {2868, 8192, 8, 2048, false, true, DeviceLevel::Low},   // no compute shaders
        {2868, 8192, 8, 2048, true, false, DeviceLevel::Low},   // no instancing
        {2252, 8192, 8, 2048, true, true, DeviceLevel::Low},    // 2.2 GHz
        {2868, 4096, 8, 2048, true, true, DeviceLevel::Low},    // 4 GB
        {2868, 8192, 4, 2048, true, true, DeviceLevel::Low},    // 4 cores
        {2868, 8192, 8, 1024, true, true, DeviceLevel::Low},    // 1 GB graphics
        {2868, 8192, 6, 2048, true, true, DeviceLevel::Medium}, // 6 cores
    };
    for (const auto& r : rows) {
        Device::Update([&](DeviceFacts& f) {
            f.platform = 2;
            f.processorFrequencyMHz = r.mhz;
            f.systemMemoryMB = r.memMB;
            f.processorCount = r.cores;
            f.graphicsMemoryMB = r.gpuMB;
            f.supportsComputeShaders = r.compute;
            f.supportsInstancing = r.instancing;
            f.supportsShadows = true;
        });
        EXPECT_EQ(DeviceLevelHelper::JudgeDeviceLevel(), r.level) << r.mhz << " " << r.memMB << " " << r.cores;
    }
}

TEST_F(DeviceInfo, IosGradesByModelGeneration) {
    const struct {
        const char* model;
        DeviceLevel level;
    } rows[] = {
        {"iPhone10,3", DeviceLevel::Medium}, {"iPhone9,1", DeviceLevel::Low},   {"iPhone11,2", DeviceLevel::High},
        {" IPHONE13,4 ", DeviceLevel::High}, {"iPad7,11", DeviceLevel::Medium}, {"iPad7,5", DeviceLevel::Low},
        {"iPad6,11", DeviceLevel::Low},      {"iPad8,1", DeviceLevel::High},    {"iPod9,1", DeviceLevel::Low},
        {"iPhone", DeviceLevel::High},       {"iPhone12", DeviceLevel::High},   {"iPhoneX,1", DeviceLevel::High},
        {"iPad7", DeviceLevel::High},        {"iPad,", DeviceLevel::High},      {"Mac14,2", DeviceLevel::High},
    };
    for (const auto& r : rows) {
        Phone(1, r.model);
        EXPECT_EQ(DeviceLevelHelper::JudgeDeviceLevel(), r.level) << r.model;
    }
    Phone(0, "iPhone9,1");
    EXPECT_EQ(DeviceLevelHelper::JudgeDeviceLevel(), DeviceLevel::High);
}

TEST_F(DeviceInfo, PlatformCallsAreRecorded) {
    AndroidPluginHelper::BackToHome();
    const auto calls = Native::CallLog::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), (Native::NativeCall{"activity", "BackToHome", {}}));
    auto settings = Native::AndroidPhone::Get();
    settings.backToHomeThrows = "activity gone";
    Native::AndroidPhone::Set(settings);
    EXPECT_THROW(AndroidPluginHelper::BackToHome(), Native::JavaException);
    AdMobTools::InitAdaptersConsent();
    EXPECT_EQ(Sdk::AdapterMetadata::GetValue(Sdk::AdapterMetadata::ENGINE_AD_NETWORK, "gdpr.consent"), "true");
    EXPECT_EQ(Sdk::AdapterMetadata::GetValue(Sdk::AdapterMetadata::ENGINE_AD_NETWORK, "privacy.consent"), "true");
}

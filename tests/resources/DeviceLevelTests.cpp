// Device tiers: conditions, the tier choice per platform, model versions, asset groups,
// the applied settings and the two tier-following components.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Volume.h"
#include "platform/native/Device.h"
#include "resources/DeviceLevel/DeviceLevel.h"
#include "resources/DeviceLevel/DeviceLevelPostProcessing.h"
#include "resources/DeviceLevel/DeviceLevelVolume.h"

namespace Velmo::DeviceLevel {
namespace {

using Cond = DeviceLevelConditionItemData;
using Type = DeviceLevelConditionType;
using F = CalculateFunction;

// Platform codes as held in the device facts; a later test uses 0 for a desktop.
constexpr int kIOS = 1;
constexpr int kAndroid = 2;

// Builds one condition, joined by And unless told otherwise. The children of a group are assigned
// by the caller afterwards.
Cond C(Type type, F f, float value, LogicType logic = LogicType::And) {
    Cond c;
    c.ConditionType = type;
    c.CalculateFunction = f;
    c.Value = value;
    c.Logic = logic;
    return c;
}

// A tier left with neither conditions nor models matches no device by itself. It can then be
// reached only by a version range or as the default.
DeviceLevelItemData Tier(std::string name, std::vector<Cond> conditions = {}, std::vector<std::string> models = {}) {
    DeviceLevelItemData t;
    t.LevelName = std::move(name);
    t.Conditions = std::move(conditions);
    t.DeviceModles = std::move(models);
    return t;
}

// Runtime, device facts and tier choice are static, so they are reset before and after each test.
// Otherwise one test's device or settings would decide the tier in the next.
class DeviceLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Native::Device::Reset();
        DeviceLevel::Clear();
    }
    void TearDown() override {
        DeviceLevel::Clear();
        Native::Device::Reset();
        Engine::Runtime::Reset();
    }
    // Describes a fixed device of which only platform and model vary. Tests call this before Use,
    // because the tier is chosen from these facts. Memory is given in MB but compared in GB, so
    // 6144 counts as 6 in a condition.
    static void Facts(int platform, std::string model) {
        Native::Device::Update([&](Native::DeviceFacts& f) {
            f.platform = platform;
            f.deviceModel = std::move(model);
            f.processorCount = 8;
            f.processorFrequencyMHz = 2458; // 2.4 GHz
            f.systemMemoryMB = 6144;        // 6 GB
            f.graphicsMemoryMB = 2048;
            f.supportsInstancing = true;
            f.supportsShadows = false;
        });
    }
    // The settings are copied into a new object, so a test can go on editing its own s. Such edits
    // have no effect until Use is called again.
    static void Use(DeviceLevelSettings s) { DeviceLevel::UseSettings(std::make_shared<DeviceLevelSettings>(s)); }
};

TEST_F(DeviceLevelTest, IsMeet) {
    struct Case {
        float a;
        F f;
        float b;
        bool met;
    };
    // Equality allows a small difference: 2 and 2.0009 are equal, 2 and 2.002 are not, and
    // NotEqual follows the same tolerance. Less and Greater are strict at equal values. A function
    // value outside the enum is never met.
    const Case cases[] = {
        {1, F::Less, 2, true},        {2, F::Less, 2, false},           {2, F::LessEqual, 2, true},
        {3, F::Greater, 2, true},     {2, F::Greater, 2, false},        {2, F::GreaterEqual, 2, true},
        {2, F::Equal, 2.0009f, true}, {2, F::Equal, 2.002f, false},     {2, F::NotEqual, 2.0009f, false},
        {2, F::NotEqual, 2.5f, true}, {2, static_cast<F>(9), 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceLevel::IsMeet(c.a, c.f, c.b), c.met) << c.a << " " << static_cast<int>(c.f) << " " << c.b;
}

TEST_F(DeviceLevelTest, TestAllConditionCombinesInOrder) {
    Facts(kAndroid, "samsung SM-G991B");
    const Cond cpuOk = C(Type::CpuFrequency, F::GreaterEqual, 2.4f);
    // The device has 6 GB, so asking for at least 8 fails.
    const Cond memFails = C(Type::Memory, F::GreaterEqual, 8.0f);
    const Cond coresOr = C(Type::ProcessorCount, F::Equal, 8.0f, LogicType::Or);
    const Cond orFails = C(Type::ProcessorCount, F::Greater, 8.0f, LogicType::Or);
    Cond group = C(Type::ConditionGroup, F::Less, 0.0f);
    // All three children hold: 2048 MB of graphics memory is 2 GB, instancing is on and shadows
    // are off. Features are matched more loosely than figures, as 1.05 still means on, but 0.5 in
    // the table below means neither on nor off.
    group.Conditions = {C(Type::GraphicsMemory, F::Equal, 2.0f), C(Type::GPUInstancing, F::Equal, 1.05f),
                        C(Type::Shadows, F::Equal, 0.0f)};
    struct Case {
        const char* what;
        std::vector<Cond> items;
        bool passes;
    };
    // Items are taken in order and two outcomes end the run early: a failing And rejects, a met Or
    // accepts. With cpuOk, memFails, coresOr the Or is never reached; with cpuOk, coresOr,
    // memFails the failing And is not. An Or that is not met leaves the result so far, which is
    // false at the start.
    const Case cases[] = {
        {"empty", {}, false},
        {"And met", {cpuOk}, true},
        {"And fails at once", {cpuOk, memFails, coresOr}, false},
        {"Or met passes even before a failing And", {cpuOk, coresOr, memFails}, true},
        {"Or not met changes nothing", {orFails}, false},
        {"Or not met after an And met", {cpuOk, orFails}, true},
        {"group of figures and features", {group}, true},
        {"a feature the device lacks", {C(Type::ComputeShaders, F::Equal, 1.0f)}, false},
        {"a feature value neither 0 nor 1", {C(Type::GPUInstancing, F::Equal, 0.5f)}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceLevel::TestAllCondition(c.items), c.passes) << c.what;
}

TEST_F(DeviceLevelTest, AndroidTierByConditionsOrModelPrefixElseDefault) {
    DeviceLevelSettings s;
    // The Samsung device matches both Mid, by its model prefix without regard to case, and Low, as
    // 6 GB is below 8. The earlier entry wins, so the order of the list matters.
    s.AndroidLevelConfigs = {Tier("High", {C(Type::Memory, F::GreaterEqual, 8.0f)}), Tier("Mid", {}, {"SAMSUNG SM-"}),
                             Tier("Low", {C(Type::Memory, F::Less, 8.0f)})};
    s.AndroidDefaultLevel = 2;
    Facts(kAndroid, "samsung SM-G991B");
    Use(s);
    ASSERT_NE(DeviceLevel::DeviceLevelData(), nullptr);
    EXPECT_EQ(DeviceLevel::DeviceLevelData()->LevelName, "Mid"); // no conditions, but the model prefix
    EXPECT_EQ(DeviceLevel::AssetIndex(), 1);

    // The Pixel has too little memory for High and no model entry in Mid, so it ends at Low by
    // condition.
    Facts(kAndroid, "Pixel 7");
    Use(s);
    EXPECT_EQ(DeviceLevel::DeviceLevelData()->LevelName, "Low");

    // Without Low the Pixel matches nothing, which leaves the choice to the default index.
    s.AndroidLevelConfigs.pop_back();
    Use(s);
    EXPECT_EQ(DeviceLevel::DeviceLevelData(), nullptr); // default index 2 is past the list
    EXPECT_EQ(DeviceLevel::AssetIndex(), -1);
    // Null settings are accepted and leave no tier.
    DeviceLevel::UseSettings(nullptr);
    EXPECT_EQ(DeviceLevel::DeviceLevelData(), nullptr);
}

TEST_F(DeviceLevelTest, AppleModelTexts) {
    struct Case {
        const char* model;
        IOSDeviceType type;
        Engine::Vector2Int version;
    };
    // Case and surrounding spaces are ignored, and a name that is not recognised counts as an
    // iPhone. The version needs exactly two numbers after the name; with three parts, or with a
    // letter in place of a number, it is 0,0 as a whole.
    const Case cases[] = {
        {"iPad8,1", IOSDeviceType::iPad, {8, 1}},         {"iPhone", IOSDeviceType::iPhone, {0, 0}},
        {" IPHONE12,3 ", IOSDeviceType::iPhone, {12, 3}}, {"iPod9,1", IOSDeviceType::iPod, {9, 1}},
        {"iPhone12,3,1", IOSDeviceType::iPhone, {0, 0}},  {"iPhoneX,1", IOSDeviceType::iPhone, {0, 0}},
        {"x86_64", IOSDeviceType::iPhone, {0, 0}},        {"", IOSDeviceType::iPhone, {0, 0}},
    };
    for (const Case& c : cases) {
        Facts(kIOS, c.model);
        const IOSDeviceType type = DeviceLevel::GetIOSType();
        EXPECT_EQ(type, c.type) << c.model;
        EXPECT_EQ(DeviceLevel::GetIOSVersion(type), c.version) << c.model;
    }
}

TEST_F(DeviceLevelTest, IPhoneTierByVersionRangeAndDesktopByTheIOSList) {
    DeviceLevelItemData old = Tier("Low");
    // A range holds the device type, then the lowest and highest version, both included:
    // iPhone11,8 still falls in this tier.
    old.VersionRange = {{IOSDeviceType::iPhone, {8, 0}, {11, 8}}};
    DeviceLevelItemData recent = Tier("High");
    // iPad8,1 would fit the version numbers of the older range too, but that one is for iPhones.
    // Type and version must both match, so the iPad lands here.
    recent.VersionRange = {{IOSDeviceType::iPhone, {12, 0}, {99, 99}}, {IOSDeviceType::iPad, {8, 0}, {99, 99}}};
    DeviceLevelSettings s;
    s.IOSLevelConfigs = {old, recent};
    s.IOSDefaultLevel = 1;
    for (auto [model, level] : {std::pair{"iPhone11,8", "Low"},
                                {"iPhone12,1", "High"},
                                {"iPad8,1", "High"},
                                {"iPod9,1", "High"} /* no range: the default */}) {
        Facts(kIOS, model);
        Use(s);
        EXPECT_EQ(DeviceLevel::DeviceLevelData()->LevelName, level) << model;
    }
    // The same model gave Low as a phone above, so the High expected here comes from the platform
    // alone.
    Facts(0, "iPhone11,8"); // a desktop: ranges are not tested, the default applies
    Use(s);
    EXPECT_EQ(DeviceLevel::DeviceLevelData()->LevelName, "High");
}

TEST_F(DeviceLevelTest, AssetPathsByTheTiersIndexInAllLevels) {
    DeviceLevelSettings s;
    // GetAllLevels lists the Android names first, then the iOS ones, each name once. The second
    // High and the iOS Low are dropped, giving High, Low, Mid.
    s.AndroidLevelConfigs = {Tier("High"), Tier("Low"), Tier("High")};
    s.IOSLevelConfigs = {Tier("Low"), Tier("Mid", {}, {"iPhone"})};
    EXPECT_EQ(s.GetAllLevels(), (std::vector<std::string>{"High", "Low", "Mid"}));
    // Paths are picked by position in the list of all levels, so each group should keep its
    // entries in that order. The repeated "table" id shows which group answers.
    s.AssetsGroupData = {{"table", {{"High", "T/high"}, {"Low", "T/low"}, {"Mid", "T/mid"}}},
                         {"short", {{"High", "S/high"}}},
                         {"table", {{"High", "other"}, {"Low", "other"}, {"Mid", "other"}}}};
    Facts(kIOS, "iPhone12,1");
    Use(s);
    // Mid is entry 1 of the iOS list but entry 2 of the merged list, and the merged position is
    // the one that counts.
    EXPECT_EQ(DeviceLevel::AssetIndex(), 2);
    EXPECT_EQ(DeviceLevel::GetAssetPath("table"), "T/mid");      // the first group of an id wins
    EXPECT_EQ(DeviceLevel::GetAssetPath("short"), std::nullopt); // no entry at the index
    EXPECT_EQ(DeviceLevel::GetAssetPath("missing"), std::nullopt);
    // With its model entry gone, Mid no longer matches the phone, and default index 5 is past the
    // two iOS tiers.
    s.IOSLevelConfigs.back().DeviceModles.clear();
    s.IOSDefaultLevel = 5;
    Use(s);
    EXPECT_EQ(DeviceLevel::GetAssetPath("table"), std::nullopt); // no tier
}

TEST_F(DeviceLevelTest, ApplyLevelConfigOnSetMetrics) {
    DeviceLevelItemData t = Tier("High", {}, {"Pixel"});
    t.Quality = 3;
    // The frame rate is cut to a whole number, 45.9 to 45, while the physics rate becomes a step
    // of 1 / 50 = 0.02 seconds.
    t.GameFrame = 45.9f;
    t.PhysicsFrame = 50.0f;
    DeviceLevelSettings s;
    s.AndroidLevelConfigs = {t};
    Facts(kAndroid, "Pixel 7");
    // The two densities differ so that the resulting size shows which of them was used.
    Native::Device::Update([](Native::DeviceFacts& f) {
        f.displayXdpi = 400.0f;
        f.displayYdpi = 420.0f;
    });
    Engine::Screen::SetResolution(1920, 1080);
    Use(s);
    DeviceLevel::ApplyLevelConfig();
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 45);
    EXPECT_FLOAT_EQ(Engine::PhysicsWorld::fixedDeltaTime(), 0.02f);
    // Landscape: g = ydpi 420, dpi 320 inside [210, 420]; 1920 * 320 / 420 and 1080 * 320 / 420.
    EXPECT_EQ(Engine::Screen::width(), 1463);
    // The exact sizes are 1462.86 and 822.86, so they are rounded to the nearest pixel; cutting
    // them off would give 1462 and 822.
    EXPECT_EQ(Engine::Screen::height(), 823);

    // Portrait takes g = xdpi; the dpi is clamped to g * DpiRatioMax.
    s.AndroidLevelConfigs[0].Dpi = 500.0f;
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    Engine::Screen::SetResolution(1080, 1920);
    Use(s);
    DeviceLevel::ApplyLevelConfig();
    // The wanted 500 is limited to 400 * 1.0 = 400, so the scale is 400 / 400 = 1 and the size
    // stays.
    EXPECT_EQ(Engine::Screen::width(), 1080);
    EXPECT_EQ(Engine::Screen::height(), 1920);

    // dpi 0 keeps the resolution, a frame value of 0 keeps the step; both warn.
    s.AndroidLevelConfigs[0].PhysicsFrame = 0.0f;
    // The screen is still in portrait, so xdpi is the density that has to be 0 here.
    Native::Device::Update([](Native::DeviceFacts& f) { f.displayXdpi = 0.0f; });
    // A step other than the 0.02 applied earlier, so that an unwanted write would show.
    Engine::PhysicsWorld::SetFixedDeltaTime(0.01f);
    Use(s);
    // The capture starts after Use, so only warnings from applying the tier are counted.
    Engine::Debug::Capture log;
    DeviceLevel::ApplyLevelConfig();
    EXPECT_FLOAT_EQ(Engine::PhysicsWorld::fixedDeltaTime(), 0.01f);
    EXPECT_EQ(Engine::Screen::width(), 1080);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);

    // Without a tier nothing changes.
    s.AndroidLevelConfigs[0].DeviceModles.clear();
    // The list has a single tier, so index 1 is past its end and no tier is chosen.
    s.AndroidDefaultLevel = 1;
    Use(s);
    // Set away from the tier's quality of 3, so that applying it by mistake would be noticed.
    Engine::QualitySettings::SetQualityLevel(0);
    DeviceLevel::ApplyLevelConfig();
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
}

TEST_F(DeviceLevelTest, SectionDefaultsAndJson) {
    // These values matter beyond new tiers: a key absent from the JSON leaves its field at the
    // default, as GameFrame shows below.
    const DeviceLevelItemData d;
    EXPECT_EQ(d.LevelName, "High");
    EXPECT_EQ(d.GameFrame, 60.0f);
    EXPECT_EQ(d.PhysicsFrame, 60.0f);
    EXPECT_EQ(d.Dpi, 320.0f);
    EXPECT_EQ(d.DpiRatioMax, 1.0f);
    EXPECT_EQ(d.DpiRatioMin, 0.5f);
    DeviceLevelSettings s;
    EXPECT_EQ(s.GetName(), "设备分级配置");
    // The outer condition carries its own Conditions list, so reading has to descend into groups.
    // Logic 1 is read as Or.
    s.FillFromJson(Engine::JsonUtil::Parse(R"({"AndroidDefaultLevel": 1, "AndroidLevelConfigs": [
        {"LevelName": "Low", "Conditions": [{"ConditionType": 7, "Logic": 1,
            "Conditions": [{"ConditionType": 2, "CalculateFunction": 0, "Value": 4}]}],
         "VersionRange": [{"DeviceType": 2, "MinVersion": {"x": 8, "y": 1}, "MaxVersion": {"x": 9, "y": 0}}]}]})"),
                   "DeviceLevelSettings");
    ASSERT_EQ(s.AndroidLevelConfigs.size(), 1u);
    const DeviceLevelItemData& low = s.AndroidLevelConfigs[0];
    EXPECT_EQ(low.LevelName, "Low");
    EXPECT_EQ(low.GameFrame, 60.0f);
    ASSERT_EQ(low.Conditions.size(), 1u);
    EXPECT_EQ(low.Conditions[0].Logic, LogicType::Or);
    ASSERT_EQ(low.Conditions[0].Conditions.size(), 1u);
    EXPECT_EQ(low.Conditions[0].Conditions[0].Value, 4.0f);
    EXPECT_EQ(low.VersionRange[0].MinVersion, (Engine::Vector2Int{8, 1}));
    // A value of the wrong type is an error and does not fall back to the default.
    EXPECT_THROW(
        s.FillFromJson(Engine::JsonUtil::Parse(R"({"AndroidLevelConfigs": [{"Dpi": "high"}]})"), "DeviceLevelSettings"),
        Engine::JsonError);
}

TEST_F(DeviceLevelTest, PostProcessingAndVolumeFollowTheTier) {
    DeviceLevelSettings s;
    // "iPhone8" is a prefix of the model text, which selects Low at index 1. Both components below
    // then take their entry 1.
    s.IOSLevelConfigs = {Tier("High"), Tier("Low", {}, {"iPhone8"})};
    Facts(kIOS, "iPhone8,1");
    Use(s);
    ASSERT_EQ(DeviceLevel::AssetIndex(), 1);

    Engine::GameObject* go = Engine::GameObject::Create("Camera");
    // The object stays inactive until its components and their Configs are complete, so the tier
    // is applied from full entries once it is activated.
    go->SetActive(false);
    auto* camera = go->AddComponent<Engine::Camera>();
    // Starts on, so that the Low entry has something to switch off.
    camera->renderPostProcessing = true;
    auto* pp = go->AddComponent<DeviceLevelPostProcessing>();
    pp->Configs = {{"High", true, Engine::AntialiasingMode::SubpixelMorphologicalAntiAliasing},
                   {"Low", false, Engine::AntialiasingMode::FastApproximateAntialiasing}};
    auto* volume = go->AddComponent<Engine::Volume>();
    // Effects are matched by name and set both ways: Bloom is on but not in Low's set and goes
    // off, Vignette is off and comes on, and Tonemapping stays on.
    volume->profile.components = {{"Bloom", true}, {"Vignette", false}, {"Tonemapping", true}, {"MyEffect", false}};
    auto* dv = go->AddComponent<DeviceLevelVolume>();
    // Toggles are bit flags, so an entry for several effects joins them with a bitwise or on their
    // integer values and casts the result back.
    dv->Configs = {{"High", VolumeToggle::None},
                   {"Low", static_cast<VolumeToggle>(static_cast<int>(VolumeToggle::Vignette) |
                                                     static_cast<int>(VolumeToggle::Tonemapping))}};
    go->SetActive(true);
    Engine::Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(camera->renderPostProcessing);
    EXPECT_EQ(camera->antialiasing, Engine::AntialiasingMode::FastApproximateAntialiasing);
    std::vector<bool> active;
    for (const auto& e : volume->profile.components)
        active.push_back(e.active);
    EXPECT_EQ(active, (std::vector<bool>{false, true, true, false}));

    // An index past the entries changes nothing.
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    other->SetActive(false);
    auto* camera2 = other->AddComponent<Engine::Camera>();
    // The tier index is still 1 but there is only entry 0. Had that High entry been used as a
    // fallback, post-processing would have been switched on.
    other->AddComponent<DeviceLevelPostProcessing>()->Configs = {{"High", true}};
    other->SetActive(true);
    Engine::Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(camera2->renderPostProcessing);
}

} // namespace
} // namespace Velmo::DeviceLevel

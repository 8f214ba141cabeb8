/*
 * Picks the tier that fits the running device and applies its quality, frame rate, physics step
 * and, on Android, resolution. Settings are loaded on first use, then the tier is chosen once from
 * the platform's list and remembered with its index into the asset groups. Queries such as
 * GetAssetPath and ApplyLevelConfig all start from DeviceLevelData, which triggers both steps. The
 * results live in one shared state until Clear or UseSettings resets it.
 */
#include "resources/DeviceLevel/DeviceLevel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "core/Setting/VelmoSetting.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Screen.h"
#include "platform/native/Device.h"

namespace Velmo::DeviceLevel {

namespace {

constexpr int kIOS = 1;
constexpr int kAndroid = 2;

// The two flags record that a step has run, apart from its result, so a null settings object or a
// missing tier is remembered too and not looked up again.
struct State {
    bool settingsLoaded = false;
    std::shared_ptr<const DeviceLevelSettings> settings;
    // The pointers lead into the vector owned by `settings`, so the map must be rebuilt whenever
    // that object is replaced.
    std::map<std::string, const AssetsGroupItemData*, std::less<>> assetsDic; // first group of an id wins
    bool tierChosen = false;
    std::optional<DeviceLevelItemData> tier;
    int assetIndex = -1;
};

State& S() {
    static State state;
    return state;
}

// Expects the tier fields to be unset, since it replaces only the settings and the group map.
// emplace leaves an existing key alone, which is what makes the first group of an id win.
void Adopt(std::shared_ptr<const DeviceLevelSettings> settings) {
    State& s = S();
    s.settings = std::move(settings);
    s.settingsLoaded = true;
    s.assetsDic.clear();
    if (s.settings)
        for (const AssetsGroupItemData& group : s.settings->AssetsGroupData)
            s.assetsDic.emplace(group.GroupID, &group);
}

std::string LowerTrimmed(std::string text) {
    const auto space = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(static_cast<unsigned char>(text.back())))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && space(static_cast<unsigned char>(text[start])))
        ++start;
    text.erase(0, start);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(prefix[i]))
            return false;
    }
    return true;
}

// Accepts only text that is a whole int: "14" and " +14 " give 14, while "14x", an empty text or
// an overflowing number give none. The plus is stripped by hand because from_chars rejects it.
std::optional<int> Integer(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A value near 1 demands the feature and a value near 0 demands its absence. Anything else, such
// as 0.5, is never met.
bool FeatureMet(float value, bool supported) {
    return (std::fabs(value - 1.0f) < 0.1f && supported) || (std::fabs(value) < 0.1f && !supported);
}

bool ConditionMet(const DeviceLevelConditionItemData& c, const Native::DeviceFacts& facts) {
    switch (c.ConditionType) {
    case DeviceLevelConditionType::ProcessorCount:
        return DeviceLevel::IsMeet(static_cast<float>(facts.processorCount), c.CalculateFunction, c.Value);
    // Thresholds are in units of 1024 MHz: 2048 MHz compares as 2.0, but 2000 MHz as about 1.95,
    // which misses a GreaterEqual 2.
    case DeviceLevelConditionType::CpuFrequency:
        return DeviceLevel::IsMeet(static_cast<float>(facts.processorFrequencyMHz) / 1024.0f, c.CalculateFunction,
                                   c.Value);
    case DeviceLevelConditionType::Memory:
        return DeviceLevel::IsMeet(static_cast<float>(facts.systemMemoryMB) / 1024.0f, c.CalculateFunction, c.Value);
    case DeviceLevelConditionType::GraphicsMemory:
        return DeviceLevel::IsMeet(static_cast<float>(facts.graphicsMemoryMB) / 1024.0f, c.CalculateFunction, c.Value);
    case DeviceLevelConditionType::GPUInstancing:
        return FeatureMet(c.Value, facts.supportsInstancing);
    case DeviceLevelConditionType::Shadows:
        return FeatureMet(c.Value, facts.supportsShadows);
    case DeviceLevelConditionType::ComputeShaders:
        return FeatureMet(c.Value, facts.supportsComputeShaders);
    // Nested groups recurse with the same rules, so an empty group counts as not met.
    case DeviceLevelConditionType::ConditionGroup:
        return DeviceLevel::TestAllCondition(c.Conditions);
    }
    return false;
}

// Any platform other than Android uses the iOS list; the default index in GetDefaultLevelItem
// follows the same split.
const std::vector<DeviceLevelItemData>* PlatformList(const DeviceLevelSettings& s) {
    return Native::Device::Facts().platform == kAndroid ? &s.AndroidLevelConfigs : &s.IOSLevelConfigs;
}

} // namespace

const DeviceLevelSettings* DeviceLevel::GetDeviceLevelSettings() {
    State& s = S();
    if (!s.settingsLoaded) {
        std::shared_ptr<const DeviceLevelSettings> loaded;
        // VelmoSetting should be initialized before the first query. Otherwise null is adopted and
        // stays until Clear or UseSettings.
        if (Setting::VelmoSetting::Initialized() && Setting::VelmoSetting::Instance())
            loaded = Setting::VelmoSetting::Instance()->GetObjectSettingWithDefaultName<DeviceLevelSettings>();
        Adopt(std::move(loaded));
    }
    return s.settings.get();
}

const DeviceLevelItemData* DeviceLevel::DeviceLevelData() {
    State& s = S();
    if (!s.tierChosen) {
        s.tierChosen = true;
        s.assetIndex = -1;
        if (const DeviceLevelItemData* item = GetCurrentLevelItem()) {
            // The tier is copied, so the pointer returned below refers to the shared state and not
            // to the settings list.
            s.tier = *item;
            const std::vector<std::string> levels = GetDeviceLevelSettings()->GetAllLevels();
            // The index is a position in the merged list of both platforms, because asset groups
            // are ordered that way, not a position in this platform's own list.
            const auto at = std::find(levels.begin(), levels.end(), item->LevelName);
            s.assetIndex = at == levels.end() ? -1 : static_cast<int>(at - levels.begin());
        }
    }
    return s.tier ? &*s.tier : nullptr;
}

int DeviceLevel::AssetIndex() {
    DeviceLevelData();
    return S().assetIndex;
}

// List order is priority: an item's conditions or version range and its model prefixes are all
// tried before the next item, and the first match wins. The default tier is used only when no item
// matches.
const DeviceLevelItemData* DeviceLevel::GetCurrentLevelItem() {
    const DeviceLevelSettings* settings = GetDeviceLevelSettings();
    if (!settings)
        return nullptr;
    const Native::DeviceFacts facts = Native::Device::Facts();
    for (const DeviceLevelItemData& item : *PlatformList(*settings)) {
        if (facts.platform == kAndroid && TestAllCondition(item.Conditions))
            return &item;
        if (facts.platform == kIOS) {
            const IOSDeviceType type = GetIOSType();
            if (CheckIOSRange(type, GetIOSVersion(type), item))
                return &item;
        }
        for (const std::string& prefix : item.DeviceModles)
            if (StartsWithIgnoringCase(facts.deviceModel, prefix))
                return &item;
    }
    return GetDefaultLevelItem();
}

const DeviceLevelItemData* DeviceLevel::GetDefaultLevelItem() {
    const DeviceLevelSettings* settings = GetDeviceLevelSettings();
    if (!settings)
        return nullptr;
    const std::vector<DeviceLevelItemData>& list = *PlatformList(*settings);
    const int index =
        Native::Device::Facts().platform == kAndroid ? settings->AndroidDefaultLevel : settings->IOSDefaultLevel;
    // An index outside the list, including a negative one, means there is no default tier.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// Evaluates strictly in order without precedence. An unmet And ends with false and a met Or ends
// with true, so unmet And followed by met Or gives false, while the reverse order gives true.
// Unmet Ors change nothing, and a list with only those is false.
bool DeviceLevel::TestAllCondition(const std::vector<DeviceLevelConditionItemData>& items) {
    if (items.empty())
        return false;
    const Native::DeviceFacts facts = Native::Device::Facts();
    bool result = false;
    for (const DeviceLevelConditionItemData& item : items) {
        const bool met = ConditionMet(item, facts);
        if (item.Logic == LogicType::And) {
            if (!met)
                return false;
            result = true;
        } else if (item.Logic == LogicType::Or && met) {
            return true;
        }
    }
    return result;
}

bool DeviceLevel::IsMeet(float a, CalculateFunction f, float b) {
    switch (f) {
    case CalculateFunction::Less:
        return a < b;
    case CalculateFunction::LessEqual:
        return a <= b;
    case CalculateFunction::Greater:
        return a > b;
    case CalculateFunction::GreaterEqual:
        return a >= b;
    // Device values are often results of a division, so equality allows a difference below 0.001.
    // NotEqual is its exact opposite.
    case CalculateFunction::Equal:
        return std::fabs(a - b) < 0.001f;
    case CalculateFunction::NotEqual:
        return !(std::fabs(a - b) < 0.001f);
    }
    return false;
}

IOSDeviceType DeviceLevel::GetIOSType() {
    const std::string model = LowerTrimmed(Native::Device::Facts().deviceModel);
    const std::string_view head = std::string_view(model).substr(0, 4);
    if (head == "ipad")
        return IOSDeviceType::iPad;
    if (head == "ipod")
        return IOSDeviceType::iPod;
    return IOSDeviceType::iPhone;
}

// Drops the family name and splits the rest at its only comma: "iPhone14,2" leaves "14,2" and
// gives {14, 2}. The type must match the model, since it decides how many letters are dropped.
// Text without exactly one comma or with a non-numeric part gives a default vector.
Engine::Vector2Int DeviceLevel::GetIOSVersion(IOSDeviceType type) {
    const std::string model = LowerTrimmed(Native::Device::Facts().deviceModel);
    const std::size_t skip = type == IOSDeviceType::iPhone ? 6 : 4;
    const std::string_view rest = model.size() > skip ? std::string_view(model).substr(skip) : std::string_view();
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos || rest.find(',', comma + 1) != std::string_view::npos)
        return {};
    const auto major = Integer(rest.substr(0, comma));
    const auto minor = Integer(rest.substr(comma + 1));
    if (!major || !minor)
        return {};
    return {*major, *minor};
}

bool DeviceLevel::CheckIOSRange(IOSDeviceType type, Engine::Vector2Int version, const DeviceLevelItemData& item) {
    // Major and minor are packed into one number so that ranges compare in order: 13,4 is 13004
    // and lies below 14,2 at 14002. This holds for minors below 1000. Both range ends are
    // inclusive.
    const long long v = version.x * 1000LL + version.y;
    for (const IOSDeviceVersionRange& r : item.VersionRange)
        if (r.DeviceType == type && r.MinVersion.x * 1000LL + r.MinVersion.y <= v &&
            v <= r.MaxVersion.x * 1000LL + r.MaxVersion.y)
            return true;
    return false;
}

std::pair<float, float> DeviceLevel::GetAndroidDpi() {
    const Native::DeviceFacts facts = Native::Device::Facts();
    return {facts.displayXdpi, facts.displayYdpi};
}

std::optional<std::string> DeviceLevel::GetAssetPath(const std::string& groupId) {
    // This call must come first, as it fills the group map and the index read below.
    if (!DeviceLevelData())
        return std::nullopt;
    const State& s = S();
    const auto it = s.assetsDic.find(groupId);
    if (it == s.assetsDic.end() || s.assetIndex < 0 ||
        static_cast<std::size_t>(s.assetIndex) >= it->second->AssetItems.size())
        return std::nullopt;
    return it->second->AssetItems[static_cast<std::size_t>(s.assetIndex)].AssetPath;
}

void DeviceLevel::ApplyLevelConfig() {
    const DeviceLevelItemData* tier = DeviceLevelData();
    if (!tier)
        return;
    Engine::QualitySettings::SetQualityLevel(tier->Quality);
    // Casting NaN or infinity to int is undefined, hence the check. Fractions are cut off, so 59.9
    // gives 59.
    if (std::isfinite(tier->GameFrame))
        Engine::Application::SetTargetFrameRate(static_cast<int>(tier->GameFrame));
    else
        Engine::Debug::LogWarning("[DeviceLevel] GameFrame is not a number; the target frame rate is kept");
    // The rate becomes a step length, 50 per second giving 0.02 seconds; zero would divide by
    // zero.
    if (tier->PhysicsFrame > 0.0f && std::isfinite(tier->PhysicsFrame))
        Engine::PhysicsWorld::SetFixedDeltaTime(1.0f / tier->PhysicsFrame);
    else
        Engine::Debug::LogWarning("[DeviceLevel] PhysicsFrame " + std::to_string(tier->PhysicsFrame) +
                                  " is not positive; the fixed step is kept");
    if (Native::Device::Facts().platform != kAndroid)
        return;
    const auto [xdpi, ydpi] = GetAndroidDpi();
    const Engine::ScreenOrientation o = Engine::Screen::orientation();
    const bool portrait =
        o == Engine::ScreenOrientation::Portrait || o == Engine::ScreenOrientation::PortraitUpsideDown;
    // g is the dpi along the current screen width and l the one along its height, so they swap
    // with the orientation.
    const float g = portrait ? xdpi : ydpi;
    const float l = portrait ? ydpi : xdpi;
    if (!(g > 0.0f) || !(l > 0.0f)) {
        Engine::Debug::LogWarning("[DeviceLevel] the display reports no dpi; the resolution is kept");
        return;
    }
    // The tier's dpi is capped first and raised to the floor last, so the floor wins if the ratios
    // cross. With 400 dpi on both axes, Dpi 320 and ratios 0.5 to 0.75, 320 is cut to 300, and a
    // 1200x2400 screen becomes 900x1800.
    float dpi = std::min(tier->Dpi, g * tier->DpiRatioMax);
    dpi = std::max(dpi, g * tier->DpiRatioMin);
    const float width = std::ceil(dpi * (static_cast<float>(Engine::Screen::width()) / g));
    const float height = std::ceil(l / g * dpi * (static_cast<float>(Engine::Screen::height()) / l));
    // Written as a negated range so that NaN is rejected too, and the casts to int below stay in
    // range.
    if (!(width >= 1.0f && height >= 1.0f && width <= 65536.0f && height <= 65536.0f)) {
        Engine::Debug::LogWarning("[DeviceLevel] the tier's dpi gives no usable resolution; the resolution is kept");
        return;
    }
    Engine::Screen::SetResolution(static_cast<int>(width), static_cast<int>(height), Engine::Screen::fullScreen());
}

// The next query loads the settings and picks the tier anew. Pointers obtained from the getters
// must not be kept across this call or UseSettings.
void DeviceLevel::Clear() {
    S() = State{};
}

// Clears the old tier first so that it is chosen again from the new settings. Passing null turns
// tiers off, since Adopt marks the settings as loaded and VelmoSetting is not asked.
void DeviceLevel::UseSettings(std::shared_ptr<const DeviceLevelSettings> settings) {
    S() = State{};
    Adopt(std::move(settings));
}

// Android names come first, then iOS names not yet present: Low, High and High, Ultra give Low,
// High, Ultra. Reordering either list can shift the asset index of a tier.
std::vector<std::string> DeviceLevelSettings::GetAllLevels() const {
    std::vector<std::string> levels;
    for (const auto* list : {&AndroidLevelConfigs, &IOSLevelConfigs})
        for (const DeviceLevelItemData& item : *list)
            if (std::find(levels.begin(), levels.end(), item.LevelName) == levels.end())
                levels.push_back(item.LevelName);
    return levels;
}

} // namespace Velmo::DeviceLevel

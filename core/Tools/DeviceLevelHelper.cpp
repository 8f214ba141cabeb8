/*
 * Picks a grading rule by platform: Android facts run down a ladder of thresholds, an iOS model
 * text is parsed for its generation, and anything else gets the top grade. JudgeDeviceLevel passes
 * iOS models to JudgeIOSModel, which reads the digits through Number. No result is kept here, so
 * each call grades afresh.
 */
#include "core/Tools/DeviceLevelHelper.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "core/Tools/SystemInfoHelper.h"
#include "platform/native/Device.h"

namespace {

// The whole text must be one int: "12" gives 12, while "", "12a" and a number too large for int
// give nothing.
std::optional<int> Number(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

} // namespace

DeviceLevel DeviceLevelHelper::JudgeIOSModel(const std::string& rawModel) {
    std::string model = rawModel;
    std::transform(model.begin(), model.end(), model.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto b = model.find_first_not_of(" \t\r\n");
    const auto e = model.find_last_not_of(" \t\r\n");
    // A blank text becomes empty, matches no prefix below and so grades High.
    model = b == std::string::npos ? "" : model.substr(b, e - b + 1);
    const std::string_view m = model;
    if (m.rfind("ipho", 0) == 0) {
        // The generation runs from the 7th character to the first ",".
        const size_t comma = m.find(',');
        // A comma before index 6 must be refused here, since comma - 6 is unsigned and would wrap
        // to a huge length.
        if (m.size() < 7 || comma == std::string_view::npos || comma < 6)
            return DeviceLevel::High;
        const auto generation = Number(m.substr(6, comma - 6));
        if (!generation)
            return DeviceLevel::High;
        // "iPhone10,3" has its comma at index 8, so "10" is read and the grade is Medium;
        // "iPhone9,1" is Low.
        return *generation < 10 ? DeviceLevel::Low : *generation == 10 ? DeviceLevel::Medium : DeviceLevel::High;
    }
    if (m.rfind("ipad", 0) == 0) {
        const std::string_view rest = m.substr(4);
        const size_t comma = rest.find(',');
        if (comma == std::string_view::npos)
            return DeviceLevel::High;
        const auto generation = Number(rest.substr(0, comma));
        const auto minor = Number(rest.substr(comma + 1));
        if (!generation || !minor)
            return DeviceLevel::High;
        // The minor number matters only within generation 7: "iPad7,5" is Low and "iPad7,11" is
        // Medium.
        if (*generation < 7 || (*generation == 7 && *minor < 7))
            return DeviceLevel::Low;
        return *generation == 7 ? DeviceLevel::Medium : DeviceLevel::High;
    }
    if (m.rfind("ipod", 0) == 0)
        return DeviceLevel::Low;
    return DeviceLevel::High;
}

DeviceLevel DeviceLevelHelper::JudgeDeviceLevel() {
    using Velmo::Core::Tools::SystemInfoHelper;
    const Native::DeviceFacts f = Native::Device::Facts();
    if (f.platform == SystemInfoHelper::Android) {
        if (!(f.supportsInstancing && f.supportsShadows))
            return DeviceLevel::Low;
        // Dividing by 1024 puts the 2.2 and 2.6 limits at about 2253 and 2662 MHz.
        const float ghz = static_cast<float>(f.processorFrequencyMHz) / 1024.0f;
        const float gpu = static_cast<float>(f.graphicsMemoryMB) / 1024.0f;
        const float mem = static_cast<float>(f.systemMemoryMB) / 1024.0f;
        const int cores = f.processorCount;
        if (ghz <= 2.2f || !f.supportsComputeShaders)
            return DeviceLevel::Low;
        // Limits are inclusive: exactly 4096 MB of memory is still Low.
        if (gpu <= 1.0f || mem <= 4.0f || cores <= 4)
            return DeviceLevel::Low;
        if (ghz <= 2.6f)
            return DeviceLevel::Medium;
        if (mem <= 6.0f || cores <= 6)
            return DeviceLevel::Medium;
        return DeviceLevel::High;
    }
    if (f.platform == SystemInfoHelper::iOS)
        return JudgeIOSModel(f.deviceModel);
    return DeviceLevel::High;
}

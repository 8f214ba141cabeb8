/*
 * Turns a key list into a fixed set of optional slots and supplies the settings section to work
 * with, which is default-built when none is loaded.
 */
#include "resources/AssetBuilderSetting.h"

#include "core/Setting/VelmoSetting.h"

namespace Velmo::AssetBuilder {

AssetBuilderSetting::KeyChars AssetBuilderSetting::GetKeyChars(const std::vector<std::string>* keys) const {
    const std::vector<std::string>& from = keys ? *keys : EncryptKeys;
    KeyChars slots;
    for (std::size_t i = 0; i < from.size() && i < KeyCount; ++i)
        slots[i] = from[i];
    return slots;
}

// Returns a copy, so changes made to the result do not reach the loaded section.
AssetBuilderSetting AssetBuilderSetting::Current() {
    if (Setting::VelmoSetting::Initialized() && Setting::VelmoSetting::Instance())
        if (auto s = Setting::VelmoSetting::Instance()->GetObjectSettingWithDefaultName<AssetBuilderSetting>())
            return *s;
    return AssetBuilderSetting{};
}

} // namespace Velmo::AssetBuilder

#pragma once

// The content-building settings section: the sixteen cipher key slots (no key is
// built in: they come from the settings asset or from the caller), the script key
// slot and two build switches. Only EncryptKeys is read on the device.

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/Setting/EditorSettingBase.h"

namespace Velmo::AssetBuilder {

class AssetBuilderSetting : public Setting::SettingSection<AssetBuilderSetting> {
public:
    static constexpr std::size_t KeyCount = 16;
    using KeyChars = std::array<std::optional<std::string>, KeyCount>;

    std::string GetName() const override { return "打AB配置"; }
    int GetOrder() const override { return -90; }

    std::vector<std::string> EncryptKeys = std::vector<std::string>(KeyCount);
    int LuaKeyIndex = 15;
    bool UseCRCCkeck = true;
    std::vector<std::string> ReplaceLuaLogNames;

    // keys (none: EncryptKeys) as 16 slots: slot i holds key i, later slots none. At
    // most 16 keys are taken. An empty key text stays an empty slot: loading with it is
    // a load error, never a cipher without key.
    KeyChars GetKeyChars(const std::vector<std::string>* keys) const;
    // The section of the loaded settings asset, else one with the defaults.
    static AssetBuilderSetting Current();

    static auto Members() {
        return std::make_tuple(Engine::Member("EncryptKeys", &AssetBuilderSetting::EncryptKeys),
                               Engine::Member("LuaKeyIndex", &AssetBuilderSetting::LuaKeyIndex),
                               Engine::Member("UseCRCCkeck", &AssetBuilderSetting::UseCRCCkeck),
                               Engine::Member("ReplaceLuaLogNames", &AssetBuilderSetting::ReplaceLuaLogNames));
    }
};

} // namespace Velmo::AssetBuilder

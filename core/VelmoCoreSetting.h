/*
 * Holds a vibration switch and a Gradle version choice as public fields with defaults, and lists
 * them by name in one tuple.
 */
#pragma once

// The core's own settings section ("通用设置"), under "json_VelmoCoreSetting".

#include <string>
#include <tuple>

#include "core/Setting/EditorSettingBase.h"

namespace Velmo::Core {

class VelmoCoreSetting : public Setting::SettingSection<VelmoCoreSetting> {
public:
    std::string GetName() const override { return "通用设置"; }

    bool DefaultEnableVibrate = true;
    bool UseCustomGradle = false;
    std::string CustomGradleVersion = "6.7.1";

    // Ties each text name to its field; a field added above joins the tuple only when it is listed
    // here too.
    static auto Members() {
        return std::make_tuple(Engine::Member("DefaultEnableVibrate", &VelmoCoreSetting::DefaultEnableVibrate),
                               Engine::Member("UseCustomGradle", &VelmoCoreSetting::UseCustomGradle),
                               Engine::Member("CustomGradleVersion", &VelmoCoreSetting::CustomGradleVersion));
    }
};

} // namespace Velmo::Core

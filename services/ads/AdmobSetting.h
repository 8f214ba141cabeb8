#pragma once

// The settings section "Admob": the AdMob app ids of the two platforms (read by the
// SDK's own start-up, not by the ads layer).

#include <string>
#include <tuple>

#include "core/Setting/EditorSettingBase.h"

namespace Velmo::AdMob {

class AdmobSetting : public Setting::SettingSection<AdmobSetting> {
public:
    std::string GetName() const override { return "Admob"; }

    std::string AndroidAppID;
    std::string IOSAppID;

    static auto Members() {
        return std::make_tuple(Engine::Member("AndroidAppID", &AdmobSetting::AndroidAppID),
                               Engine::Member("IOSAppID", &AdmobSetting::IOSAppID));
    }
};

} // namespace Velmo::AdMob

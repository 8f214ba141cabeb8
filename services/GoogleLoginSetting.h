#pragma once

// The Google sign-in settings section: the OAuth web client id of the game's server.

#include <string>
#include <tuple>

#include "core/Setting/EditorSettingBase.h"

namespace Velmo::SDK::GoogleLogin {

class GoogleLoginSetting : public Setting::SettingSection<GoogleLoginSetting> {
public:
    std::string GetName() const override { return "Google Login Setting"; }

    std::string clientId;

    static auto Members() { return std::make_tuple(Engine::Member("clientId", &GoogleLoginSetting::clientId)); }
};

} // namespace Velmo::SDK::GoogleLogin

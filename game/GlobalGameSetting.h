#pragma once

// The game's own settings section: whether the game-server speed test uses its
// per-address download-speed strategy, and the host of the maker's server list that
// the developer server selector asks ("" when none).

#include <string>
#include <tuple>

#include "core/Setting/EditorSettingBase.h"

class GlobalGameSetting : public Velmo::Setting::SettingSection<GlobalGameSetting> {
public:
    std::string GetName() const override { return "GlobalGameSetting"; }

    bool GameServerTestSpeed = false;
    std::string ServerListHost;

    static auto Members() {
        return std::make_tuple(Engine::Member("GameServerTestSpeed", &GlobalGameSetting::GameServerTestSpeed),
                               Engine::Member("ServerListHost", &GlobalGameSetting::ServerListHost));
    }
};

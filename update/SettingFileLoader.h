#pragma once

// The settings asset's file loader: a project path under "Assets/External/" is read
// from the installed content (DestPath + "External/" + the rest + ".json"); any other
// path, or a missing or unreadable file, gives none.

#include <optional>
#include <string>

#include "core/Setting/IFileLoader.h"

class SettingFileLoader : public Velmo::Setting::IFileLoader {
public:
    static constexpr const char* EXTERNAL_ROOT = "Assets/External/";

    std::optional<std::string> LoadOriginalAsset(const std::string& path) override;
};

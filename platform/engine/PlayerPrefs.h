#pragma once

// The app's preference store: one PreferenceStore in the data folder
// (AppPaths::DataPath() / "PlayerPrefs.json"), opened on first use. Nothing reaches
// the disk until Save.

#include <filesystem>
#include <string>

#include "platform/engine/PreferenceStore.h"

namespace Engine {

class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "PlayerPrefs.json";

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();

    static PreferenceStore& Store();
    // Drops the open store without saving; the next use reads the file again (as
    // after a restart of the app), from the data folder as it is then.
    static void Reload();
};

} // namespace Engine

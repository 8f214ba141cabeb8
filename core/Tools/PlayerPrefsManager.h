#pragma once

// Typed access to the engine's preference store under the keys given, unchanged.
// The per-user forms prefix the key with the stored user id ("User_ID", empty while
// none is stored). Nothing is written to disk until Save.

#include <string>

namespace Velmo::Core::Tools {

class PlayerPrefsManager {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static bool HasKey(const std::string& key);
    // Deletes one key.
    static void Clear(const std::string& key);
    static void ClearAll();
    // False when the store could not be written (the reason is in the engine log).
    static bool Save();

    static void SetUserInt(const std::string& key, int value);
    static int GetUserInt(const std::string& key, int defaultValue);
    static void SetUserFloat(const std::string& key, float value);
    static float GetUserFloat(const std::string& key, float defaultValue);
    static void SetUserString(const std::string& key, const std::string& value);
    static std::string GetUserString(const std::string& key, const std::string& defaultValue);

private:
    static std::string UserKey(const std::string& key);
};

} // namespace Velmo::Core::Tools

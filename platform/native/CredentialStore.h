#pragma once

// The phone's protected credential storage (Keystore / Keychain), standing in on
// the desktop as one file outside the app's persistent data folder:
// <data folder>/credentials/credentials.json, the folder 0700 and the file 0600
// (owner only), replaced atomically on every change. Values are secrets: no log
// line, error or exception ever shows one, and an unreadable store is reported by
// its path only. Main thread (calls are serialised, so any thread is safe).

#include <filesystem>
#include <optional>
#include <string>

namespace Native {

class CredentialStore {
public:
    static constexpr const char* FOLDER_NAME = "credentials";
    static constexpr const char* FILE_NAME = "credentials.json";

    // The value stored under key, or none.
    static std::optional<std::string> Get(const std::string& key);
    // Stores (replaces) the value; false when the store could not be written (logged
    // with the path and the cause; the previous store is left whole).
    static bool Set(const std::string& key, const std::string& value);
    // Removes the key; true when the store no longer holds it.
    static bool Delete(const std::string& key);

    static std::filesystem::path FilePath();
};

} // namespace Native

#pragma once

// The key-value preference store: int, float and string values under text keys,
// kept in one JSON file. Changes stay in memory until Save, which replaces the
// file atomically (temporary file, flush to disk, rename), so a crash or a failed
// save leaves the previous file whole. A file that cannot be read as a store is
// reported in the engine log and moved aside (to "<file>.corrupt", numbered when
// taken), never silently overwritten. A file that cannot be opened at all (no
// permission) is reported and left in place, and Save then refuses to replace it.
// Safe to use from several threads.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace Engine {

class PreferenceStore {
public:
    enum class LoadState { Missing, Loaded, SetAside, Unreadable };

    // Reads the file when it exists.
    explicit PreferenceStore(std::filesystem::path file);

    // A key holds one value; setting another type replaces it. A Get of a missing key,
    // or of a key of another type, gives the default.
    void SetInt(const std::string& key, int value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store; false (with the reason in the engine log) when the file could
    // not be replaced, in which case the previous file and the values in memory stay.
    // A file that already holds exactly this text is left as it is: a save costs a disk
    // flush, and most saves (the one at every match start) change nothing.
    bool Save();

    const std::filesystem::path& FilePath() const { return file_; }
    LoadState GetLoadState() const { return loadState_; }
    // Where an unreadable file was moved; empty unless GetLoadState() is SetAside.
    const std::filesystem::path& SetAsidePath() const { return setAside_; }

    // The file text a store with these values writes (used by Save).
    std::string Serialize() const;

private:
    using Value = std::variant<int, float, std::string>;
    void Load();

    std::filesystem::path file_;
    std::filesystem::path setAside_;
    LoadState loadState_ = LoadState::Missing;
    mutable std::mutex mutex_;
    // One save at a time, so the file ends with the last save's values.
    std::mutex saveMutex_;
    std::map<std::string, Value> values_;
};

} // namespace Engine

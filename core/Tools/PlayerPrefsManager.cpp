/*
 * Forwards typed reads and writes to the engine's preference store, which holds all the state.
 * Plain forms pass the key on as given, while the per-user forms first run it through UserKey,
 * which looks up the current user id on every call. A change of the stored id therefore redirects
 * the per-user forms at once.
 */
#include "core/Tools/PlayerPrefsManager.h"

#include "core/Tools/PlayerPrefHelper.h"
#include "platform/engine/PlayerPrefs.h"

namespace Velmo::Core::Tools {

using Engine::PlayerPrefs;

void PlayerPrefsManager::SetInt(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
}
// Returns 0 for a missing key, so a stored 0 looks the same; HasKey tells them apart.
int PlayerPrefsManager::GetInt(const std::string& key) {
    return PlayerPrefs::GetInt(key, 0);
}
int PlayerPrefsManager::GetInt(const std::string& key, int defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}
void PlayerPrefsManager::SetFloat(const std::string& key, float value) {
    PlayerPrefs::SetFloat(key, value);
}
float PlayerPrefsManager::GetFloat(const std::string& key) {
    return PlayerPrefs::GetFloat(key, 0.0f);
}
float PlayerPrefsManager::GetFloat(const std::string& key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}
void PlayerPrefsManager::SetString(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
}
std::string PlayerPrefsManager::GetString(const std::string& key) {
    return PlayerPrefs::GetString(key, "");
}
std::string PlayerPrefsManager::GetString(const std::string& key, const std::string& defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}
// Takes the full key, as Clear does: a per-user entry is found only with its id prefix included.
bool PlayerPrefsManager::HasKey(const std::string& key) {
    return PlayerPrefs::HasKey(key);
}
void PlayerPrefsManager::Clear(const std::string& key) {
    PlayerPrefs::DeleteKey(key);
}
// Removes the stored user id too, so per-user calls use bare keys until an id is set again.
void PlayerPrefsManager::ClearAll() {
    PlayerPrefs::DeleteAll();
}
bool PlayerPrefsManager::Save() {
    return PlayerPrefs::Save();
}

// The id and key are joined without a separator: id "42" and key "level" give "42level". With no
// id stored the result is the plain key.
std::string PlayerPrefsManager::UserKey(const std::string& key) {
    return PlayerPrefs::GetString(PlayerPrefHelper::UserID, "") + key;
}

void PlayerPrefsManager::SetUserInt(const std::string& key, int value) {
    PlayerPrefs::SetInt(UserKey(key), value);
}
int PlayerPrefsManager::GetUserInt(const std::string& key, int defaultValue) {
    return PlayerPrefs::GetInt(UserKey(key), defaultValue);
}
void PlayerPrefsManager::SetUserFloat(const std::string& key, float value) {
    PlayerPrefs::SetFloat(UserKey(key), value);
}
float PlayerPrefsManager::GetUserFloat(const std::string& key, float defaultValue) {
    return PlayerPrefs::GetFloat(UserKey(key), defaultValue);
}
void PlayerPrefsManager::SetUserString(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(UserKey(key), value);
}
std::string PlayerPrefsManager::GetUserString(const std::string& key, const std::string& defaultValue) {
    return PlayerPrefs::GetString(UserKey(key), defaultValue);
}

} // namespace Velmo::Core::Tools

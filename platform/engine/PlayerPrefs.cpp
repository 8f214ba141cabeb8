/*
 * Forwards each preference call to a single PreferenceStore that Store creates on demand and
 * Reload discards. The mutex here guards only creating and dropping that store; reads and writes
 * of values rely on the store's own locking.
 */
#include "platform/engine/PlayerPrefs.h"

#include <memory>
#include <mutex>

#include "platform/engine/AppPaths.h"

namespace Engine {

namespace {
std::mutex gMutex;
std::unique_ptr<PreferenceStore>& Holder() {
    // Allocated once and not freed, so the store is still usable while other static objects are
    // being destroyed at exit.
    static auto* p = new std::unique_ptr<PreferenceStore>();
    return *p;
}
} // namespace

PreferenceStore& PlayerPrefs::Store() {
    std::lock_guard lock(gMutex);
    auto& h = Holder();
    if (!h)
        h = std::make_unique<PreferenceStore>(AppPaths::DataPath() / FILE_NAME);
    return *h;
}

// Unsaved changes are lost, and references obtained from Store earlier are dangling afterwards, so
// no other thread may still be using one.
void PlayerPrefs::Reload() {
    std::lock_guard lock(gMutex);
    Holder().reset();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
bool PlayerPrefs::Save() {
    return Store().Save();
}

} // namespace Engine

#include "platform/native/CredentialStore.h"

#include <mutex>
#include <sys/stat.h>

#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonUtil.h"

namespace Native {

namespace {

constexpr unsigned kFileMode = 0600;
constexpr unsigned kFolderMode = 0700;
// A store holds a few tokens; anything larger is not ours.
constexpr std::size_t kReadLimit = 1024 * 1024;

std::mutex& Lock() {
    static auto* m = new std::mutex();
    return *m;
}

// The stored map; empty when there is no store. A store that cannot be read is
// reported by path only (a parser message could quote a secret).
Engine::Json Load(bool* readable) {
    *readable = true;
    const auto file = CredentialStore::FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return Engine::Json::object();
    try {
        Engine::Json j = Engine::Json::parse(Engine::Files::ReadGuarded(file, kReadLimit));
        if (!j.is_object())
            throw std::runtime_error("not an object");
        for (const auto& [k, v] : j.items())
            if (!v.is_string())
                throw std::runtime_error("not a string");
        return j;
    } catch (const std::exception&) {
        *readable = false;
        Engine::Debug::LogWarning("Credential store " + file.string() +
                                  " is unreadable; it is replaced on the next change");
        return Engine::Json::object();
    }
}

bool Store(const Engine::Json& j) {
    const auto file = CredentialStore::FilePath();
    const auto dir = file.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Owner only, also for a folder that an older build made with wider rights.
    if (::chmod(dir.c_str(), kFolderMode) != 0) {
        Engine::Debug::LogError("Cannot protect the credential folder " + dir.string());
        return false;
    }
    std::string why;
    if (!Engine::Files::TryWriteAtomic(file, Engine::JsonUtil::Dump(j), &why, kFileMode)) {
        Engine::Debug::LogError("Cannot save the credential store: " + why);
        return false;
    }
    return true;
}

} // namespace

std::filesystem::path CredentialStore::FilePath() {
    return Engine::AppPaths::DataPath() / FOLDER_NAME / FILE_NAME;
}

std::optional<std::string> CredentialStore::Get(const std::string& key) {
    std::lock_guard lock(Lock());
    bool readable = true;
    Engine::Json j = Load(&readable);
    auto it = j.find(key);
    if (it == j.end())
        return std::nullopt;
    return it->get<std::string>();
}

bool CredentialStore::Set(const std::string& key, const std::string& value) {
    std::lock_guard lock(Lock());
    bool readable = true;
    Engine::Json j = Load(&readable);
    j[key] = value;
    return Store(j);
}

bool CredentialStore::Delete(const std::string& key) {
    std::lock_guard lock(Lock());
    bool readable = true;
    Engine::Json j = Load(&readable);
    if (!j.contains(key))
        return readable;
    j.erase(key);
    return Store(j);
}

} // namespace Native

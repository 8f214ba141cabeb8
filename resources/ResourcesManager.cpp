#include "resources/ResourcesManager.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Resources.h"

std::string ResourcesManager::GetLocalDataContent(std::string_view name) {
    std::string why;
    if (!Engine::Files::IsValidName(name, Engine::Files::NameForm::PlainName, &why)) {
        Engine::Debug::LogWarning("[ResourcesManager] GetLocalDataContent: \"" + std::string(name) +
                                  "\" is not a plain data name (" + why + "); nothing read");
        return {};
    }
    auto asset = Engine::Resources::LoadText(std::string(LocalDataFolder) + std::string(name));
    return asset ? asset->text : std::string();
}

std::string ResourcesManager::CompletePath(std::string_view path) {
    constexpr std::string_view prefix = "Assets/";
    if (path.substr(0, prefix.size()) == prefix)
        return std::string(path);
    return std::string(prefix) + std::string(path);
}

Engine::GameObject* ResourcesManager::LoadAsset(std::string path) {
    path = CompletePath(path);
    return Engine::Prefabs::IsRegistered(path) ? Engine::Prefabs::Instantiate(path) : nullptr;
}

#include "resources/ResourcesManager.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

std::string ResourcesManager::GetLocalDataContent(std::string_view name) {
    const bool plain = !name.empty() && name.find('/') == std::string_view::npos &&
                       name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
    if (!plain) {
        Engine::Debug::LogWarning("[ResourcesManager] GetLocalDataContent: \"" + std::string(name) +
                                  "\" is not a plain data name; nothing read");
        return {};
    }
    auto asset = Engine::Resources::LoadText(std::string(LocalDataFolder) + std::string(name));
    return asset ? asset->text : std::string();
}

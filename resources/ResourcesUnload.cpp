#include "core/Lua/LuaGarbage.h"
#include "platform/engine/Resources.h"
#include "resources/ResourcesManager.h"

void ResourcesManager::UnloadUnusedAssets() {
    Engine::Resources::UnloadUnusedAssets();
    LuaGarbage::Collect();
}

#include "resources/ResourceLoaderManager.h"

namespace {
int gClears = 0;
}

Engine::Routine ResourceLoaderManager::ClearAssetsWithoutManifest() {
    ++gClears;
    co_return;
}

int ResourceLoaderManager::ClearCount() {
    return gClears;
}

Velmo::Resources::ResourcesManager& ResourceLoaderManager::AssetLoader() {
    static Velmo::Resources::ResourcesManager loader;
    return loader;
}

Velmo::Resources::ResourcesManager& ResourceLoaderManager::ResourceLoader() {
    static Velmo::Resources::ResourcesManager loader;
    return loader;
}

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

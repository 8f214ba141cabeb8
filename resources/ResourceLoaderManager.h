#pragma once

// The two asset loaders' owner. Only what the scene switch needs is here so far.

#include "platform/engine/Coroutine.h"
#include "resources/loader/ResourcesManager.h"

class ResourceLoaderManager {
public:
    // Releases the loaded assets no manifest holds; a task to wait for. Nothing is
    // loaded from asset containers yet, so it ends at once.
    static Engine::Routine ClearAssetsWithoutManifest();
    static int ClearCount();

    // The loader over asset containers and the one over the packaged resources.
    static Velmo::Resources::ResourcesManager& AssetLoader();
    static Velmo::Resources::ResourcesManager& ResourceLoader();
};

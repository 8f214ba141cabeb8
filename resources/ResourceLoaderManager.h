#pragma once

// The program's two resource managers and the clears that empty both in turn: the one
// over asset containers (AssetLoader) and the one over the resources packaged with the
// app (ResourceLoader), made together on first use. Main thread.

#include <memory>

#include "platform/engine/Coroutine.h"
#include "resources/loader/ResourcesManager.h"

class ResourceLoaderManager {
public:
    static Velmo::Resources::ResourcesManager& AssetLoader();
    static Velmo::Resources::ResourcesManager& ResourceLoader();

    // Clears both managers of everything (type All) and empties the pack-load queue;
    // returns at once (nobody waits: a failure goes to the log of unobserved errors).
    static void ClearAllAsset();
    // The same as a routine to run to its end.
    static Engine::Routine IEClearAllAsset();
    // As IEClearAllAsset, keeping the containers' file lists and manifests.
    static Engine::Routine ClearAssetsWithoutManifest();
    // ClearAssetsWithoutManifest calls so far.
    static int ClearCount();

    // Tests: both managers made again over new back ends, or over the given ones.
    static void Reset();
    static void Use(std::shared_ptr<Velmo::Resources::Interface::ILoaderBridge> assetBridge,
                    std::shared_ptr<Velmo::Resources::Interface::ILoaderBridge> resourceBridge);
};

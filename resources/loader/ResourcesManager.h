#pragma once

// One asset loader (over asset containers, or over the resources packaged with the
// app). Only what start-up and the restarts call is here so far: its Init, which is
// usable on the next main-thread turn, and the release of its caches, which hold
// nothing yet.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"

namespace Velmo::Resources {

enum class ClearAssetType : int { WithoutManifest = 1, All = 2 };

class ResourcesManager {
public:
    // Calls callback on the main thread (through the registry's queue) once usable;
    // keys may be empty.
    void Init(std::function<void()> callback, const std::vector<std::string>& keys = {});
    // Releases every cached asset and container; ends once they are released.
    Engine::Routine ClearAllAsset(ClearAssetType type);

    bool initialized = false;
    int initCount = 0;
    int clearCount = 0;
    void Reset() { *this = ResourcesManager{}; }
};

} // namespace Velmo::Resources

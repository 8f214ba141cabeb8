#pragma once

// What the registry joins its managers to: the back ends it makes them over, the pack
// asset loader (its container loads, its queue) and the device tiers' asset paths. Apart from the registry so that a
// build without the asset decoders and containers (the cross-architecture golden build)
// can link the managers with pieces of its own.

#include <memory>

#include "resources/loader/ILoaderBridge.h"

namespace Velmo::Resources {

// Over asset containers.
std::shared_ptr<Interface::ILoaderBridge> MakeAssetBridge();
// Over the resources packaged with the app.
std::shared_ptr<Interface::ILoaderBridge> MakeResourceBridge();
// From now on the pack asset loader loads through the asset-container manager, and
// group lookups (checkGroup) take the device tier's asset paths.
void ConnectManagers();
// Empties the pack asset loader's queue.
void ClearPackQueue();

} // namespace Velmo::Resources

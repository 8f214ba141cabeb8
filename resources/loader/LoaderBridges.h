#pragma once

// What the registry joins its managers to: the back ends it makes them over and the
// pack asset loader (its container loads, its queue). Apart from the registry so that a
// build without the asset decoders and containers (the cross-architecture golden build)
// can link the managers with pieces of its own.

#include <memory>

#include "resources/loader/ILoaderBridge.h"

namespace Velmo::Resources {

// Over asset containers.
std::shared_ptr<Interface::ILoaderBridge> MakeAssetBridge();
// Over the resources packaged with the app.
std::shared_ptr<Interface::ILoaderBridge> MakeResourceBridge();
// The pack asset loader loads through the asset-container manager from now on.
void ConnectPackLoader();
// Empties the pack asset loader's queue.
void ClearPackQueue();

} // namespace Velmo::Resources

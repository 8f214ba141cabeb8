#pragma once

// The back ends the registry makes its two managers over. Apart from the registry so
// that a build without the asset decoders (the cross-architecture golden build) can
// link the managers over back ends of its own.

#include <memory>

#include "resources/loader/ILoaderBridge.h"

namespace Velmo::Resources {

// Over asset containers.
std::shared_ptr<Interface::ILoaderBridge> MakeAssetBridge();
// Over the resources packaged with the app.
std::shared_ptr<Interface::ILoaderBridge> MakeResourceBridge();

} // namespace Velmo::Resources

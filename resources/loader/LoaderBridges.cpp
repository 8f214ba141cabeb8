#include "resources/loader/LoaderBridges.h"

#include "resources/loader/AssetResourcesLoaderBridge.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"

namespace Velmo::Resources {

std::shared_ptr<Interface::ILoaderBridge> MakeAssetBridge() {
    return std::make_shared<AssetsBundleLoaderBridge>();
}

std::shared_ptr<Interface::ILoaderBridge> MakeResourceBridge() {
    return std::make_shared<AssetResourcesLoaderBridge>();
}

} // namespace Velmo::Resources

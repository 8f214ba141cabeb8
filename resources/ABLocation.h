#pragma once

// Where the current copy of a listed file lies. The container loader opens
// StreamingAsset rows from the built-in folder and every other row from the writable
// folder.

namespace Velmo::AssetBuilder {

enum class ABLocation : int {
    StreamingAsset = 0,
    PersistentBase = 1,
    PersistentHotfix = 2,
    PersistentPack = 3,
    RemoteHotfix = 11,
    RemotePack = 12,
};

} // namespace Velmo::AssetBuilder

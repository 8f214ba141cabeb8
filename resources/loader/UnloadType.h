#pragma once

// What a loader back end's unload-all releases: with All it also forgets its file
// lists and manifests.

namespace Velmo::Resources {

enum class UnloadType : int { WithoutManifest = 1, All = 2 };

} // namespace Velmo::Resources

#pragma once

#include <optional>
#include <string>

#include "platform/engine/Resources.h"

namespace Velmo::Resources::detail {

// The text asset at path from the built-in resources' manager (useResourcesLoader)
// or the asset containers' manager, uncached and without group lookup; none when
// that back end has no text asset there.
std::optional<Engine::TextAsset> LoadManagedText(const std::string& path, bool useResourcesLoader);

} // namespace Velmo::Resources::detail

#pragma once

// The built-in resources' path check, shared by the text and the object loads.

#include <filesystem>
#include <string_view>

namespace Engine::detail {

// A path inside the content folder: not empty, not absolute, no "\\" and no "..";
// a refused one is warned.
bool SafeResourcePath(std::string_view path, const std::filesystem::path& rel);

} // namespace Engine::detail

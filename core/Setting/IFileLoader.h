#pragma once

// Reads an asset of the current (possibly updated) content by its project path
// ("Assets/External/VelmoSettings/VelmoSettings"); the content update provides it.
// The settings asset and its sections are JSON texts, so the asset is its text.

#include <optional>
#include <string>

namespace Velmo::Setting {

class IFileLoader {
public:
    virtual ~IFileLoader() = default;
    // None when the content has no such asset.
    virtual std::optional<std::string> LoadOriginalAsset(const std::string& path) = 0;
};

} // namespace Velmo::Setting

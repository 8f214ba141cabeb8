#pragma once

// One container of a manifest: its name, content hash, the assets it holds (file
// names without folder and extension, lower case) and the containers it needs
// directly. AllDependencies is a cache, never stored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmo::AssetBuilder {

struct PackAssetBundleInfo {
    std::string Name;
    std::string Hash128;
    std::vector<std::string> Assets;
    std::vector<std::string> Dependencies;
    std::optional<std::vector<std::string>> AllDependencies;

    PackAssetBundleInfo() = default;
    // Each asset path becomes its file name without folder and extension, lower case.
    PackAssetBundleInfo(std::string name, std::string hash, std::vector<std::string> assets,
                        std::vector<std::string> deps);

    // The asset name of a path: file name without folder and extension, lower case.
    static std::string AssetNameOf(std::string_view path);

    bool operator==(const PackAssetBundleInfo& o) const {
        return Name == o.Name && Hash128 == o.Hash128 && Assets == o.Assets && Dependencies == o.Dependencies;
    }
    std::size_t GetHashCode() const;
};

} // namespace Velmo::AssetBuilder

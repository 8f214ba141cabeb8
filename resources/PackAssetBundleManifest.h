#pragma once

// The containers of a body of content, and the lookup from asset names and container
// names to them (built on first use). An asset key goes to the last container that
// lists it; a container's own name is never taken over without forceUpdate.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/Csv/CsvTable.h"
#include "resources/PackAssetBundleInfo.h"

namespace Velmo::AssetBuilder {

class PackAssetBundleManifest {
public:
    using InfoPtr = std::shared_ptr<PackAssetBundleInfo>;
    using InfoMap = Csv::CsvTable<std::string, InfoPtr>;

    std::optional<std::vector<InfoPtr>> AssetBundleInfos;

    void Init();
    InfoMap& Infos();
    void UpdateInfo(const InfoPtr& info, bool forceUpdate);
    // Nothing when the map was never built.
    void Save(const std::filesystem::path& path);

    std::vector<std::string> GetAllAssetBundles() const;
    std::string GetAssetBundleHash(const std::string& name);
    // Null when the key is unknown.
    const std::vector<std::string>* GetDirectDependencies(const std::string& name);
    // Every direct and indirect dependency, deepest first, cycles cut; cached on the
    // entry. Null when the key is unknown.
    const std::vector<std::string>* GetAllDependencies(const std::string& name);
    // The container of an asset or container name; null when unknown.
    const std::string* GetBundleName(std::string_view assetName);

private:
    std::optional<InfoMap> infos_;
};

} // namespace Velmo::AssetBuilder

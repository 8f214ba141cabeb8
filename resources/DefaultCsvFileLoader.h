#pragma once

// Tables through the resource managers, for tables shipped in asset containers:
// LoadCsvFile loads the text asset at CsvPath joined with the file name from the
// built-in resources' manager (useResourcesLoader) or the containers' manager,
// uncached. Install it as CsvLoader's file source.

#include <optional>
#include <string>
#include <utility>

#include "resources/Csv/ICsvFileLoader.h"

namespace Velmo::Resources {

class DefaultCsvFileLoader : public Csv::ICsvFileLoader {
public:
    DefaultCsvFileLoader(std::string csvPath, bool useResourcesLoader) { SetLoaderParams(std::move(csvPath), useResourcesLoader); }
    void SetLoaderParams(std::string csvPath, bool useResourcesLoader) {
        csvPath_ = std::move(csvPath);
        _useResourcesLoader = useResourcesLoader;
    }
    bool UseResourcesLoader() const { return _useResourcesLoader; }

    const std::optional<std::string>& CsvPath() const override { return csvPath_; }
    void SetCsvPath(std::optional<std::string> path) override { csvPath_ = std::move(path); }
    // None when the back end has no text asset at the path.
    std::optional<Engine::TextAsset> LoadCsvFile(const std::string& file) override;

private:
    bool _useResourcesLoader = false;
    std::optional<std::string> csvPath_ = "Assets/External/Csv/";
};

} // namespace Velmo::Resources

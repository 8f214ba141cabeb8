#pragma once

// Table assets through the resource managers, for assets shipped in asset
// containers: LoadCsvFile loads the text asset at CsvPath joined with the file name
// from the built-in resources' manager (useResourcesLoader) or the containers'
// manager, uncached, and reads its JSON form. An asset that does not read is an
// error line (path and reason) and none. Install it as CsvScriptableLoader's source.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "resources/CsvScriptable/ICsvScriptableFileLoader.h"

namespace Velmo::Resources {

class DefaultCsvScriptableLoader : public CsvScriptable::ICsvScriptableFileLoader {
public:
    DefaultCsvScriptableLoader(std::string csvPath, bool useResourcesLoader) {
        SetLoaderParams(std::move(csvPath), useResourcesLoader);
    }
    void SetLoaderParams(std::string csvPath, bool useResourcesLoader) {
        csvPath_ = std::move(csvPath);
        _useResourcesLoader = useResourcesLoader;
    }
    bool UseResourcesLoader() const { return _useResourcesLoader; }

    const std::optional<std::string>& CsvPath() const override { return csvPath_; }
    void SetCsvPath(std::optional<std::string> path) override { csvPath_ = std::move(path); }
    std::shared_ptr<CsvScriptable::CsvScriptableObject> LoadCsvFile(const std::string& file) override;

private:
    bool _useResourcesLoader = false;
    std::optional<std::string> csvPath_ = "Assets/External/Csv/";
};

} // namespace Velmo::Resources

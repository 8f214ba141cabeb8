#pragma once

// Table assets from the built-in resources: the JSON form at CsvPath joined with the
// file name. A load before a path was set, or of an asset that does not read, is an
// error line (naming the path and the reason) and none.

#include "resources/CsvScriptable/ICsvScriptableFileLoader.h"

namespace Velmo::CsvScriptable {

class DefaultCsvScriptableResourcesLoader : public ICsvScriptableFileLoader {
public:
    const std::optional<std::string>& CsvPath() const override { return csvPath_; }
    void SetCsvPath(std::optional<std::string> path) override { csvPath_ = std::move(path); }
    std::shared_ptr<CsvScriptableObject> LoadCsvFile(const std::string& file) override;

private:
    std::optional<std::string> csvPath_;
};

} // namespace Velmo::CsvScriptable

#pragma once

// Tables from the built-in resources: LoadCsvFile reads the text resource at CsvPath
// joined with the file name. A load before a path was set is an error line and none.

#include "resources/Csv/ICsvFileLoader.h"

namespace Velmo::Csv {

class DefaultCsvResourcesLoader : public ICsvFileLoader {
public:
    const std::optional<std::string>& CsvPath() const override { return csvPath_; }
    void SetCsvPath(std::optional<std::string> path) override { csvPath_ = std::move(path); }
    std::optional<Engine::TextAsset> LoadCsvFile(const std::string& file) override;

private:
    std::optional<std::string> csvPath_;
};

} // namespace Velmo::Csv

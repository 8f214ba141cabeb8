#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Velmo::Resources::detail {

// What the table sources over the managers share: the folder of the tables
// ("Assets/External/Csv/" until set) and which manager they ask (the built-in
// resources' one when useResourcesLoader, else the containers' one).
template <typename Interface>
class ManagedTableSource : public Interface {
public:
    ManagedTableSource(std::string csvPath, bool useResourcesLoader) {
        SetLoaderParams(std::move(csvPath), useResourcesLoader);
    }
    void SetLoaderParams(std::string csvPath, bool useResourcesLoader) {
        csvPath_ = std::move(csvPath);
        _useResourcesLoader = useResourcesLoader;
    }
    bool UseResourcesLoader() const { return _useResourcesLoader; }

    const std::optional<std::string>& CsvPath() const override { return csvPath_; }
    void SetCsvPath(std::optional<std::string> path) override { csvPath_ = std::move(path); }

protected:
    bool _useResourcesLoader = false;
    std::optional<std::string> csvPath_ = "Assets/External/Csv/";
};

} // namespace Velmo::Resources::detail

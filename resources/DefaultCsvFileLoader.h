#pragma once

// Tables through the resource managers, for tables shipped in asset containers:
// LoadCsvFile loads the text asset at CsvPath joined with the file name from the
// built-in resources' manager (useResourcesLoader) or the containers' manager,
// uncached. Install it as CsvLoader's file source.

#include <optional>
#include <string>

#include "resources/Csv/ICsvFileLoader.h"
#include "resources/detail/ManagedTableSource.h"

namespace Velmo::Resources {

class DefaultCsvFileLoader : public detail::ManagedTableSource<Csv::ICsvFileLoader> {
public:
    using ManagedTableSource::ManagedTableSource;
    // None when the back end has no text asset at the path.
    std::optional<Engine::TextAsset> LoadCsvFile(const std::string& file) override;
};

} // namespace Velmo::Resources

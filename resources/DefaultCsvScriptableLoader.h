#pragma once

// Table assets through the resource managers, for assets shipped in asset
// containers: LoadCsvFile loads the text asset at CsvPath joined with the file name
// from the built-in resources' manager (useResourcesLoader) or the containers'
// manager, uncached, and reads its JSON form. An asset that does not read is an
// error line (path and reason) and none. Install it as CsvScriptableLoader's source.

#include <memory>
#include <optional>
#include <string>

#include "resources/CsvScriptable/ICsvScriptableFileLoader.h"
#include "resources/detail/ManagedTableSource.h"

namespace Velmo::Resources {

class DefaultCsvScriptableLoader : public detail::ManagedTableSource<CsvScriptable::ICsvScriptableFileLoader> {
public:
    using ManagedTableSource::ManagedTableSource;
    std::shared_ptr<CsvScriptable::CsvScriptableObject> LoadCsvFile(const std::string& file) override;
};

} // namespace Velmo::Resources

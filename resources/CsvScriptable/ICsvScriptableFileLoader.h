#pragma once

// Where CsvScriptableLoader finds a table asset by name: CsvPath is the folder of the
// assets; LoadCsvFile gives the asset, or none when it finds nothing usable.

#include <memory>
#include <optional>
#include <string>

#include "resources/CsvScriptable/CsvScriptableObject.h"

namespace Velmo::CsvScriptable {

class ICsvScriptableFileLoader {
public:
    virtual ~ICsvScriptableFileLoader() = default;
    virtual const std::optional<std::string>& CsvPath() const = 0;
    virtual void SetCsvPath(std::optional<std::string> path) = 0;
    virtual std::shared_ptr<CsvScriptableObject> LoadCsvFile(const std::string& file) = 0;
};

} // namespace Velmo::CsvScriptable

#pragma once

// Where CsvLoader reads a table by name: CsvPath is the folder of the tables;
// LoadCsvFile gives the text asset of one table, or none when it finds nothing.

#include <optional>
#include <string>

#include "platform/engine/Resources.h"

namespace Velmo::Csv {

class ICsvFileLoader {
public:
    virtual ~ICsvFileLoader() = default;
    virtual const std::optional<std::string>& CsvPath() const = 0;
    virtual void SetCsvPath(std::optional<std::string> path) = 0;
    virtual std::optional<Engine::TextAsset> LoadCsvFile(const std::string& file) = 0;
};

} // namespace Velmo::Csv

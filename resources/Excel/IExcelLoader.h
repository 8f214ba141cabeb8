#pragma once

// Where ExcelLoader reads a workbook by path: a text asset whose bytes are the file,
// or none.

#include <optional>
#include <string>

#include "platform/engine/Resources.h"

namespace Velmo::Excel {

class IExcelLoader {
public:
    virtual ~IExcelLoader() = default;
    virtual std::optional<Engine::TextAsset> Load(const std::string& excelFilePath) = 0;
};

} // namespace Velmo::Excel

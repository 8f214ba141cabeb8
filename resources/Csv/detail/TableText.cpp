/*
 * Prepares a table text for loading: the constructor picks the separator, cuts the records and
 * copies the two header rows into names and keys. The records stay views, so the caller's text
 * must outlive their use, while names and keys own their text.
 */
#include "resources/Csv/detail/TableText.h"

#include "platform/engine/Debug.h"
#include "resources/Csv/detail/CellParse.h"
#include "resources/Csv/detail/CsvText.h"

namespace Velmo::Csv::detail {

TableText::TableText(std::string_view text) : separator(CsvText::Separator(text)) {
    CsvText::CutRecords(text, separator, records);
    if (!IsTable())
        return;
    std::vector<std::string_view> cells;
    std::string scratch;
    CsvText::CutCells(records[0], separator, cells, scratch);
    // Copied out now, since the CutCells call below replaces cells and clears scratch.
    names.assign(cells.begin(), cells.end());
    if (!names.empty() && names[0].starts_with(CsvText::BOM))
        names[0].erase(0, CsvText::BOM.size());
    CsvText::CutCells(records[1], separator, cells, scratch);
    keys.assign(cells.begin(), cells.end());
}

void LogCellError(std::string_view file, std::size_t row, std::size_t col, std::string_view key, std::string_view cell,
                  std::string_view description) {
    std::string line =
        file.empty() ? "[Csv] Error Format:  row " : "[Csv] Error Format: file" + std::string(file) + " row ";
    line += std::to_string(row);
    line += "col ";
    line += std::to_string(col);
    line += ":";
    line += key;
    line += "/";
    line += cell;
    line += description;
    Engine::Debug::LogError(line);
}

// Text that is no 32-bit integer, the empty text included, gives nullopt instead of an exception.
template <>
std::optional<int> KeyFromText<int>(std::string_view text) {
    try {
        return ParseInteger<std::int32_t>(text, "an Int32");
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

// No text fails here; the empty one is a key too.
template <>
std::optional<std::string> KeyFromText<std::string>(std::string_view text) {
    return std::string(text);
}

} // namespace Velmo::Csv::detail

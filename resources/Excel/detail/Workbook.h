#pragma once

// The spreadsheet reader behind ExcelLoader: an .xlsx workbook opened from its bytes,
// its sheets by name in workbook order, each sheet's used range as 1-based counts
// (from A1 to its last non-empty row and column), and cell text by 1-based row and
// column. A number's text is its shortest round-trip decimal ("2.5", "5"), a
// boolean's "True" or "False", a formula's its stored result; an empty cell has none.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Velmo::Excel::detail {

class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const std::string& message) : std::runtime_error(message) {}
};

class Workbook {
public:
    // WorkbookError with the reader's message when the bytes are not a workbook
    // (truncated, not a zip archive, bad XML).
    static std::shared_ptr<const Workbook> Open(std::string_view bytes);
    ~Workbook();

    int SheetCount() const;
    std::string SheetName(int sheet) const;
    // The first sheet of that name (exact comparison), -1 when none.
    int FindSheet(std::string_view name) const;
    int RowCount(int sheet) const;
    int ColumnCount(int sheet) const;
    std::optional<std::string> CellText(int sheet, int row, int column) const;

private:
    struct Impl;
    explicit Workbook(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace Velmo::Excel::detail

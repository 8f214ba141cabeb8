/*
 * Goes through a temporary file, since libxlsxwriter is given a path to write to: the cells are
 * added sheet by sheet, closing the workbook writes the file, and its bytes are then read back and
 * the file removed. The type held by a cell's variant decides the kind of Excel cell. A library
 * failure on creating or closing becomes a runtime_error.
 */
#pragma once

// Writes .xlsx workbooks for the spreadsheet tests and benchmarks with libxlsxwriter:
// sheets of cells (text, number, boolean or empty), text as shared strings or, in
// constant-memory mode, as inline strings. Returns the file's bytes.

#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace TableTests {

using SheetCell = std::variant<std::monostate, std::string, double, bool>;
using SheetRows = std::vector<std::vector<SheetCell>>;
// One sheet; rows[0][0] is cell A1, and rows may differ in length.
struct SheetData {
    std::string name;
    SheetRows rows;
};

inline std::string WriteWorkbook(const std::vector<SheetData>& sheets, bool constantMemory = false) {
    std::random_device rd;
    // Two random numbers in the name keep calls that run at the same time apart.
    const auto path = std::filesystem::temp_directory_path() /
                      ("voru-workbook-" + std::to_string(rd()) + std::to_string(rd()) + ".xlsx");
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    if (!book)
        throw std::runtime_error("workbook_new_opt failed");
    for (const auto& sheet : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.c_str());
        // Rows are written from top to bottom because constant-memory mode flushes a row once a
        // later one is begun.
        for (std::size_t r = 0; r < sheet.rows.size(); ++r)
            for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const auto row = static_cast<lxw_row_t>(r);
                const auto col = static_cast<lxw_col_t>(c);
                const SheetCell& cell = sheet.rows[r][c];
                // An empty cell matches none of the branches, so nothing is written and the sheet
                // has a gap there.
                if (const auto* s = std::get_if<std::string>(&cell))
                    worksheet_write_string(ws, row, col, s->c_str(), nullptr);
                else if (const auto* d = std::get_if<double>(&cell))
                    worksheet_write_number(ws, row, col, *d, nullptr);
                else if (const auto* b = std::get_if<bool>(&cell))
                    worksheet_write_boolean(ws, row, col, *b ? 1 : 0, nullptr);
            }
    }
    // The file is complete only after this call, which also frees the book.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw std::runtime_error("workbook_close failed");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Closed before the removal because Windows does not delete a file that is still open.
    in.close();
    std::filesystem::remove(path);
    return bytes.str();
}

} // namespace TableTests

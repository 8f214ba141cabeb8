#pragma once

// Cutting CSV text into records and cells, and quoting cells for writers.
// Text is UTF-8 bytes; the separator is ';' when the third UTF-16 code unit of the
// whole text is ';' (a byte-order mark counts as one), ',' otherwise. A line break is
// CR or LF outside a quoted cell; empty records are dropped. A cell that begins with
// '"' runs to the next undoubled '"' ("" inside stands for one quote, separators and
// line breaks are data); what follows the closing quote up to the next separator is
// appended; an unclosed quoted cell ends with its record. A separator that ends a
// record opens no further cell.

#include <string>
#include <string_view>
#include <vector>

namespace Velmo::Csv::detail {

struct CsvText {
    static constexpr std::string_view BOM = "\xEF\xBB\xBF";

    static char Separator(std::string_view text);

    // Appends the records of `text` (views into it) to `records`.
    static void CutRecords(std::string_view text, char separator, std::vector<std::string_view>& records);

    // Replaces `cells` with the cells of one record. Views point into `record` or, for
    // quoted cells, into `scratch`, which is cleared and holds them until the next call.
    static void CutCells(std::string_view record, char separator, std::vector<std::string_view>& cells,
                         std::string& scratch);

    // Whether a cell must be quoted to read back as itself: it holds the separator, a
    // double quote, CR or LF.
    static bool NeedsQuotes(std::string_view cell, char separator);
    // Appends the cell, quoted when it needs it.
    static void AppendCell(std::string& out, std::string_view cell, char separator);
    // A record whose cells compose to nothing would be dropped as blank: it is written
    // as one quoted empty cell instead.
    static void EndRecord(std::string& out, std::size_t recordStart, std::string_view lineEnd);
};

} // namespace Velmo::Csv::detail

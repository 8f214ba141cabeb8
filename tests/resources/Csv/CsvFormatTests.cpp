/*
 * Checks how raw table text is cut into records and then cells, with the separator taken from the
 * text itself. Cut makes the TableText and CsvText calls in reading order, and the parameterized
 * cases compare the complete grid it returns. A second test sends single cells through AppendCell
 * and back through CutCells, which holds writing and reading to the same quoting rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/Csv/detail/CsvText.h"
#include "resources/Csv/detail/TableText.h"

namespace {

using Velmo::Csv::detail::CsvText;
using Velmo::Csv::detail::TableText;
using Records = std::vector<std::vector<std::string>>;

// Records (after dropping blank ones) cut into cells, the first name without its mark.
Records Cut(const std::string& text) {
    const TableText table(text);
    Records out;
    // The cells are views and scratch is reused on each pass, so they are copied into owned
    // strings before the next record is cut.
    std::vector<std::string_view> cells;
    std::string scratch;
    for (std::size_t r = 0; r < table.records.size(); ++r) {
        CsvText::CutCells(table.records[r], table.separator, cells, scratch);
        out.emplace_back(cells.begin(), cells.end());
    }
    // Two records alone do not make a table; their first row stays as CutCells returned it.
    if (table.IsTable())
        out[0] = table.names;
    return out;
}

struct FormatCase {
    // Becomes the suffix of the generated test's name, so it has to be unique and limited to
    // letters, digits and underscores.
    const char* name;
    std::string text;
    char separator;
    Records records;
};

class CsvFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CsvFormat, CutsRecordsAndCells) {
    const auto& c = GetParam();
    EXPECT_EQ(CsvText::Separator(c.text), c.separator);
    EXPECT_EQ(Cut(c.text), c.records);
}

// The description line "," gives one empty cell, not two, because a separator at the end of a
// record opens no further cell. By the same rule "1,2," cuts into two cells and ",," into two
// empty ones.
const Records basic = {{"ID", "Name"}, {"int", "string"}, {""}, {"1", "abc"}};

// The third character alone decides the separator: "ID;Name" has ";" there and splits on it, while
// "Key;Name" has "y" and falls back to the comma. Quotes have meaning just at the start of a cell:
// ab"c stays as it is, a doubled quote inside a quoted cell gives one quote, and text behind the
// closing quote is appended, so "q"tail reads as qtail. Line breaks within quotes belong to the
// cell and are kept unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvFormat,
    ::testing::Values(
        FormatCase{"CrLf", "ID,Name\r\nint,string\r\n,\r\n1,abc\r\n", ',', basic},
        FormatCase{"LfOnly", "ID,Name\nint,string\n,\n1,abc\n", ',', basic},
        FormatCase{"BlankLinesAnywhere", "\n\nID,Name\r\n\r\nint,string\n\n\n,\r\r1,abc", ',', basic},
        // The blank description record is dropped: the data row takes its place.
        FormatCase{"BlankDescription",
                   "ID,Name\nint,string\n\n1,abc\n2,x\n",
                   ',',
                   {{"ID", "Name"}, {"int", "string"}, {"1", "abc"}, {"2", "x"}}},
        FormatCase{"SemicolonByThirdCharacter",
                   "ID;Name\nint;string\n;\n1;a,b\n",
                   ';',
                   {{"ID", "Name"}, {"int", "string"}, {""}, {"1", "a,b"}}},
        // Behind a byte-order mark the third character is "D"... of "ID;": ','.
        FormatCase{"MarkCountsAsOneCharacter", "\xEF\xBB\xBFID;Name\nint\n;\n", ',', {{"ID;Name"}, {"int"}, {";"}}},
        FormatCase{"MarkThenSemicolonThird",
                   "\xEF\xBB\xBF"
                   "I;D\nint;int\n;\n1;2\n",
                   ';',
                   {{"I", "D"}, {"int", "int"}, {""}, {"1", "2"}}},
        FormatCase{"KeyIsComma", "Key;Name\nstring;string\n;\n", ',', {{"Key;Name"}, {"string;string"}, {";"}}},
        // A multi-byte first character counts as one code unit.
        FormatCase{"Utf8FirstCharacter",
                   "\xC3\xA9"
                   "I;x\n1\n2\n",
                   ';',
                   {{"\xC3\xA9I", "x"}, {"1"}, {"2"}}},
        FormatCase{"Cells",
                   "a,b\nint,int\n,\n1,2,\n,a\n1,,3\n",
                   ',',
                   {{"a", "b"}, {"int", "int"}, {""}, {"1", "2"}, {"", "a"}, {"1", "", "3"}}},
        FormatCase{"SeparatorsOnly",
                   "a,b,c\nint,int,int\n,,\n,,\n",
                   ',',
                   {{"a", "b", "c"}, {"int", "int", "int"}, {"", ""}, {"", ""}}},
        FormatCase{"Quotes",
                   "a,b\ns,s\n,\n\"a,b\",c\n\"x\"\"y\",z\nab\"c,d\n\"q\"tail,e\n",
                   ',',
                   {{"a", "b"}, {"s", "s"}, {""}, {"a,b", "c"}, {"x\"y", "z"}, {"ab\"c", "d"}, {"qtail", "e"}}},
        FormatCase{"QuotedLineBreaks",
                   "a,b,c\ns,s,s\n,,\n\"p\",\"l1\nl2\",x\n,\"m\r\nn\",y\n\"z\"\n\"s\nt\",u\n",
                   ',',
                   {{"a", "b", "c"},
                    {"s", "s", "s"},
                    {"", ""},
                    {"p", "l1\nl2", "x"},
                    {"", "m\r\nn", "y"},
                    {"z"},
                    {"s\nt", "u"}}},
        // Text cut inside a quoted cell: the cell runs to the end of the text.
        FormatCase{"CutInsideQuotes",
                   "a,b\ns,s\n,\n1,\"open\nstill",
                   ',',
                   {{"a", "b"}, {"s", "s"}, {""}, {"1", "open\nstill"}}},
        FormatCase{"TwoRecordsIsNoTable", "a,b\ns,s\n", ',', {{"a", "b"}, {"s", "s"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvFormat, WritersQuoteExactlyTheCellsThatWouldNotReadBack) {
    struct Case {
        std::string cell;
        char sep;
        std::string written;
    };
    // Quoting depends on the separator in use: a;b stays bare in a comma table and is quoted in a
    // semicolon one.
    for (const Case& c : std::vector<Case>{{"plain", ',', "plain"},
                                           {"a;b", ',', "a;b"},
                                           {"a;b", ';', "\"a;b\""},
                                           {"a,b", ',', "\"a,b\""},
                                           {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
                                           {"l1\r\nl2", ',', "\"l1\r\nl2\""},
                                           {"", ',', ""}}) {
        std::string out;
        CsvText::AppendCell(out, c.cell, c.sep);
        EXPECT_EQ(out, c.written) << c.cell;
        // Read back as one cell of a record.
        std::vector<std::string_view> cells;
        std::string scratch;
        // The second cell shows that the first one ends where it should, and it keeps an empty
        // first cell from vanishing with a blank record. The record is a named string because the
        // cut cells are views that may point into it.
        const std::string record = out + c.sep + "next";
        CsvText::CutCells(record, c.sep, cells, scratch);
        // Stops before cells[0] is used if the record was cut into the wrong number of cells.
        ASSERT_EQ(cells.size(), 2u) << c.cell;
        EXPECT_EQ(cells[0], c.cell);
    }
}

} // namespace

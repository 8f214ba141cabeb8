/*
 * Drives the Excel import from bytes to typed rows, dictionaries and lists, and checks both the
 * values and the exact log lines. Most tests build a workbook with WriteWorkbook, hand its bytes
 * or a path to a loader, and read the result back by key. The loaders keep tables and workbooks in
 * static state, so the fixture clears them around a test and installs an in-memory file source.
 * Further tests go below the loader, to the workbook reader and the XML check, partly with stored
 * fixture files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "resources/Csv/KeyNotFoundError.h"
#include "resources/Excel/ExcelLoader.h"
#include "resources/Excel/detail/ArchiveCheck.h"
#include "resources/Excel/detail/Workbook.h"
#include "tests/resources/Excel/WorkbookWriter.h"

namespace ExcelTests {

// Row type with an int key. The initial values differ from what an empty cell converts to, so a
// test can tell a member that was not set ("unset") from one that was set to nothing ("").
struct SheetItem : Velmo::Excel::IExcelData<int> {
    std::string Name = "unset";
    float Weight = -1.0f;
    std::int32_t Flags = -1;
    std::vector<std::int32_t> Parts;
    // The sheets here have no column of this name, so an import has to leave the 42 in place.
    std::int32_t Untouched = 42;

    // Pairs a column name with the member it fills. The names are matched with the first row of
    // the sheet, and the order here also gives the column numbers in the error lines.
    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("ID", &SheetItem::ID), Engine::Member("Name", &SheetItem::Name),
                               Engine::Member("Weight", &SheetItem::Weight), Engine::Member("Flags", &SheetItem::Flags),
                               Engine::Member("Parts", &SheetItem::Parts),
                               Engine::Member("Untouched", &SheetItem::Untouched));
    }
};

// Row type with a text key, imported through StrLoader. Here a row with an empty ID is skipped,
// whereas an int key that fails to convert leaves its row under key 0.
struct SheetNamed : Velmo::Excel::IExcelData<std::string> {
    std::int32_t Count = 0;

    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("ID", &SheetNamed::ID), Engine::Member("Count", &SheetNamed::Count));
    }
};

} // namespace ExcelTests

namespace {

using namespace Velmo::Excel;
using ExcelTests::SheetItem;
using ExcelTests::SheetNamed;
using TableTests::SheetData;
using TableTests::SheetRows;
using TableTests::WriteWorkbook;
using IntLoader = ExcelLoader<int>;
using StrLoader = ExcelLoader<std::string>;
using S = std::string;

// A file source over workbooks in memory.
class MemoryLoader : public IExcelLoader {
public:
    // An unknown path gives nullopt, which the loader reports as a missing file. The bytes stay in
    // the map, so a path can be loaded again.
    std::optional<Engine::TextAsset> Load(const std::string& path) override {
        ++loads;
        const auto it = files.find(path);
        if (it == files.end())
            return std::nullopt;
        return Engine::TextAsset{path, it->second};
    }
    std::map<std::string, std::string> files;
    int loads = 0;
};

// The three lead rows of a sheet: column names, type keys, and a row that is not read as data. The
// type key picks the converter: "mask" turns "1|4" into 5 and "intArr" turns "1&2" into 1 and 2.
// This constant must stay above items, which copies it during static initialization.
const SheetRows header = {{S("ID"), S("Name"), S("Weight"), S("Flags"), S("Parts")},
                          {S("int"), S("string"), S("float"), S("mask"), S("intArr")},
                          {S("id"), S("name"), S("weight"), S("flags"), S("parts")}};

// Takes the lead rows by value, so the shared header is not changed. After three lead rows the
// first data row is sheet row 4, the number that error lines show.
SheetRows With(SheetRows rows, const SheetRows& data) {
    rows.insert(rows.end(), data.begin(), data.end());
    return rows;
}

// Three data rows with two distinct keys: 5, 6 and 5 again. A typed table or dictionary therefore
// holds two rows and a list three. Weight comes once as a number cell and once as text, and Flags
// once as "1|4" and once as the number 8.
const SheetRows items = With(
    header, {{5.0, S("five"), 2.5, S("1|4"), S("1&2")}, {6.0, {}, S("2.5"), 8.0, {}}, {5.0, S("again"), 0.0, 0.0, {}}});

class ExcelLoaderTest : public ::testing::Test {
protected:
    // The int and string loaders are separate template instances with their own static state, so
    // both are cleared and both get the source. The loaders share the pointer kept in files, so a
    // test can still add workbooks after this point.
    void SetUp() override {
        IntLoader::Clear();
        StrLoader::Clear();
        files = std::make_shared<MemoryLoader>();
        IntLoader::SetExcelFileLoader(files);
        StrLoader::SetExcelFileLoader(files);
    }
    // Takes the source away again and empties both loaders, so that tables of one test cannot be
    // found by the next.
    void TearDown() override {
        IntLoader::Clear();
        StrLoader::Clear();
        IntLoader::SetExcelFileLoader(nullptr);
        StrLoader::SetExcelFileLoader(nullptr);
    }
    std::shared_ptr<MemoryLoader> files;
};

TEST_F(ExcelLoaderTest, ImportReadsTheSheetNamedLikeTheRowType) {
    // The same rows are written once with shared strings and once with inline strings, and both
    // have to import alike.
    for (bool constantMemory : {false, true}) {
        // Both passes use one path. Without this the second pass would get the workbook of the
        // first, and the inline strings would go unread.
        IntLoader::Clear();
        Engine::Debug::Capture capture;
        // The wanted sheet comes second, so taking the first sheet would fail. The sheet name is
        // the type name without its namespace.
        const std::string book = WriteWorkbook({{"Other", {{S("x")}}}, {"SheetItem", items}}, constantMemory);
        auto table = IntLoader::Import<SheetItem>("Tables/Items.xlsx", book);
        ASSERT_TRUE(table) << constantMemory;
        ASSERT_EQ(table->Count(), 2u) << capture.Messages().size();
        const SheetItem& five = **table->Find(5); // the first row of a key wins
        EXPECT_EQ(five.Name, "five");
        EXPECT_EQ(five.Weight, 2.5f); // a number cell reads as its shortest text
        // The mask cell "1|4" is combined bit by bit: 1 | 4 = 5.
        EXPECT_EQ(five.Flags, 5);
        EXPECT_EQ(five.Parts, (std::vector<std::int32_t>{1, 2}));
        EXPECT_EQ(five.Untouched, 42); // no column
        const SheetItem& six = **table->Find(6);
        EXPECT_EQ(six.Name, ""); // an empty cell is converted too: none
        // This weight was a text cell, "2.5"; the one in row 5 was a number cell. Both give the
        // same float.
        EXPECT_EQ(six.Weight, 2.5f);
        EXPECT_EQ(six.Flags, 8);
        EXPECT_TRUE(six.Parts.empty());
        EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
        // After an import, the table and its rows can be reached by type alone, and they are the
        // same objects that Import returned.
        EXPECT_EQ(IntLoader::GetAll<SheetItem>(), table);
        EXPECT_EQ(IntLoader::GetExcelData<SheetItem>(6), *table->Find(6));
    }
}

TEST_F(ExcelLoaderTest, ASecondImportOfAPathReusesItsWorkbook) {
    IntLoader::Import<SheetItem>("Items.xlsx", WriteWorkbook({{"SheetItem", items}}));
    // Holds a single row with key 1, so the results below show which workbook was read.
    const std::string other = WriteWorkbook({{"SheetItem", With(header, {{1.0, S("one")}})}});
    // The path decides, not the bytes: the new bytes are ignored, and the two rows with keys 5 and
    // 6 come back.
    auto again = IntLoader::Import<SheetItem>("Items.xlsx", other);
    EXPECT_EQ(again->Count(), 2u);
    EXPECT_TRUE(again->ContainsKey(5));
    EXPECT_NE(again, nullptr);
    // The same bytes under a path not seen before are read, giving their one row.
    EXPECT_EQ(IntLoader::Import<SheetItem>("Other.xlsx", other)->Count(), 1u);
}

TEST_F(ExcelLoaderTest, ImportAsDicKeepsTheLastRowOfAKey) {
    const std::string book = WriteWorkbook({{"SheetItem", items}});
    // The sheet is chosen by argument instead of by a row type, and a row is a map from column
    // name to value. Sheet rows 4 and 6 share key 5; the later one replaces the earlier, the
    // reverse of the typed table.
    auto dic = IntLoader::ImportAsDic("Items.xlsx", "SheetItem", book);
    ASSERT_TRUE(dic);
    EXPECT_EQ(std::get<std::string>(dic->Find(5)->at("Name")), "again");
    auto list = IntLoader::ImportAsList("Items.xlsx", "SheetItem", book);
    ASSERT_EQ(list->size(), 3u);
    // What an empty cell becomes depends on its column type: an empty string in a string column, a
    // default CsvValue in an intArr column.
    EXPECT_EQ(list->at(1).at("Name"), Velmo::Csv::CsvValue(std::string()));
    EXPECT_EQ(list->at(1).at("Parts"), Velmo::Csv::CsvValue());
    EXPECT_EQ(list->at(0).at("Weight"), Velmo::Csv::CsvValue(2.5f));
}

TEST_F(ExcelLoaderTest, MissingFileSheetAndShortSheetAreErrorLinesAndNone) {
    // Two layouts around the limit: SheetItem has one row and so no type row, while Three has
    // exactly the three lead rows and no data.
    const std::string book = WriteWorkbook({{"SheetItem", {{S("ID")}}}, {"Three", {header[0], header[1], header[2]}}});
    files->files["Items.xlsx"] = book;
    Engine::Debug::Capture capture;
    // With nullopt for the bytes the loader asks the file source, which has no such path.
    EXPECT_EQ(IntLoader::Import<SheetItem>("Missing.xlsx", std::nullopt), nullptr);
    EXPECT_EQ(IntLoader::Import<SheetItem>("Items.xlsx", ""), nullptr); // loaded through the file source
    EXPECT_FALSE(IntLoader::ImportAsList("Items.xlsx", "Nope", std::nullopt));
    // The whole list is compared, so there must be one line per failed call, in call order. The
    // lines say that the Excel file was not found, that the sheet breaks the layout (names in the
    // first row, types in the second), and that the data sheet was not found.
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"找不到excel文件 Missing.xlsx",
                                        "请检查表格是否符合规范（第一行变量名，第二行变量类型） SheetItem",
                                        "找不到数据表 Nope"}));
    // The failed imports registered no table, and asking for all rows of such a type throws
    // instead of returning none.
    EXPECT_THROW(IntLoader::GetAll<SheetItem>(), Velmo::Csv::KeyNotFoundError);
    // Rows 1-3 only: an empty list; without a file source: the missing-file line.
    auto list = IntLoader::ImportAsList("Items.xlsx", "Three", std::nullopt);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
    // Items.xlsx was imported just above, yet without a source the same path is reported as
    // missing.
    IntLoader::SetExcelFileLoader(nullptr);
    capture.Clear();
    EXPECT_FALSE(IntLoader::ImportAsDic("Items.xlsx", "Three", std::nullopt));
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"找不到excel文件 Items.xlsx"}));
}

TEST_F(ExcelLoaderTest, CellFailuresNameRowPropertyAndKeyAndTheRowGoesOn) {
    Engine::Debug::Capture capture;
    // Sheet row 4 fails in all four cells: "x" is no int, "odd" is no known type, "1&&2" has an
    // empty part and "abc" is no float. Row 5 fails in the "odd" column alone. The third lead row
    // is empty, which is allowed.
    const std::string book = WriteWorkbook(
        {{"SheetItem",
          With({{S("ID"), S("Name"), S("Parts"), S("Weight")}, {S("int"), S("odd"), S("intArr"), S("float")}, {}},
               {{S("x"), S("n"), S("1&&2"), S("abc")}, {7.0, S("m"), S("3"), 1.0}})}});
    auto table = IntLoader::Import<SheetItem>("Bad.xlsx", book);
    ASSERT_TRUE(table);
    // Both rows are kept. The ID that failed to convert leaves its row under key 0, where the next
    // check finds it.
    EXPECT_EQ(table->Count(), 2u);
    EXPECT_EQ((*table->Find(0))->Name, "unset");
    EXPECT_EQ((*table->Find(7))->Parts, (std::vector<std::int32_t>{3}));
    // Rows are numbered from 1 as in the sheet, but col is the position in Members(), from 0:
    // Parts is the third sheet column and is reported as col 4. The lines follow that order too,
    // so Weight comes before Parts. The float converter writes its own line, without row or
    // column.
    EXPECT_EQ(
        capture.Messages(),
        (std::vector<std::string>{"[Csv] Error Format:  row 4col 0:int Input string was not in a correct format.",
                                  "[Csv] Error Format:  row 4col 1:odd no converter for the type key",
                                  "CsvUtils.ParseGlobalizationFloat: Fail to parse float - abc",
                                  "[Csv] Error Format:  row 4col 4:intArr Input string was not in a correct format.",
                                  "[Csv] Error Format:  row 5col 1:odd no converter for the type key"}));
    capture.Clear();
    // A key that is not in an imported table gives null and one line, not an exception. The line
    // shows the type name with a dot for the namespace separator.
    EXPECT_EQ(IntLoader::GetExcelData<SheetItem>(3), nullptr);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"Csv ExcelTests.SheetItem not ContainsKey 3"}));
}

TEST_F(ExcelLoaderTest, TextKeysSkipRowsWithoutID) {
    Engine::Debug::Capture capture;
    // The data rows are sheet rows 4 to 6, and the middle one has a count but no ID. It is left
    // out and reported as row 5, and the row after it is still read.
    const std::string book = WriteWorkbook({{"SheetNamed", With({{S("ID"), S("Count")}, {S("string"), S("int")}, {}},
                                                                {{S("a"), 1.0}, {{}, 2.0}, {S("b"), 3.0}})}});
    auto table = StrLoader::Import<SheetNamed>("Named.xlsx", book);
    ASSERT_EQ(table->Count(), 2u);
    EXPECT_EQ(StrLoader::GetExcelData<SheetNamed>("b")->Count, 3);
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"[Csv] Error Format:  row 5 of sheet SheetNamed has no ID and is skipped"}));
}

TEST_F(ExcelLoaderTest, AWorkbookThatDoesNotOpenIsAnErrorLineAndNothingIsCached) {
    const std::string book = WriteWorkbook({{"SheetItem", items}});
    // A zip archive keeps its directory at the end, so the first half of a file has lost it. The
    // other text was no archive to begin with.
    for (const std::string& bad : {book.substr(0, book.size() / 2), std::string("not a zip archive at all")}) {
        Engine::Debug::Capture capture;
        EXPECT_EQ(IntLoader::Import<SheetItem>("Broken.xlsx", bad), nullptr);
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_TRUE(capture.Messages()[0].starts_with("[Excel] Broken.xlsx is not a readable workbook: "))
            << capture.Messages()[0];
    }
    // A central directory that claims an entry far larger than its compressed data is
    // refused before the reader would allocate for it.
    std::string lying = book;
    // Searches from the back for the signature of the end-of-central-directory record, which
    // closes a zip file.
    const std::size_t eocd = lying.rfind(std::string("PK\x05\x06", 4));
    ASSERT_NE(eocd, std::string::npos);
    // Reads four bytes, lowest first: 1E 02 00 00 gives 0x21E = 542. The cast through unsigned
    // char keeps bytes above 0x7F from being sign-extended into the higher ones.
    const auto le32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(lying[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(lying[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(lying[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(lying[at + 3])) << 24;
    };
    // Offset 16 of the end record holds the start of the central directory, which is also where
    // its first entry begins.
    const std::size_t entry = le32(eocd + 16);
    // Bytes 24 to 27 of a central entry are the uncompressed size, lowest byte first. With 0xFA on
    // top it is at least 0xFA000000 = 4194304000 bytes, whatever the other three hold.
    lying[entry + 27] = '\xFA'; // uncompressed size about 4 GB
    Engine::Debug::Capture capture;
    EXPECT_EQ(IntLoader::Import<SheetItem>("Broken.xlsx", lying), nullptr);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_TRUE(capture.Messages()[0].starts_with("[Excel] Broken.xlsx is not a readable workbook: the archive entry "))
        << capture.Messages()[0];
    // An end record counting more entries on its disk than in all (liborcus walks that
    // many central entries, far past the directory).
    std::string counts = book;
    // Bytes 8 and 9 count the entries on this disk, and FF 7F reads as 0x7FFF = 32767. The total
    // in bytes 10 and 11 is left as it was, so the two counts disagree.
    counts[eocd + 8] = '\xFF';
    counts[eocd + 9] = '\x7F';
    // Opens the workbook directly, because the loader would put its own prefix with the path
    // before the message tested here.
    try {
        detail::Workbook::Open(counts);
        ADD_FAILURE() << "opened";
    } catch (const detail::WorkbookError& e) {
        EXPECT_TRUE(std::string_view(e.what()).starts_with("the archive's end record")) << e.what();
    }
    // Nothing was cached under the path: the good bytes are read now.
    EXPECT_EQ(IntLoader::Import<SheetItem>("Broken.xlsx", book)->Count(), 2u);
}

TEST(ExcelWorkbook, UsedRangeCellTextAndNumbers) {
    const std::string bytes =
        WriteWorkbook({{"A", {{S("t"), 5.0, true}, {}, {{}, 0.1, 1e-7, 123456789.0}}}, {"B", {}}});
    auto book = detail::Workbook::Open(bytes);
    // Sheets are numbered from 0, rows and columns from 1. An unknown sheet name gives -1, and
    // case counts.
    ASSERT_EQ(book->SheetCount(), 2);
    EXPECT_EQ(book->SheetName(1), "B");
    EXPECT_EQ(book->FindSheet("A"), 0);
    EXPECT_EQ(book->FindSheet("a"), -1);
    // The counts reach to the last used row and column: the empty row 2 is included, and the four
    // columns come from row 3.
    EXPECT_EQ(book->RowCount(0), 3);
    EXPECT_EQ(book->ColumnCount(0), 4);
    EXPECT_EQ(book->RowCount(1), 0);
    EXPECT_EQ(book->CellText(0, 1, 1), "t");
    EXPECT_EQ(book->CellText(0, 1, 2), "5");
    EXPECT_EQ(book->CellText(0, 1, 3), "True");
    EXPECT_EQ(book->CellText(0, 2, 1), std::nullopt);
    // Numbers read as the shortest text that gives the same double, so 0.1 has no long tail. Very
    // small ones take an exponent, while whole numbers such as 123456789 are written out.
    EXPECT_EQ(book->CellText(0, 3, 2), "0.1");
    EXPECT_EQ(book->CellText(0, 3, 3), "1e-07");
    EXPECT_EQ(book->CellText(0, 3, 4), "123456789");
    // A cell outside the used range reads as none, like an empty one, and is no error.
    EXPECT_EQ(book->CellText(0, 9, 1), std::nullopt);
    EXPECT_THROW(detail::Workbook::Open(""), detail::WorkbookError);
}

} // namespace

namespace {

// Reads a whole file unchanged in binary mode. A file that cannot be opened gives an empty string,
// so callers assert that the bytes are not empty before they use them.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(VORU_FIXTURES_DIR) + "/workbooks/" + name, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

// Parts that the spreadsheet import of liborcus crashed on or allocated hundreds of
// gigabytes for: a column record without bounds, an array formula over the whole sheet;
// with rich and phonetic text, a formula's string result, a shared-string index out of
// range, cells without references and a formula without a stored result.
TEST(ExcelWorkbook, OddButWellFormedPartsReadTheirStoredValues) {
    const std::string bytes = Fixture("odd-cells.xlsx");
    ASSERT_FALSE(bytes.empty());
    auto book = detail::Workbook::Open(bytes);
    ASSERT_EQ(book->SheetCount(), 1);
    EXPECT_EQ(book->SheetName(0), "SheetItem");
    EXPECT_EQ(book->RowCount(0), 2);
    // Columns 4 and 5 count towards the width although neither row has text there.
    EXPECT_EQ(book->ColumnCount(0), 5);
    // Expected texts by column, with column c at index c - 1. A nullopt is a cell that reads as
    // none.
    const std::vector<std::optional<std::string>> row1 = {"ID", "3", "ab", std::nullopt, std::nullopt};
    const std::vector<std::optional<std::string>> row2 = {std::nullopt, "2.5", "True", std::nullopt, std::nullopt};
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(book->CellText(0, 1, c), row1[static_cast<std::size_t>(c - 1)]) << c;
        EXPECT_EQ(book->CellText(0, 2, c), row2[static_cast<std::size_t>(c - 1)]) << c;
    }
}

// Found by fuzzing: the first part (a misnamed content-types part) cannot be inflated
// and the shared strings are not well-formed; the reader, handed those shared strings,
// read far past them. The whole workbook is refused.
TEST(ExcelArchiveCheck, APartThatCannotBeReadRefusesTheWorkbook) {
    const std::string bytes = Fixture("unreadable-first-part.xlsx");
    ASSERT_FALSE(bytes.empty());
    try {
        detail::Workbook::Open(bytes);
        ADD_FAILURE() << "opened";
    } catch (const detail::WorkbookError& e) {
        // The message names the part, which shows that the unreadable first part stopped the
        // opening and not the shared strings after it.
        EXPECT_TRUE(std::string_view(e.what()).starts_with("the part [CoNtent_Types].xml cannot be read")) << e.what();
    }
}

TEST(ExcelArchiveCheck, XmlPartsMustBeWellFormed) {
    // An XML text and the problem expected for it; an empty problem means the text is accepted.
    struct Case {
        const char* xml;
        const char* problem;
    };
    // Several cases sit on limits. &#x10FFFF; is the last Unicode code point and &#x110000; one
    // past it. Leading zeros do not matter, so &#x0000000041; is just "A". 99999999999 does not
    // fit in 32 bits and must not wrap to a valid code. &nbsp; is not one of XML's five predefined
    // entities. The long tag repeats c as its 18th attribute, far from the first c.
    for (const Case& c : std::vector<Case>{
             {"<?xml version=\"1.0\"?>\n<a x=\"1\" y='2'><b/>t &amp; &#65;&#x42;<![CDATA[<c>]]><!-- n --></a>", ""},
             {"\xEF\xBB\xBF<r/>", ""},
             {"<sst count=\"\"yeuniqueCount=\"\"y>", "attributes without space between them"},
             {"<a x></a>", "attribute without value"},
             {"<a x=1/>", "unquoted attribute value"},
             {"<a x=\"1\" x=\"2\"/>", "repeated attribute"},
             {"<a b='' c='' d='' e='' f='' g='' h='' i='' j='' k='' l='' m='' n='' o='' p='' q='' r='' c=''/>",
              "repeated attribute"},
             {"<a>&am</a>", "bad character data"},
             {"<a>&#x10FFFF;&#9;&#x0000000041;</a>", ""},
             {"<a>&#x110000;</a>", "bad character data"},
             {"<a>&#99999999999;</a>", "bad character data"},
             {"<a>&#0;</a>", "bad character data"},
             {"<a>&nbsp;</a>", "bad character data"},
             {"<a x=\"&#xFFFFFFFF;\"/>", "bad attribute value"},
             {"<a><b></a>", "end tag without its start tag"},
             {"<a>", "unclosed element"},
             {"<a/><b/>", "a second root element"},
             {"<!DOCTYPE a [<!ENTITY e \"x\">]><a/>", "a document type or other declaration"},
             {"<1a/>", "bad start tag"},
             {"", "no root element"}}) {
        std::size_t at = 0;
        EXPECT_EQ(detail::XmlProblem(c.xml, at), c.problem) << c.xml;
    }
}

} // namespace

/*
 * Covers the writing side of CsvLoader: rows composed into text from their member list, and
 * SaveCsv, which merges cached rows into the text of their source file. Written text is imported
 * again in several tests to show that rows survive the round trip. SaveCsv works from two inputs,
 * a source file and a cached table, so its merge tests first put the file and then import other
 * text with the save flag set.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"
#include "resources/Csv/CsvLoader.h"
#include "tests/resources/Csv/CsvRows.h"
#include "tests/resources/Csv/CsvTestSupport.h"

namespace {

using namespace Velmo::Csv;
using TableTests::CsvItem;
using TableTests::CsvNamed;
using TableTests::CsvPair;
using IntLoader = CsvLoader<int>;
using StrLoader = CsvLoader<std::string>;

class CsvWriterTest : public TableTests::CsvLoaderFixture {
protected:
    void SetUp() override {
        // Has to run first: it installs new file loaders, and the folder is read back from the
        // loader, so a path set earlier would be lost. With an empty path the tables lie directly
        // in the content folder.
        CsvLoaderFixture::SetUp();
        IntLoader::SetPath("");
        StrLoader::SetPath("");
    }
};

// Fills ID and Name alone; the other members keep their starting values, which then show up in the
// written text, such as Level 9.
template <typename T>
std::shared_ptr<T> Row(int id, std::string name) {
    auto r = std::make_shared<T>();
    r->ID = id;
    r->Name = std::move(name);
    return r;
}

TEST_F(CsvWriterTest, SaveListLogsItsHeaderWithoutTheSavedColumn) {
    Engine::Debug::Capture capture;
    const std::string text = IntLoader::SaveList<CsvPair>({Row<CsvPair>(1, "a"), Row<CsvPair>(2, "b")}, "unused");
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"CsvPairheader \nID,Name\nint,string\n,\n"}));
    EXPECT_EQ(text, "ID,Name\nint,string\n,\n1,a\n2,b\n");
    capture.Clear();
    // An empty list still writes the names, types and description records, and this variant logs
    // no header.
    EXPECT_EQ(IntLoader::SaveListByPath<CsvPair>({}, ""), "ID,Name\nint,string\n,\n");
    EXPECT_TRUE(capture.Messages().empty());
}

TEST_F(CsvWriterTest, FieldsWithoutAConverterForTheirTypeAreLeftOutWithAWarning) {
    Engine::Debug::Capture capture;
    auto row = Row<CsvItem>(3, "x");
    row->Parts = {1, 2, 3};
    row->Active = true;
    row->Weight = 0.1f;
    row->Tags = {"p", "q"};
    const std::string text = IntLoader::SaveListByPath<CsvItem>({row}, "");
    // Mask is an enum and Unwritable a double, and no converter is registered for either type.
    // Both are missing from all header records, so the seven remaining columns need six separators
    // in the description.
    EXPECT_EQ(text, "ID,Name,Weight,Parts,Level,Tags,Active\n"
                    "int,string,float,intArr,ushort,stringArr,bool\n"
                    ",,,,,,\n"
                    "3,x,0.1,1&2&3,9,p&q,1\n");
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 2u);
    EXPECT_TRUE(capture.Contains("[Csv] CsvItem.Mask: no converter writes its type; the column is left out"));
    EXPECT_TRUE(capture.Contains("[Csv] CsvItem.Unwritable: no converter writes its type; the column is left out"));
}

TEST_F(CsvWriterTest, ComposedTablesReadBackAsTheSameRowsQuotedCellsIncluded) {
    std::vector<std::shared_ptr<CsvItem>> rows;
    // The names cover the quoting triggers: the separator, quotes, a line break and a leading
    // quote. The lone space checks that blanks survive. IDs run from 1, so rows[1] has ID 2.
    for (const char* name : {"plain", "a,b", "say \"hi\"", "two\r\nlines", "\"lead", " "})
        rows.push_back(Row<CsvItem>(static_cast<int>(rows.size()) + 1, name));
    // The list is joined first and quoted as one cell, since the comma in x,y&z would otherwise
    // end it.
    rows[1]->Tags = {"x,y", "z"};
    rows[2]->Weight = 1.0f / 3.0f;
    const std::string text = IntLoader::SortAndSave<CsvItem>(
        [&] {
            IntLoader::Table<CsvItem> t;
            // Added in descending ID order, so the table is not already sorted by the key that
            // SortAndSave is given.
            for (auto it = rows.rbegin(); it != rows.rend(); ++it)
                t.TryAdd((*it)->ID, *it);
            return t;
        }(),
        [](const CsvItem& r) { return r.ID; }, "");
    Engine::Debug::Capture capture;
    auto back = IntLoader::Import<CsvItem>(text, false);
    ASSERT_TRUE(back);
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
    ASSERT_EQ(back->Count(), rows.size());
    for (const auto& row : rows) {
        const CsvItem& b = **back->Find(row->ID);
        EXPECT_EQ(b.Name, row->Name);
        EXPECT_EQ(b.Tags, row->Tags);
        EXPECT_EQ(b.Weight, row->Weight);
    }
}

TEST_F(CsvWriterTest, ASingleColumnTableKeepsItsDescriptionAndEmptyRows) {
    // A one-column table's description record and a row with an empty cell would be
    // blank lines, which readers drop: they are written as one quoted empty cell.
    struct OneColumn : ICsvData<std::string> {
        static constexpr auto Members() { return std::make_tuple(Engine::Member("ID", &OneColumn::ID)); }
    };
    auto a = std::make_shared<OneColumn>();
    a->ID = "k";
    // Its ID stays empty, which makes it the row that would turn into a blank line.
    auto b = std::make_shared<OneColumn>();
    const std::string text = StrLoader::SaveListByPath<OneColumn>({a, b}, "");
    EXPECT_EQ(text, "ID\nstring\n\"\"\nk\n\"\"\n");
    // Read as a list because the typed import skips rows with an empty string ID and would lose
    // the second one.
    auto list = StrLoader::ImportAsList("one", text);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
}

TEST_F(CsvWriterTest, SaveCsvWithoutACachedTableChangesNothing) {
    Put("TableTests.CsvItem.csv", "ID,Name\nint,string\n,\n1,a\n");
    // The source file exists, but SaveCsv neither returns its text nor loads it into the cache.
    EXPECT_EQ(IntLoader::SaveCsv<CsvItem>(), std::nullopt);
    EXPECT_EQ(IntLoader::GetCount<CsvItem>(), 0);
}

TEST_F(CsvWriterTest, SaveCsvMergesTheCachedTableIntoItsSource) {
    // Sets up the parts a merge must preserve: a Note column that CsvItem does not have, a short
    // record "x", and a row 7 that the cached table lacks.
    const std::string source = "ID,Name,Note,Active\n"
                               "int,string,string,bool\n"
                               "id,name,note,active\n"
                               "1,old,\"keep, this\",0\n"
                               "x\n"
                               "7,uncached,n,1\n"
                               "2,old2,n2,0\n";
    Put("TableTests.CsvItem.csv", source);
    IntLoader::Import<CsvItem>("ID,Name,Active\nint,string,bool\n,,\n1,one,1\n2,\"t,w\"\"o\",0\n3,three,1\n", true);
    auto text = IntLoader::SaveCsv<CsvItem>();
    ASSERT_TRUE(text);
    // Records that take cached values are rewritten and end in CRLF, while untouched ones keep
    // their LF. Row 1 keeps its quoted note, and row 3, new to the source, is appended with an
    // empty Note.
    EXPECT_EQ(*text, "ID,Name,Note,Active\n"
                     "int,string,string,bool\n"
                     "id,name,note,active\n"
                     "1,one,\"keep, this\",1\r\n"
                     "x\n"
                     "7,uncached,n,1\n"
                     "2,\"t,w\"\"o\",n2,0\r\n"
                     "3,three,,1\r\n");
    // Saved is set on the rows merged into an existing record; the appended row 3 keeps false.
    EXPECT_TRUE(IntLoader::GetCsvData<CsvItem>(1)->Saved);
    EXPECT_TRUE(IntLoader::GetCsvData<CsvItem>(2)->Saved);
    EXPECT_FALSE(IntLoader::GetCsvData<CsvItem>(3)->Saved);
    // The merged text reads back as the cached rows plus the uncached source row.
    // (The record "x" is a row too: its key cell fails, leaving ID 0.)
    auto back = IntLoader::Import<CsvItem>(*text, false);
    // The keys are 1, 0 from the record "x", 7, 2 and 3.
    ASSERT_EQ(back->Count(), 5u);
    EXPECT_EQ((*back->Find(2))->Name, "t,w\"o");
    EXPECT_EQ((*back->Find(7))->Name, "uncached");
}

TEST_F(CsvWriterTest, SaveCsvKeepsASemicolonSourceASemicolonTable) {
    Put("TableTests.CsvNamed.csv", "ID;Value;Count\nstring;string;int\n;;\na;x;1\n");
    // The cached table comes from comma text, where semi;colon needs no quotes. The merge writes
    // with the source's semicolon, so the cell has to be quoted there to stay one cell.
    StrLoader::Import<CsvNamed>("ID,Value,Count\nstring,string,int\n,,\na,semi;colon,5\n", true);
    auto text = StrLoader::SaveCsv<CsvNamed>();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "ID;Value;Count\nstring;string;int\n;;\na;\"semi;colon\";5\r\n");
    auto back = StrLoader::Import<CsvNamed>(*text, false);
    EXPECT_EQ((*back->Find("a"))->Value, "semi;colon");
}

} // namespace

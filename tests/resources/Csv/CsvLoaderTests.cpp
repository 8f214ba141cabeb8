/*
 * Exercises CsvLoader from text to rows: typed imports, the cached table of each row type,
 * appending, the untyped list and dictionary forms, and loading by name from the content folder.
 * Cells reach their fields by column name after a converter chosen by the type record, and a
 * failing cell is logged with its position while its row is kept. Cached tables and the file
 * loader are static state per key type, so the fixture resets both loaders around each test.
 * Captures are opened just before the calls whose log lines matter.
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
using TableTests::Flags;
using IntLoader = CsvLoader<int>;
using StrLoader = CsvLoader<std::string>;

using CsvLoaderTest = TableTests::CsvLoaderFixture;

// Three records come before the data: names, type keys and a description. Row 2 fills its ID
// alone, and key 5 occurs twice, so four data records make three table rows.
const std::string items = "ID,Name,Weight,Parts,Mask,Level,Tags,Active,Saved\n"
                          "int,string,float,intArr,mask,ushort,stringArr,bool,bool\n"
                          ",,,,,,,,\n"
                          "1,one,0.5,1&2,1|4,3,a&b,1,1\n"
                          "2,,,,,,,,\n"
                          "5,five,2,,,,,0,\n"
                          "5,dup,3,,,,,,\n";

TEST_F(CsvLoaderTest, ImportFillsTypedRowsByColumnName) {
    Engine::Debug::Capture capture;
    // The second argument is the save flag; false keeps the result out of the cache, which the
    // last two checks confirm.
    auto table = IntLoader::Import<CsvItem>(items, false);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Count(), 3u);
    const CsvItem& one = **table->Find(1);
    EXPECT_EQ(one.Name, "one");
    EXPECT_EQ(one.Weight, 0.5f);
    EXPECT_EQ(one.Parts, (std::vector<int>{1, 2}));
    // The mask cell 1|4 reads as the integer 5 and is then stored in the enum field.
    EXPECT_EQ(one.Mask, static_cast<Flags>(5));
    EXPECT_EQ(one.Level, 3);
    EXPECT_EQ(one.Tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(one.Active);
    EXPECT_TRUE(one.Saved); // a "Saved" column fills Saved
    // Empty cells leave the constructor's values.
    const CsvItem& two = **table->Find(2);
    EXPECT_EQ(two.Name, "unset");
    EXPECT_EQ(two.Weight, -1.0f);
    EXPECT_EQ(two.Level, 9);
    // The first row of a duplicate key wins in Import.
    EXPECT_EQ((*table->Find(5))->Name, "five");
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
    // Without save nothing is cached.
    EXPECT_EQ(IntLoader::GetCount<CsvItem>(), 0);
    // An uncached type gives an empty table rather than null, so callers can use the result
    // directly.
    EXPECT_EQ(IntLoader::GetAll<CsvItem>()->Count(), 0u);
}

TEST_F(CsvLoaderTest, SaveCachesAndReturnsTheCachedTableForAnEmptyText) {
    auto first = IntLoader::Import<CsvItem>(items, true);
    EXPECT_EQ(IntLoader::GetAll<CsvItem>(), first);
    // With save set, an empty text falls back to the cached table, and the same pointer comes
    // back.
    EXPECT_EQ(IntLoader::Import<CsvItem>("", true), first);
    EXPECT_EQ(IntLoader::Import<CsvItem>(std::nullopt, true), first); // nothing is read
    EXPECT_EQ(IntLoader::GetCsvData<CsvItem>(1), *first->Find(1));    // the cached row itself

    // Without save the cache is neither read nor changed.
    auto other = IntLoader::Import<CsvItem>("ID\nint\n,\n7\n", false);
    EXPECT_EQ(other->Count(), 1u);
    EXPECT_EQ(IntLoader::GetAll<CsvItem>(), first);

    // A saved import replaces the whole table instead of merging into it: keys 1, 2 and 5 are gone
    // and the count is 1.
    auto second = IntLoader::Import<CsvItem>("ID,Name\nint,string\n,\n9,nine\n", true);
    EXPECT_NE(second, first);
    EXPECT_EQ(IntLoader::GetCount<CsvItem>(), 1);
    EXPECT_EQ(IntLoader::GetCsvData<CsvItem>(9)->Name, "nine");
}

TEST_F(CsvLoaderTest, AReloadThatBringsNoTableKeepsTheCachedOne) {
    auto first = IntLoader::Import<CsvItem>(items, true);
    Engine::Debug::Capture capture;
    // Names and types without a description record are not a table, so the result is null and the
    // earlier cache entry survives.
    EXPECT_EQ(IntLoader::Import<CsvItem>("ID,Name\nint,string\n", true), nullptr);
    EXPECT_EQ(IntLoader::GetAll<CsvItem>(), first);
    EXPECT_TRUE(capture.Contains("TableTests.CsvItem: the new text holds no table"));
    // A table whose only data record is blank is an empty table, not none.
    auto empty = IntLoader::Import<CsvItem>("ID,Name\nint,string\n,\n\n", true);
    ASSERT_TRUE(empty);
    // The "," line counts as the description, which is enough for a table even with no rows behind
    // it.
    EXPECT_EQ(empty->Count(), 0u);
}

TEST_F(CsvLoaderTest, CellFailuresAreLoggedWithTheirRecordAndColumnAndTheRowIsKept) {
    Engine::Debug::Capture capture;
    // Each cell but the ID and Extra is wrong in its own way. Extra has a working converter but no
    // matching field in CsvItem, and it is passed over without a log line.
    auto table = IntLoader::Import<CsvItem>("ID,Name,Level,Weight,Parts,Extra,Active\n"
                                            "int,odd,byte,float,intArr,string,bool\n"
                                            ",,,,,,\n"
                                            "3,n,300,abc,1&&2,x,true,surplus\n",
                                            true);
    ASSERT_TRUE(table);
    const CsvItem& row = **table->Find(3);
    EXPECT_EQ(row.Name, "unset");   // "odd" has no converter
    EXPECT_EQ(row.Level, 9);        // "byte" 300 fails (and byte is not the field's type anyway)
    EXPECT_EQ(row.Weight, 0.0f);    // a float that does not parse is 0, not a cell failure
    EXPECT_TRUE(row.Parts.empty()); // 1&&2 fails
    EXPECT_FALSE(row.Active);       // "true" is not an integer
    const auto lines = capture.Messages();
    // Checked before indexing. Six lines for eight cells: ID converts and Extra is silent.
    ASSERT_EQ(lines.size(), 6u);
    // Rows and columns count from zero with the header records included: names are 0, types 1, the
    // description 2, so the first data record is row 3.
    EXPECT_EQ(lines[0], "[Csv] Error Format:  row 3col 1:odd/n no converter for the type key");
    EXPECT_EQ(lines[1], "[Csv] Error Format:  row 3col 2:byte/300Value was either too large or too small for an "
                        "unsigned byte.");
    // This line comes from the float parser itself and so carries no row or column.
    EXPECT_EQ(lines[2], "CsvUtils.ParseGlobalizationFloat: Fail to parse float - abc");
    EXPECT_EQ(lines[3], "[Csv] Error Format:  row 3col 4:intArr/1&&2Input string was not in a correct format.");
    EXPECT_EQ(lines[4], "[Csv] Error Format:  row 3col 6:bool/trueInput string was not in a correct format.");
    // No type key stands before the slash, because column 7 lies beyond the seven named columns 0
    // to 6.
    EXPECT_EQ(lines[5], "[Csv] Error Format:  row 3col 7:/surplus the cell lies beyond the named columns");
}

TEST_F(CsvLoaderTest, AValueOfTheWrongTypeIsACastFailure) {
    Engine::Debug::Capture capture;
    // The "int" converter yields a 32-bit value while Level is 16 bits wide. The value is not
    // narrowed, even though 4 would fit; the field keeps its starting 9 and the row stays in the
    // table.
    auto table = IntLoader::Import<CsvItem>("ID,Level\nint,int\n,\n1,4\n", false);
    EXPECT_EQ((*table->Find(1))->Level, 9);
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"[Csv] Error Format:  row 3col 1:int/4Invalid cast from 'int' to 'ushort'."}));
}

TEST_F(CsvLoaderTest, DuplicateKeysPerOperation) {
    const std::string text = "ID,Name\nint,string\n,\n5,first\n6,x\n5,last\n";
    // Import keeps the first row of a repeated key, whereas Append and ImportAsDic below let the
    // last one win.
    EXPECT_EQ((*IntLoader::Import<CsvItem>(text, false)->Find(5))->Name, "first");

    IntLoader::Append<CsvItem>(text);
    // Merges into the table cached by the call above: key 6 is overwritten and 7 is added.
    IntLoader::Append<CsvItem>("ID,Name\nint,string\n,\n6,again\n7,new\n");
    auto all = IntLoader::GetAll<CsvItem>();
    std::vector<std::pair<int, std::string>> rows;
    for (const auto& [key, row] : *all)
        rows.emplace_back(key, row->Name);
    // The comparison also fixes the iteration order; overwriting 5 and 6 leaves each with a single
    // entry.
    EXPECT_EQ(rows, (std::vector<std::pair<int, std::string>>{{5, "last"}, {6, "again"}, {7, "new"}}));

    auto dic = IntLoader::ImportAsDic("dups", text);
    ASSERT_TRUE(dic);
    EXPECT_EQ(std::get<std::string>(dic->Find(5)->at("Name")), "last");
    EXPECT_EQ(dic->Count(), 2u);
}

TEST_F(CsvLoaderTest, AppendStoresAnEmptyTableEvenWithoutRows) {
    // Empty text leaves the type uncached.
    IntLoader::Append<CsvItem>("");
    // Nothing cached: each GetAll hands out a new empty table.
    EXPECT_NE(IntLoader::GetAll<CsvItem>(), IntLoader::GetAll<CsvItem>());
    // Two records hold no table either, but here an empty one gets cached, so both GetAll calls
    // below return the same pointer.
    IntLoader::Append<CsvItem>("ID\nint\n");
    EXPECT_EQ(IntLoader::GetAll<CsvItem>(), IntLoader::GetAll<CsvItem>());
    EXPECT_EQ(IntLoader::GetCount<CsvItem>(), 0);
}

TEST_F(CsvLoaderTest, ImportAsListConvertsEveryCellAndNamesTheFileInItsErrorLines) {
    Engine::Debug::Capture capture;
    // Empty cells are converted here instead of being left alone as in the typed Import: int gives
    // 0, float 0.0, string an empty string and intArr the default CsvValue.
    auto rows = IntLoader::ImportAsList("Items", "ID,N,F,A,S,ID,X\nint,int,float,intArr,string,int,what\n,\n"
                                                 "1,,,,,2,x\n");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const CsvValueRow& row = (*rows)[0];
    EXPECT_EQ(row.at("ID"), CsvValue(1)); // the repeated name fails, the first stays
    EXPECT_EQ(row.at("N"), CsvValue(0));
    EXPECT_EQ(row.at("F"), CsvValue(0.0f));
    EXPECT_EQ(row.at("A"), CsvValue());
    EXPECT_EQ(row.at("S"), CsvValue(std::string()));
    // A cell without a converter is absent from the row, so at("X") would throw.
    EXPECT_FALSE(row.contains("X"));
    EXPECT_EQ(
        capture.Messages(),
        (std::vector<std::string>{"[Csv] Error Format: fileItems row 3col 5:int/2 An item with the same key has "
                                  "already been added. Key: ID",
                                  "[Csv] Error Format: fileItems row 3col 6:what/x no converter for the type key"}));
    // Without a table the result tests as false, which callers can tell apart from a table with no
    // rows.
    EXPECT_FALSE(IntLoader::ImportAsList("Items", "ID\nint\n"));
    EXPECT_FALSE(IntLoader::ImportAsDic("Items", ""));
}

TEST_F(CsvLoaderTest, ImportAsDicSkipsRowsWithoutAKeyOfTheKeyType) {
    Engine::Debug::Capture capture;
    auto dic = StrLoader::ImportAsDic("Named", "ID,Count\nstring,int\n,\na,1\nb,2\n");
    ASSERT_TRUE(dic);
    EXPECT_EQ(std::get<std::int32_t>(dic->Find("b")->at("Count")), 2);
    // The ID converts to a string, but this loader is keyed by int. The row is skipped with a log
    // line, and the dictionary itself is still returned, empty.
    auto wrong = IntLoader::ImportAsDic("Named", "ID,Count\nstring,int\n,\na,1\n");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->Count(), 0u);
    EXPECT_TRUE(capture.Contains("[Csv] ImportAsDic: fileNamed row 3 has no ID of the key type"));
}

TEST_F(CsvLoaderTest, StringKeysAndRowsWithoutID) {
    Engine::Debug::Capture capture;
    // For string keys an empty ID means the row has none. The record "lost" is dropped for that
    // reason, while k2, which has a key and nothing else, is kept.
    auto table = StrLoader::Import<CsvNamed>("ID,Value,Count\nstring,string,int\n,,\nk1,v,3\n,lost,4\nk2,,\n", true);
    ASSERT_EQ(table->Count(), 2u);
    EXPECT_EQ(StrLoader::GetCsvData<CsvNamed>("k1")->Count, 3);
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"[Csv] Error Format:  row 4col 0:string/ the row has no ID and is skipped"}));
    // Drops the import's line so that the next comparison sees the two lookups alone.
    capture.Clear();
    EXPECT_EQ(StrLoader::GetCsvData<CsvNamed>("nope"), nullptr);
    // No CsvItem table is cached at this point; the miss is reported the same way as a missing key
    // in a cached table.
    EXPECT_EQ(IntLoader::GetCsvData<CsvItem>(4), nullptr);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"Csv TableTests.CsvNamed not ContainsKey nope",
                                                            "Csv TableTests.CsvItem not ContainsKey 4"}));
}

TEST_F(CsvLoaderTest, GetAllListIsStableAndGetAllOfAnUnimportedTypeIsEmpty) {
    EXPECT_TRUE(IntLoader::GetAllList<CsvItem>([](const CsvItem& r) { return r.ID; }).empty());
    // The levels are 2, 1, 2, 1 for IDs 1 to 4. Sorting by level puts 2 and 4 first, and rows of
    // equal level keep their table order, which gives 2, 4, 1, 3.
    IntLoader::Import<CsvItem>("ID,Level\nint,ushort\n,\n1,2\n2,1\n3,2\n4,1\n", true);
    std::vector<int> ids;
    for (const auto& row : IntLoader::GetAllList<CsvItem>([](const CsvItem& r) { return r.Level; }))
        ids.push_back(row->ID);
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 1, 3}));
    IntLoader::Clear();
    EXPECT_EQ(IntLoader::GetCount<CsvItem>(), 0);
}

TEST_F(CsvLoaderTest, TablesLoadByFullTypeNameFromTheContentFolder) {
    Engine::Debug::Capture capture;
    // Before SetPath a load by name is an error line.
    EXPECT_EQ(IntLoader::Import<CsvItem>(std::nullopt, true), nullptr);
    EXPECT_TRUE(capture.Contains("[Csv] No table folder set (SetPath) before loading TableTests.CsvItem"));

    // The file name is the full type name plus ".csv". The leading byte-order mark must not stick
    // to the first column name, or the ID column would not be matched and key 4 would be missing.
    Put("Tables/TableTests.CsvItem.csv", "\xEF\xBB\xBFID,Name\r\nint,string\r\n,\r\n4,four\r\n");
    IntLoader::SetPath("Tables");
    EXPECT_EQ(IntLoader::CsvFileLoader()->CsvPath(), "Tables");
    auto table = IntLoader::Import<CsvItem>(std::nullopt, true);
    ASSERT_TRUE(table);
    EXPECT_EQ(IntLoader::GetCsvData<CsvItem>(4)->Name, "four");

    capture.Clear();
    // The folder is kept per key type: setting it on the int loader left the string loader without
    // one. The load then logs both the unset folder and the missing file.
    EXPECT_FALSE(StrLoader::ImportAsList("Missing", std::nullopt));
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"[Csv] No table folder set (SetPath) before loading Missing",
                                        "[Csv] Table file not found: Missing"}));
    // A trailing slash is accepted too; List.csv below is found through it.
    StrLoader::SetPath("Tables/");
    capture.Clear();
    EXPECT_FALSE(StrLoader::ImportAsList("Missing", std::nullopt));
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"[Csv] Table file not found: Missing"}));
    Put("Tables/List.csv", "ID;Name\nint;string\n;\n1;a\n");
    EXPECT_EQ(StrLoader::ImportAsList("List", std::nullopt)->at(0).at("Name"), CsvValue(std::string("a")));
}

} // namespace

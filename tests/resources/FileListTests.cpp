/*
 * Pins down the text of the plain and the combined file lists and what reading them gives back.
 * Rows are saved into the fixture's temporary directory, the file is compared byte for byte with
 * the expected text, and the rows are loaded again and compared with the originals. Row equality
 * leaves some columns out, so the tests check those one by one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Files.h"
#include "platform/engine/Workers.h"
#include "resources/CsvFileListUtil.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Velmo::AssetBuilder::CsvFileListInfo;
using Velmo::AssetBuilder::CsvFileListUtil;

// Adds a file reader and a row builder to the engine fixture, which provides the temporary
// directory and Frames.
class FileLists : public EngineTest::EngineTest {
protected:
    // Binary mode keeps the byte order mark and the line ends as they are in the file.
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static CsvFileListUtil::Row Row(std::string id, std::string bundle, float size, int key, std::uint32_t crc,
                                    int location) {
        return std::make_shared<CsvFileListInfo>(std::move(id), std::move(bundle), "0123456789abcdef0123456789abcdef",
                                                 size, key, crc, location);
    }
};

TEST_F(FileLists, WrittenTextHasTheFixedHeadersAndFormatsAndReadsBackTheSameRows) {
    // The IDs are not in sorted order, so a writer that sorts would be noticed. The values include
    // a negative key type and 4294967295, the largest 32-bit unsigned number, which has to be
    // written without a sign.
    const std::vector<CsvFileListUtil::Row> rows = {Row("ui", "ui_1a2b", 1.5f, -1, 7, 3),
                                                    Row("Manifest", "Manifest_ff", 0.0f, 15, 4294967295u, 0),
                                                    Row("sfx", "sfx_9", 12.5f, 0, 0, 2)};
    const auto file = temp.path() / "FileList.csv";
    CsvFileListUtil::Save(rows, file);
    const std::string text = Read(file);
    // A UTF-8 byte order mark, the column names, the types, a row of empty cells (six commas for
    // seven columns) and then the rows, with a bare line feed after each. Size has three decimals,
    // so 1.5 becomes 1.500.
    EXPECT_EQ(text, "\xEF\xBB\xBFID,BundleName,MD5,Size,EncryptKeyType,CRC32,Location\n"
                    "string,string,string,float,int,uint,int\n"
                    ",,,,,,\n"
                    "ui,ui_1a2b,0123456789abcdef0123456789abcdef,1.500,-1,7,3\n"
                    "Manifest,Manifest_ff,0123456789abcdef0123456789abcdef,0.000,15,4294967295,0\n"
                    "sfx,sfx_9,0123456789abcdef0123456789abcdef,12.500,0,0,2\n");

    const auto map = CsvFileListUtil::LoadDicAtPath(file);
    ASSERT_TRUE(map);
    EXPECT_EQ(CsvFileListUtil::GetAllID(*map), (std::vector<std::string>{"ui", "Manifest", "sfx"}));
    for (const auto& r : rows) {
        const auto* got = map->Find(r->ID);
        ASSERT_TRUE(got && *got) << r->ID;
        // Equality does not look at MD5, Size or Location, so they are compared separately below.
        // The sizes used fit in three decimals and come back exactly.
        EXPECT_EQ(**got, *r);
        EXPECT_EQ((*got)->MD5, r->MD5);
        EXPECT_EQ((*got)->Size, r->Size);
        EXPECT_EQ((*got)->Location, r->Location);
        // Saved is not a column of the file, so a row that was read has it false.
        EXPECT_FALSE((*got)->Saved);
    }
    // The map writer keeps the map's order: the same text again.
    CsvFileListUtil::Save(*map, file);
    EXPECT_EQ(Read(file), text);
    // The workers are waited for first and one frame is run after that, before the task is asked
    // whether it has completed.
    auto saved = CsvFileListUtil::SaveAsync(*map, temp.path() / "Async.csv");
    Engine::Workers::WaitIdle();
    Frames(1);
    EXPECT_TRUE(saved.IsCompletedSuccessfully());
    EXPECT_EQ(Read(temp.path() / "Async.csv"), text);
}

TEST_F(FileLists, ReadingKeepsTheFirstOfAnIdTakesColumnsByNameAndDefaultsEmptyCells) {
    // The columns are in another order, Extra is unknown, and MD5 and Size are missing. Of the
    // data lines, the blank one is skipped and the second "a" is dropped, which leaves the rows
    // "a" and "b".
    const std::string text = "Location,CRC32,ID,Extra,BundleName,EncryptKeyType\n"
                             "int,uint,string,string,string,int\n"
                             ",,,,,\n"
                             "3,9,a,x,a_1,-1\n"
                             "\n"
                             ",5,b,,b_1,2\n"
                             "1,1,a,,a_2,0\n";
    const auto rows = CsvFileListUtil::LoadByContent(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->BundleName, "a_1");
    EXPECT_EQ(rows[0]->Location, 3);
    EXPECT_EQ(rows[0]->CRC32, 9u);
    EXPECT_EQ(rows[1]->Location, 0) << "an empty cell reads as 0";
    EXPECT_EQ(rows[1]->EncryptKeyType, 2);
    // Two lines lack the third lead row, and the result is an empty list instead of an error.
    EXPECT_TRUE(CsvFileListUtil::LoadByContent("ID,BundleName\nstring,string\n").empty()) << "no table";
    // The two loaders treat a missing file differently: the dictionary one returns none, the list
    // one throws.
    EXPECT_FALSE(CsvFileListUtil::LoadDicAtPath(temp.path() / "missing.csv"));
    EXPECT_THROW(CsvFileListUtil::LoadAtPath(temp.path() / "missing.csv"), Engine::FileError);
}

TEST_F(FileLists, RowsAreEqualByIdNameKeySlotAndChecksumOnly) {
    const auto a = Row("ui", "ui_1", 1.0f, 3, 7, 0);
    // A copy, so the two rows differ just in what is changed below. Equal rows also have to give
    // equal hash codes, or hashed containers would keep both.
    auto b = *a;
    b.MD5 = "other";
    b.Size = 99.0f;
    b.Location = 2;
    EXPECT_EQ(*a, b);
    EXPECT_EQ(a->GetHashCode(), b.GetHashCode());
    // Changing the checksum alone is enough to make the rows differ.
    b.CRC32 = 8;
    EXPECT_FALSE(*a == b);
}

} // namespace

namespace {

using Velmo::AssetBuilder::CsvCombinedFileListInfo;

TEST_F(FileLists, CombinedListsWriteReadBackAndGiveTheirPacksRows) {
    const auto ui = Row("ui", "ui_1a2b", 1.5f, -1, 7, 3);
    // Set here to show below that a combined row does not take the flag over.
    ui->Saved = true;
    // A combined row has a number as its ID, then the pack, then the values of a plain row, whose
    // ID becomes Name. The third row repeats ID 0.
    const std::vector<CsvFileListUtil::CombinedRow> rows = {
        std::make_shared<CsvCombinedFileListInfo>(0, 2, *ui),
        std::make_shared<CsvCombinedFileListInfo>(1, 3, *Row("PackManifest3", "PackManifest3_aa", 0.25f, 4, 9, 0)),
        std::make_shared<CsvCombinedFileListInfo>(0, 9, *Row("dup", "dup", 1.0f, 0, 0, 0))};
    EXPECT_EQ(rows[0]->Name, "ui");
    EXPECT_FALSE(rows[0]->Saved);
    const auto file = temp.path() / "Combined.csv";
    CsvFileListUtil::SaveCombined(rows, file);
    // The writer keeps both rows with ID 0; dropping the later one is left to reading.
    EXPECT_EQ(Read(file), "\xEF\xBB\xBFID,PackID,Name,BundleName,MD5,Size,EncryptKeyType,CRC32,Location\n"
                          "int,int,string,string,string,float,int,uint,int\n"
                          ",,,,,,,,\n"
                          "0,2,ui,ui_1a2b,0123456789abcdef0123456789abcdef,1.500,-1,7,3\n"
                          "1,3,PackManifest3,PackManifest3_aa,0123456789abcdef0123456789abcdef,0.250,4,9,0\n"
                          "0,9,dup,dup,0123456789abcdef0123456789abcdef,1.000,0,0,0\n");

    // The first row of an ID wins; rows read back equal, with every value.
    const auto map = CsvFileListUtil::LoadCombinedDicAtPath(file);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->Count(), 2u);
    EXPECT_EQ(**map->Find(0), *rows[0]);
    EXPECT_EQ(**map->Find(1), *rows[1]);
    EXPECT_EQ((*map->Find(1))->Size, 0.25f);
    // The list loader drops the repeated ID too: three rows in the file, two in the list.
    EXPECT_EQ(CsvFileListUtil::LoadCombinedAtPath(file).size(), 2u);
    // A missing file gives none, whereas text that holds no table gives an empty dictionary.
    EXPECT_FALSE(CsvFileListUtil::LoadCombinedDicAtPath(temp.path() / "missing.csv"));
    EXPECT_EQ(CsvFileListUtil::LoadCombinedDicByContent("no table").Count(), 0u);

    // ToInfo: the pack's own row, keyed by Name, every written value kept.
    const auto info = (*map->Find(0))->ToInfo();
    // Name has gone back into ID, so the row equals the plain one it was made from, even after the
    // trip through the file.
    EXPECT_EQ(*info, *ui);
    EXPECT_EQ(info->MD5, ui->MD5);
    EXPECT_EQ(info->Size, 1.5f);
    EXPECT_EQ(info->Location, 3);

    // Equality: ID, PackID, Name, BundleName, key slot and checksum; not MD5, Size or Location.
    CsvCombinedFileListInfo other = *rows[0];
    other.MD5 = "x";
    other.Size = 99.0f;
    other.Location = 1;
    EXPECT_EQ(other, *rows[0]);
    EXPECT_EQ(other.GetHashCode(), rows[0]->GetHashCode());
    // After three changes that equality ignores, the pack number alone makes the rows differ.
    other.PackID = 5;
    EXPECT_NE(other, *rows[0]);
}

} // namespace

// The table file sources reading packed text assets through the containers' manager.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/TextAssetObject.h"
#include "resources/CsvAtlas.h"
#include "resources/CsvScriptable/CsvScriptableLoader.h"
#include "resources/DefaultCsvFileLoader.h"
#include "resources/DefaultCsvScriptableLoader.h"
#include "resources/Excel/ExcelLoader.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/loader/AssetResourcesLoaderBridge.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"
#include "tests/apps/PackFixture.h"
#include "tests/resources/CsvScriptable/AssetBuilder.h"
#include "tests/resources/Excel/WorkbookWriter.h"

namespace {

using Velmo::Resources::CsvAtlas;

// The first three lines are headings: column names, column types and an empty one. Of the five
// lines, two are therefore data, with IDs 3 and 4.
const char* kAtlasCsv = "ID,Path\nint,string\n,\n3,Assets/ui/a.png\n4,Assets/ui/b.png\n";

class TableSourcesOverContainers : public PackTest::PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        Put("External/Csv/atlas.csv", kAtlasCsv);
        // Built from the same text as atlas.csv, so the plain table and the table asset hold the
        // same rows.
        Put("External/Csv/CsvAtlas_SA.json", TableTests::BuildAsset(kAtlasCsv)->SaveToJson());
        // Packs without complaint, because a TextAsset is stored as it is; it fails later, when a
        // loader parses it.
        Put("External/Csv/broken_SA.json", "{not json");
        using TableTests::SheetCell;
        using S = std::string;
        // Like the CSV, the sheet has three heading rows before its data, which leaves one row.
        // The ID cell is a number and the others are strings.
        Put("External/Excel/items.xlsx",
            TableTests::WriteWorkbook(
                {{"Items",
                  {{S("ID"), S("Name")}, {S("int"), S("string")}, {S("id"), S("name")}, {SheetCell(7.0), S("cue")}}}}));
        VoruPack::ContainerSpec tables;
        tables.name = "tables";
        for (const char* s : {"External/Csv/atlas.csv", "External/Csv/CsvAtlas_SA.json", "External/Csv/broken_SA.json",
                              "External/Excel/items.xlsx"})
            tables.assets.push_back({s, "TextAsset", {}});
        VoruPack::PackDescription d;
        d.containers = {tables};
        Pack(d);
        ResourceLoaderManager::Use(bridge, std::make_shared<Velmo::Resources::AssetResourcesLoaderBridge>());
        ResourceLoaderManager::AssetLoader().Init(nullptr);
        // The table loaders keep what they loaded in static state. Clearing it here and in
        // TearDown stops one test from being served another's rows.
        Velmo::CsvScriptable::CsvScriptableLoader::Clear();
        Velmo::Excel::ExcelLoader<int>::Clear();
    }
    void TearDown() override {
        // Drops the source that a test may have installed, which would otherwise stay in use for
        // later tests.
        Velmo::CsvScriptable::CsvScriptableLoader::SetCsvFileLoader(nullptr);
        Velmo::CsvScriptable::CsvScriptableLoader::Clear();
        Velmo::Excel::ExcelLoader<int>::Clear();
        PackFixture::TearDown();
        ResourceLoaderManager::Reset();
    }
    std::shared_ptr<Velmo::Resources::AssetsBundleLoaderBridge> bridge =
        std::make_shared<Velmo::Resources::AssetsBundleLoaderBridge>();
};

TEST_F(TableSourcesOverContainers, ACsvTableLoadsUncachedFromItsContainer) {
    // The flag false selects the containers' manager, and true the built-in resources. File names
    // passed later are taken relative to this folder.
    Velmo::Resources::DefaultCsvFileLoader source("Assets/External/Csv", false);
    const auto text = source.LoadCsvFile("atlas.csv");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, kAtlasCsv) << "the bytes as packed";
    // The load above left nothing in the manager's map, so a later request would read the
    // container again.
    EXPECT_TRUE(ResourceLoaderManager::AssetLoader().AssetsMap().empty()) << "cache off";
    auto table = Velmo::Csv::CsvLoader<int>::Import<CsvAtlas>(text->text, false);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Count(), 2u);
    // A file that is not there gives an empty result and does not throw.
    EXPECT_FALSE(source.LoadCsvFile("missing.csv"));

    // The same path through the built-in resources finds nothing there.
    source.SetLoaderParams("Assets/External/Csv", true);
    // The same source object is switched over, so the failed load below is due to the flag alone:
    // folder and file name are unchanged.
    EXPECT_TRUE(source.UseResourcesLoader());
    EXPECT_FALSE(source.LoadCsvFile("atlas.csv"));
}

TEST_F(TableSourcesOverContainers, ATableAssetIsFoundByItsRowTypeName) {
    using Velmo::CsvScriptable::CsvScriptableLoader;
    // Here the folder ends in a slash and in the CSV test it does not; both forms work.
    auto source = std::make_shared<Velmo::Resources::DefaultCsvScriptableLoader>("Assets/External/Csv/", false);
    CsvScriptableLoader::SetCsvFileLoader(source);
    // No file name is given: the row type CsvAtlas leads to CsvAtlas_SA, packed as
    // CsvAtlas_SA.json. The argument is the row's ID, not its position.
    auto row = CsvScriptableLoader::GetData<CsvAtlas>(4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Path, "Assets/ui/b.png");
    // Dereferenced without a check because the ASSERT above has already shown that the table
    // loaded.
    EXPECT_EQ(CsvScriptableLoader::GetData<CsvAtlas>(3)->Path, "Assets/ui/a.png");

    Engine::Debug::Capture log;
    // Called on the source directly, as no row type has this name. Text that does not parse gives
    // null plus a log line, in which the path appears without its extension.
    EXPECT_EQ(source->LoadCsvFile("broken_SA"), nullptr);
    EXPECT_TRUE(log.Contains("[CsvScriptable] The table asset Assets/External/Csv/broken_SA is refused"));
    EXPECT_EQ(source->LoadCsvFile("missing_SA"), nullptr);
}

TEST_F(TableSourcesOverContainers, WorkbooksComeFromTheContainersByDefault) {
    // No file source is installed here, unlike in the table asset test, so this goes through the
    // loader's default one.
    auto rows = Velmo::Excel::ExcelLoader<int>::ImportAsList("Assets/External/Excel/items.xlsx", "Items", std::nullopt);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    // Cells are keyed by the first heading row. std::get throws if the cell holds another type, so
    // this also checks that Name was read as a string.
    EXPECT_EQ(std::get<std::string>(rows->front().at("Name")), "cue");

    Engine::Debug::Capture log;
    EXPECT_FALSE(
        Velmo::Excel::ExcelLoader<int>::ImportAsList("Assets/External/Excel/none.xlsx", "Items", std::nullopt));
    // A missing workbook gives no rows, and the log names the path that was asked for.
    EXPECT_TRUE(log.Contains("找不到excel文件 Assets/External/Excel/none.xlsx"));
}

} // namespace

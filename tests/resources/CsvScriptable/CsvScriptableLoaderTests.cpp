/*
 * Runs the static table loader against a temporary content folder, with assets built from CSV text
 * and saved as JSON. The loader's state is shared by the whole process, so the fixture clears it,
 * installs a file loader that records the names asked for and points the content path at the
 * folder before each test, then undoes this afterwards. The tests follow a table from its file or
 * text to its rows, and check what is logged or thrown when none can be had and which asset stays
 * held.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"
#include "resources/Csv/KeyNotFoundError.h"
#include "resources/CsvScriptable/CsvScriptableLoader.h"
#include "resources/CsvScriptable/DefaultCsvScriptableResourcesLoader.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/resources/Csv/CsvRows.h"
#include "tests/resources/Csv/CsvTestSupport.h"
#include "tests/resources/CsvScriptable/AssetBuilder.h"

namespace {

using namespace Velmo::CsvScriptable;
using TableTests::CsvItem;
using Loader = CsvScriptableLoader;

// Counts the loads by name it answers from the content folder.
class CountingLoader : public DefaultCsvScriptableResourcesLoader {
public:
    // Records the name before the base class loads, so a load that fails is counted too.
    std::shared_ptr<CsvScriptableObject> LoadCsvFile(const std::string& file) override {
        files.push_back(file);
        return DefaultCsvScriptableResourcesLoader::LoadCsvFile(file);
    }
    std::vector<std::string> files;
};

class CsvScriptableLoaderTest : public ::testing::Test {
protected:
    // Clearing first keeps a table held by an earlier test from answering in place of the folder.
    void SetUp() override {
        Loader::Clear();
        counting = std::make_shared<CountingLoader>();
        Loader::SetCsvFileLoader(counting);
        Engine::AppPaths::SetContentPath(temp.path());
    }
    void TearDown() override {
        Loader::Clear();
        Loader::SetCsvFileLoader(std::make_shared<DefaultCsvScriptableResourcesLoader>());
        Engine::AppPaths::Reset();
    }
    void Put(const std::string& rel, const std::string& text) { TableTests::PutFile(temp.path(), rel, text); }
    EngineTest::TempDir temp;
    std::shared_ptr<CountingLoader> counting;
};

// Names, type keys and a line of empty cells come before the data. IDs 1 and 3 leave a gap at 2
// for the lookup that must miss.
const std::string csv = "ID,Name,Level\nint,string,ushort\n,,\n1,one,3\n3,three,4\n";

TEST_F(CsvScriptableLoaderTest, GetDataLoadsTheAssetByNameOnceFromTheFolderSet) {
    Put("Tables/CsvItem_SA.json", TableTests::BuildAsset(csv)->SaveToJson());
    Loader::SetPath("Tables");
    auto three = Loader::GetData<CsvItem>(3);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->Name, "three");
    EXPECT_EQ(three->Level, 4);
    EXPECT_EQ(Loader::GetData<CsvItem>(3), three); // the held asset and its cached row
    EXPECT_EQ(Loader::GetData<CsvItem>(2), nullptr);
    // One recorded name after three GetData calls: neither the repeat nor the miss on ID 2 went
    // back to the file.
    EXPECT_EQ(counting->files, (std::vector<std::string>{"CsvItem_SA"}));
    EXPECT_EQ(Loader::GetAll<CsvItem>()->Count(), 2u);
    EXPECT_EQ(Loader::GetAllList<CsvItem>()->size(), 2u);
}

TEST_F(CsvScriptableLoaderTest, GetDataWithoutAnAssetIsNoneWithAnErrorNamingIt) {
    Engine::Debug::Capture capture;
    EXPECT_EQ(Loader::GetData<CsvItem>(1), nullptr);
    EXPECT_TRUE(capture.Contains("[CsvScriptable] No table asset folder set (SetPath) before loading CsvItem_SA"));
    EXPECT_TRUE(capture.Contains("[CsvScriptable] GetData: no table asset CsvItem_SA for TableTests.CsvItem"));
    EXPECT_THROW(Loader::GetAll<CsvItem>(), Velmo::Csv::KeyNotFoundError);
    Loader::SetPath("");
    Put("CsvItem_SA.json", "{\"intas\":[{\"name\":\"ID\",\"l\":[9],\"d\":[]}]}");
    capture.Clear();
    EXPECT_EQ(Loader::GetData<CsvItem>(1), nullptr);
    EXPECT_TRUE(capture.Contains("[CsvScriptable] The table asset CsvItem_SA is refused: intas[0] \"ID\": l: the "
                                 "lengths add up to 9 elements but d holds 0"));
}

TEST_F(CsvScriptableLoaderTest, LoadWithTextReplacesTheHeldAssetButABadTextKeepsIt) {
    const std::string first = TableTests::BuildAsset(csv)->SaveToJson();
    auto a = Loader::Load<CsvItem>(first, true);
    // Empty text and nullopt both hand back the held asset; only text that parses builds a new
    // one.
    EXPECT_EQ(Loader::Load<CsvItem>("", true), a);
    auto b = Loader::Load<CsvItem>(first, true);
    EXPECT_NE(b, a);
    EXPECT_EQ(Loader::Load<CsvItem>(std::nullopt, true), b);
    Engine::Debug::Capture capture;
    // The failed call itself returns null, yet b is still held for the next call.
    EXPECT_EQ(Loader::Load<CsvItem>("{not json", true), nullptr);
    EXPECT_EQ(Loader::Load<CsvItem>(std::nullopt, true), b);
    EXPECT_TRUE(capture.Contains("[CsvScriptable] The table asset text of CsvItem is refused:"));
    // Without save nothing is held.
    Loader::Clear();
    EXPECT_TRUE(Loader::Import<CsvItem>(first, false));
    EXPECT_EQ(Loader::ImportAsList<CsvItem>(first, false)->size(), 2u);
    EXPECT_THROW(Loader::GetAll<CsvItem>(), Velmo::Csv::KeyNotFoundError);
    // Saving an asset object holds that very asset, so GetAll matches the dictionary made by a.
    EXPECT_EQ(Loader::ImportObj<CsvItem>(a, true)->Count(), 2u);
    EXPECT_EQ(Loader::GetAll<CsvItem>(), a->ToCsvDataDic<CsvItem>());
}

} // namespace

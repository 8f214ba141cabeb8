// The table file sources and the typed text-asset load over the built-in resources:
// real files under the content folder, read back through the managers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TextAssetObject.h"
#include "resources/CsvAtlas.h"
#include "resources/CsvScriptable/CsvScriptableLoader.h"
#include "resources/DefaultCsvFileLoader.h"
#include "resources/DefaultCsvScriptableLoader.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/loader/AssetResourcesLoaderBridge.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/resources/CsvScriptable/AssetBuilder.h"
#include "tests/resources/managers/RecordingBridge.h"

namespace {

using Velmo::Resources::CsvAtlas;
using Velmo::Resources::ResourceLoader;

// A table in four lines: column names, column types, a line with both fields empty, and one data
// row. The tests look that row up by its ID, 5.
const char* kAtlasCsv = "ID,Path\nint,string\n,\n5,Assets/ui/icons.png\n";

// Sets a recording bridge on the container side and the real bridge on the built-in side, so
// tables and texts are read from files that a test writes with Put. The order in a test is to
// write the file, choose the source or the switch, then load. The switches, both table loaders and
// the managers are shared by the whole process, so they are put back on both sides of each test.
class TableSources : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResourceLoaderManager::Use(containers, std::make_shared<Velmo::Resources::AssetResourcesLoaderBridge>());
        ResourceLoader::ResetSwitches();
        Velmo::Csv::CsvLoader<int>::Clear();
        Velmo::CsvScriptable::CsvScriptableLoader::Clear();
    }
    void TearDown() override {
        // Puts the default source back before clearing, so that a later test does not read through
        // this test's source and folder.
        Velmo::Csv::CsvLoader<int>::SetCsvFileLoader(std::make_shared<Velmo::Csv::DefaultCsvResourcesLoader>());
        Velmo::Csv::CsvLoader<int>::Clear();
        Velmo::CsvScriptable::CsvScriptableLoader::SetCsvFileLoader(nullptr);
        Velmo::CsvScriptable::CsvScriptableLoader::Clear();
        ResourceLoader::ResetSwitches();
        EngineTest::TearDown();
        ResourceLoaderManager::Reset();
    }
    void Put(const std::string& rel, const std::string& text) {
        ::EngineTest::PutFile(Engine::AppPaths::ContentPath(), rel, text);
    }
    std::shared_ptr<ResourcesTest::RecordingBridge> containers = std::make_shared<ResourcesTest::RecordingBridge>();
};

TEST_F(TableSources, TheTypedLoaderGivesTextAssetsAsSharedEngineObjects) {
    // The explicit length of 4 keeps the whole text: a, a zero byte, b and 0xff. Built from the
    // literal alone, the string would end at the zero byte after one character. 0xff is not valid
    // UTF-8, so any text conversion on the way would show.
    Put("Data/notes.txt", std::string("a\0b\xff", 4));
    ResourceLoader::TextAssetUseResourcesLoader = true;
    // The path has no extension although the file is notes.txt.
    Engine::TextAssetObject* notes = ResourceLoader::LoadTextAsset("Assets/Resources/Data/notes", true);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->name, "notes");
    EXPECT_EQ(notes->text, std::string("a\0b\xff", 4)) << "bytes unchanged";
    EXPECT_EQ(ResourceLoader::LoadTextAsset("Assets/Resources/Data/notes", false), notes) << "one object per path";
    EXPECT_EQ(ResourceLoader::LoadTextAsset("Assets/Resources/Data/missing", false), nullptr);

    // The short path "Data/notes" and the long one with "Assets/Resources/" lead to the same
    // object, and the asynchronous load shares it with the synchronous one.
    Engine::Task<Engine::TextAssetObject*> async = ResourceLoader::LoadTextAssetAsync("Data/notes", false);
    for (int i = 0; i < 20 && !async.IsCompleted(); ++i)
        Engine::Runtime::RunFrame(0.02f);
    ASSERT_TRUE(async.IsCompleted());
    EXPECT_EQ(async.Result(), notes);

    // The ref observes the object and turns false when it is released. The raw pointer notes must
    // not be used after the release.
    Engine::Ref<Engine::TextAssetObject> ref = notes;
    Engine::Asset::Release(notes);
    EXPECT_FALSE(ref);
    Engine::TextAssetObject* again = ResourceLoader::LoadTextAsset("Data/notes", false);
    ASSERT_NE(again, nullptr) << "a released text loads again";
    EXPECT_EQ(again->text.size(), 4u);

    // The file is still there, but with the switch off the load goes to the recording bridge, in
    // which nothing was stored.
    ResourceLoader::TextAssetUseResourcesLoader = false;
    EXPECT_EQ(ResourceLoader::LoadTextAsset("Data/notes", false), nullptr) << "the container side has none";
}

TEST_F(TableSources, CsvTablesLoadByTheirTypeNameFromTheBuiltInResources) {
    // The file is named after the full type name with its dots, which is the name Import asks the
    // source for.
    Put("Tables/Velmo.Resources.CsvAtlas.csv", kAtlasCsv);
    auto source = std::make_shared<Velmo::Resources::DefaultCsvFileLoader>("Assets/Resources/Tables/", true);
    Velmo::Csv::CsvLoader<int>::SetCsvFileLoader(source);
    auto table = Velmo::Csv::CsvLoader<int>::Import<CsvAtlas>(std::nullopt, true);
    ASSERT_TRUE(table);
    EXPECT_EQ(Velmo::Csv::CsvLoader<int>::GetCsvData<CsvAtlas>(5)->Path, "Assets/ui/icons.png");
    EXPECT_TRUE(ResourceLoaderManager::ResourceLoader().AssetsMap().empty()) << "cache off";

    // SetPath reaches the source's folder; a folder without the file gives none.
    Velmo::Csv::CsvLoader<int>::SetPath("Assets/Resources/Other");
    // The folder is kept as given, without a slash added at its end.
    EXPECT_EQ(source->CsvPath(), std::optional<std::string>("Assets/Resources/Other"));
    // The file lies in Tables and not in Other, so the same name that loaded above now gives none.
    EXPECT_FALSE(source->LoadCsvFile("Velmo.Resources.CsvAtlas"));
    EXPECT_EQ(Velmo::Resources::DefaultCsvFileLoader("x", false).CsvPath(), std::optional<std::string>("x"));
}

TEST_F(TableSources, TableAssetsReadTheirJsonFormAndRefuseABadOne) {
    // Table assets go by another name than the csv files: the short type name with "_SA" after it.
    // GetData loads the asset on demand, with no import call before it.
    Put("Tables/CsvAtlas_SA.json", TableTests::BuildAsset(kAtlasCsv)->SaveToJson());
    // An array that is cut off before its closing bracket, so it does not parse as JSON.
    Put("Tables/Bad_SA.json", "[1,2");
    using Velmo::CsvScriptable::CsvScriptableLoader;
    auto source = std::make_shared<Velmo::Resources::DefaultCsvScriptableLoader>("Assets/Resources/Tables", true);
    CsvScriptableLoader::SetCsvFileLoader(source);
    auto row = CsvScriptableLoader::GetData<CsvAtlas>(5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Path, "Assets/ui/icons.png");

    Engine::Debug::Capture log;
    EXPECT_EQ(source->LoadCsvFile("Bad_SA"), nullptr);
    // The folder was given without a slash at its end, and the source joins it to the name with
    // one.
    EXPECT_TRUE(log.Contains("[CsvScriptable] The table asset Assets/Resources/Tables/Bad_SA is refused"));
    // A missing file gives null just as a refused one does, so the result alone does not tell the
    // two apart.
    EXPECT_EQ(source->LoadCsvFile("None_SA"), nullptr);
}

} // namespace

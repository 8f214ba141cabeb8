/*
 * Loads built-in assets from a content folder inside the test's temporary directory. Text assets
 * and engine objects are both looked up by a relative path without extension, but follow different
 * matching rules. The tests also cover refused paths, sharing of one loaded object per file,
 * releasing it, and asynchronous loads that finish as frames run.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Tasks.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Workers.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/engine/PngFixture.h"

namespace {

class BuiltInResources : public EngineTest::EngineTest {
protected:
    void Put(const std::string& rel, const std::string& text) {
        ::EngineTest::PutFile(temp.path() / "content", rel, text);
    }
    void PutPng(const std::string& rel, int w, int h) {
        const auto png = ::EngineTest::PngBytes(w, h);
        // The iterator pair keeps zero bytes inside the PNG, which a C-string conversion would cut
        // at.
        Put(rel, std::string(png.begin(), png.end()));
    }
};

TEST_F(BuiltInResources, LoadsTextAssetsByPathWithoutExtension) {
    Put("Internal/ResLanguage.csv", "key,en\nok,OK\n");
    Put("AIParamConfig.txt", "text");
    // Both files match the bare name, and the .txt wins. The .json is still reachable by writing
    // its extension out.
    Put("AIParamConfig.json", "json loses to txt");
    auto lang = Engine::Resources::LoadText("Internal/ResLanguage");
    ASSERT_TRUE(lang);
    EXPECT_EQ(lang->name, "ResLanguage");
    EXPECT_EQ(lang->text, "key,en\nok,OK\n");
    EXPECT_EQ(Engine::Resources::LoadText("AIParamConfig")->text, "text");
    EXPECT_EQ(Engine::Resources::LoadText("AIParamConfig.json")->text, "json loses to txt");
    EXPECT_FALSE(Engine::Resources::LoadText("Internal/Missing"));
}

TEST_F(BuiltInResources, PathsLeavingTheContentFolderAreRefused) {
    Put("../outside.txt", "secret");
    Engine::Debug::Capture capture;
    // A parent step at the start, one hidden in the middle, an absolute path, an empty path and a
    // backslash. The count of 5 shows one warning for each, which separates a refusal from a file
    // that is merely missing.
    for (const char* bad : {"../outside", "Internal/../../outside", "/etc/passwd", "", "a\\b"})
        EXPECT_FALSE(Engine::Resources::LoadText(bad)) << bad;
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 5u);
}

TEST_F(BuiltInResources, ObjectsAreFoundByTheirPathWithoutTheLastExtensionExactly) {
    PutPng("ui/bg.png", 4, 2);
    // Only the last extension is dropped, so this file's path is "ui/bg.png" and the one above is
    // "ui/bg". The differing sizes, 4 and 1 wide, show which was found.
    PutPng("ui/bg.png.png", 1, 1);
    Put("Csv/Velmo.Resources.CsvHotfix.csv", "not an object");
    Put("ui/broken.png", "no image");

    auto* bg = Engine::Resources::Load<Engine::Texture2D>("ui/bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->width(), 4);
    EXPECT_EQ(bg->name, "bg");
    EXPECT_EQ(Engine::Resources::Load("ui/bg"), bg) << "one shared load per file";
    EXPECT_EQ(Engine::Resources::Load<Engine::Texture2D>("ui/bg.png")->width(), 1) << "finds bg.png.png only";
    // Matching is case-sensitive, and a folder such as "ui" is not an asset.
    EXPECT_EQ(Engine::Resources::Load("UI/bg"), nullptr);
    EXPECT_EQ(Engine::Resources::Load("ui/missing"), nullptr);
    EXPECT_EQ(Engine::Resources::Load("ui"), nullptr);
    EXPECT_EQ(Engine::Resources::Load("Csv/Velmo.Resources.CsvHotfix"), nullptr) << "text is no engine object";
    EXPECT_EQ(Engine::Resources::LoadAll("ui/bg"), (std::vector<Engine::Asset*>{bg}));
    EXPECT_TRUE(Engine::Resources::LoadAll("ui/missing").empty());
    {
        Engine::Debug::Capture capture;
        // An undecodable image gives null plus a warning, whereas the missing paths above are
        // simply null.
        EXPECT_EQ(Engine::Resources::Load("ui/broken"), nullptr);
        EXPECT_EQ(capture.Count(Engine::LogType::Warning), 1u);
        EXPECT_EQ(Engine::Resources::Load("../ui/bg"), nullptr);
        EXPECT_EQ(capture.Count(Engine::LogType::Warning), 2u);
    }
    Engine::Ref<Engine::Texture2D> ref = bg;
    Engine::Resources::UnloadAsset(bg);
    // The Ref notices the release and tests false. The raw bg pointer gives no such sign, so it
    // must not be used from here on.
    EXPECT_FALSE(ref);
    EXPECT_NE(Engine::Resources::Load("ui/bg"), nullptr) << "a released asset loads again";
}

TEST_F(BuiltInResources, AsyncLoadsReadOnAWorkerAndShareOneLoadPerPath) {
    PutPng("ui/icon.png", 2, 2);
    Engine::Task<Engine::Asset*> a = Engine::Resources::LoadAsync("ui/icon");
    // Requested while the first load is still pending, so both tasks must end with the same object
    // instead of two copies.
    Engine::Task<Engine::Asset*> b = Engine::Resources::LoadAsync("ui/icon");
    EXPECT_FALSE(a.IsCompleted());
    FramesUntilDone(a);
    FramesUntilDone(b);
    ASSERT_NE(a.Result(), nullptr);
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(Engine::Resources::Load("ui/icon"), a.Result());
    // Loaded already: at once. Missing: none at once.
    EXPECT_EQ(Engine::Resources::LoadAsync("ui/icon").Result(), a.Result());
    EXPECT_EQ(Engine::Resources::LoadAsync("ui/none").Result(), nullptr);
}

} // namespace

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class BuiltInResources : public EngineTest::EngineTest {
protected:
    void Put(const std::string& rel, const std::string& text) {
        const auto p = temp.path() / "content" / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
};

TEST_F(BuiltInResources, LoadsTextAssetsByPathWithoutExtension) {
    Put("Internal/ResLanguage.csv", "key,en\nok,OK\n");
    Put("AIParamConfig.txt", "text");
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
    for (const char* bad : {"../outside", "Internal/../../outside", "/etc/passwd", "", "a\\b"})
        EXPECT_FALSE(Engine::Resources::LoadText(bad)) << bad;
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 5u);
}

} // namespace

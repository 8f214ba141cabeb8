/*
 * Pins the defaults of the two settings sections and how they are read: the loader section is
 * compared with shipped JSON files, and the builder section turns key texts into a fixed set of
 * slots. Expected values are written out here, so changing a default means changing the matching
 * test, and for the loader section the shipped files too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/JsonUtil.h"
#include "resources/AssetBuilderSetting.h"
#include "resources/ResourcesLoaderSetting.h"

namespace {

using Velmo::AssetBuilder::AssetBuilderSetting;
using Velmo::Resources::HotfixCDNServerType;
using Velmo::Resources::ResourcesLoaderSetting;

TEST(ResourcesLoaderSettings, DefaultsNameOrderAndTheProductionPathsForEveryEnvironment) {
    ResourcesLoaderSetting s;
    EXPECT_EQ(s.GetName(), "出包&热更配置");
    EXPECT_EQ(s.GetOrder(), -89);
    EXPECT_EQ(s.PackVersion, "3.0.0");
    EXPECT_TRUE(s.EnableHotfixGQualitysOnBuild);
    for (bool flag : {s.NeedTestSpeed, s.UseStreamingAsset, s.ManualLoadManifest, s.EnableHotfixGQualitys,
                      s.ReCompressLZ4OnDownloadAb, s.CheckMD5OnDownloadAb})
        EXPECT_FALSE(flag);
    EXPECT_EQ(s.GraphicsQualityLimit, Velmo::AssetBuilder::GraphicsQuality::Unspecified);
    EXPECT_EQ(s.CsvScriptableTargetPath, "Assets/External/Csv/");
    // The two lists differ on purpose, so the loop shows that even the Test type receives the
    // production list.
    s.ProductionHotfixPaths = {"https://cdn.example/prod/"};
    s.TestHotfixPaths = {"https://cdn.example/test/"};
    for (auto type : {HotfixCDNServerType::Test, HotfixCDNServerType::Product, HotfixCDNServerType::Sandbox,
                      HotfixCDNServerType::Dev})
        EXPECT_EQ(s.GetHotfixPaths(type), s.ProductionHotfixPaths);
}

TEST(ResourcesLoaderSettings, TheShippedSectionFilesReadWithTheDefaults) {
    for (const char* rel : {"VelmoSettings/json_ResourcesLoaderSetting.json",
                            "External/VelmoSettings/json_ResourcesLoaderSetting.json"}) {
        std::ifstream in(std::string(VORU_CONTENT_DIR) + "/" + rel);
        std::stringstream text;
        text << in.rdbuf();
        ResourcesLoaderSetting s;
        // Moves one field off its default, so the comparison below succeeds only if the file's
        // value was really applied.
        s.PackVersion = "changed";
        s.FillFromJson(Engine::JsonUtil::Parse(text.str()), "json_ResourcesLoaderSetting");
        // Comparing the JSON forms covers every field the section writes out, without naming each
        // one.
        EXPECT_EQ(s.ConvertToJson(), ResourcesLoaderSetting{}.ConvertToJson()) << rel;
    }
}

TEST(AssetBuilderSettings, SixteenEmptySlotsByDefaultAndTwoKeysFillTheFirstTwo) {
    AssetBuilderSetting s;
    EXPECT_EQ(s.GetName(), "打AB配置");
    EXPECT_EQ(s.GetOrder(), -90);
    EXPECT_EQ(s.EncryptKeys.size(), 16u);
    // The last of the 16 slots, counting from 0.
    EXPECT_EQ(s.LuaKeyIndex, 15);
    EXPECT_TRUE(s.UseCRCCkeck);
    const std::vector<std::string> two = {"alpha", "beta"};
    // Slots past the supplied keys hold no value at all: two keys fill 0 and 1 and leave 2 to 15
    // unset.
    const auto slots = s.GetKeyChars(&two);
    EXPECT_EQ(slots[0], "alpha");
    EXPECT_EQ(slots[1], "beta");
    for (std::size_t i = 2; i < slots.size(); ++i)
        EXPECT_FALSE(slots[i]) << i;
    std::vector<std::string> many(20, "k");
    // Keys beyond the sixteenth are left out, so 20 inputs still give 16 slots.
    EXPECT_EQ(s.GetKeyChars(&many).size(), 16u);
    const auto own = s.GetKeyChars(nullptr);
    // Null selects the section's own keys. Those slots are set but empty, which is different from
    // the unset slots above.
    EXPECT_TRUE(own[15] && own[15]->empty()) << "the section's own empty texts";
}

} // namespace

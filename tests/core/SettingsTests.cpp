#include <gtest/gtest.h>

#include <fstream>

#include "core/GlobalData.h"
#include "core/Setting/ConfigLoader.h"
#include "core/Setting/VelmoSetting.h"
#include "core/VelmoCoreSetting.h"
#include "core/Version.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Engine::Json;
using Velmo::Core::VelmoCoreSetting;
using Velmo::Core::Version;
using Velmo::Setting::VelmoSetting;

TEST(ConfigLoader, RegistersTheWholeTableInOrder) {
    ConfigLoader loader;
    EXPECT_EQ(loader.keys.size(), 133u);
    EXPECT_EQ(loader.keys.front(), "minCamDist");
    EXPECT_EQ(loader.keys.back(), "UltimateDeviationCycleTime");
    EXPECT_THROW(loader.TryAddKey("minCamDist", 1, 0, 1), std::logic_error);
    EXPECT_STREQ(ConfigKeys::MAX_ERROR_PERFECT, ConfigKeys::POINTER_ERROR_MAX);
}

TEST(ConfigLoader, ServerValuesAreClampedAndFailuresLogged) {
    ConfigLoader loader;
    Engine::Debug::Capture capture;
    EXPECT_FLOAT_EQ(loader.GetValue("physicsG"), -4.9f);
    EXPECT_TRUE(capture.Contains("Warning: No values loaded named physicsG, applying default"));
    loader.LoadFromJson("physicsG");
    EXPECT_TRUE(capture.Contains("Json Config not found."));

    loader.configJson = Engine::JsonUtil::Parse(
        R"({"physicsG":-20,"trajectoryHitBoardCount":5,"pointerErrorMax":"1.5","BallInterval":0.25})");
    loader.LoadFromJson("physicsG");
    EXPECT_FLOAT_EQ(loader.GetValue("physicsG"), -20.0f);
    loader.configJson = Engine::JsonUtil::Parse(R"({"physicsG":3,"trajectoryHitBoardCount":0})");
    capture.Clear();
    loader.LoadFromJson("physicsG");
    EXPECT_EQ(loader.GetValue("physicsG"), 0.0f);
    EXPECT_TRUE(capture.Contains("Parameter physicsG has been clamped to 0 from 3. Check Server Config"));
    loader.LoadFromJson("trajectoryHitBoardCount");
    EXPECT_EQ(loader.GetValue("trajectoryHitBoardCount"), 1.0f);

    loader.configJson = Engine::JsonUtil::Parse(R"({"pointerErrorMax":"1.5","BallInterval":0.25})");
    capture.Clear();
    loader.LoadFromJson("pointerErrorMax");
    EXPECT_TRUE(capture.Contains("Parameter pointerErrorMax is not a int. It's a String"));
    EXPECT_EQ(loader.GetValue(ConfigKeys::MAX_ERROR_PERFECT), 3.0f); // the default stays
    loader.LoadFromJson("BallInterval");
    EXPECT_EQ(loader.GetValue("BallInterval"), 0.25f);
    loader.LoadFromJson("minCamDist");
    EXPECT_TRUE(capture.Contains("Parameter minCamDist is not in the Server config."));
    loader.LoadFromJson("perfectFunctionIndex");
    EXPECT_TRUE(capture.Contains("Parameter perfectFunctionIndex does not exist in Local items. It will be ignored."));
    EXPECT_EQ(loader.GetValue("perfectFunctionIndex"), 0.0f);
    EXPECT_TRUE(capture.Contains("No value with the name: perfectFunctionIndex"));
}

TEST(Version, ParsesComparesAndPrints) {
    EXPECT_EQ(Version("1.2"), Version(1, 2, 0));
    EXPECT_TRUE(Version("1.10.3") > Version("1.9.9"));
    EXPECT_EQ(Version("1.2.3").CompareTo(Version("1.2.7")), -4);
    EXPECT_EQ(Version("12,3", ',').CompareTo(Version(12, 1, 0)), 2);
    EXPECT_EQ(Version(1, 2, 3).CompareTo(nullptr), 1);
    EXPECT_EQ(Version(1, 2, 3).GetHashCode(), 1050627);
    EXPECT_EQ(Version(1, 2, 3).ToString(), "1.2.3");
    EXPECT_EQ(Version(1, 2, 3).ToStringShort(), "1.2");
    // 0.1024.0 and 1.0.0 pack to the same hash but are different versions.
    EXPECT_EQ(Version(0, 1024, 0).GetHashCode(), Version(1, 0, 0).GetHashCode());
    EXPECT_FALSE(Version(0, 1024, 0).Equals(Version(1, 0, 0)));
    EXPECT_TRUE(Version(2147483647, 0, 0) > Version(-5, 0, 0));
    for (const char* bad : {"1", "", "1.x", "1..2", "1.2.3a", "99999999999.1"})
        EXPECT_THROW(Version{bad}, std::invalid_argument) << bad;
}

namespace {

class Loader : public Velmo::Setting::IFileLoader {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> LoadOriginalAsset(const std::string& path) override {
        auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional(it->second);
    }
};

class Settings : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VelmoSetting::Reset();
    }
    void TearDown() override {
        VelmoSetting::Reset();
        EngineTest::TearDown();
    }
    void Content(const std::string& rel, const std::string& text) {
        Engine::Files::WriteAtomic(Engine::AppPaths::ContentPath() / rel, text);
    }
    void Packaged(const std::string& coreJson) {
        Content("VelmoSettings/VelmoSettings.json",
                R"({"SettingsName":["json_VelmoCoreSetting"],
                    "SettingsPath":["Assets/Resources/VelmoSettings/json_VelmoCoreSetting"]})");
        Content("VelmoSettings/json_VelmoCoreSetting.json", coreJson);
    }
    Loader loader;
};

} // namespace

TEST_F(Settings, TheShippedAssetGivesTheCoreSection) {
    Engine::AppPaths::SetContentPath(VORU_CONTENT_DIR);
    VelmoSetting::Init(&loader);
    ASSERT_TRUE(VelmoSetting::Initialized());
    auto core = VelmoSetting::Instance()->GetObjectSettingWithDefaultName<VelmoCoreSetting>();
    ASSERT_TRUE(core);
    EXPECT_TRUE(core->DefaultEnableVibrate);
    EXPECT_EQ(core->CustomGradleVersion, "6.7.1");
    EXPECT_EQ(core->GetName(), "通用设置");
    EXPECT_EQ(core->ConvertToJson(),
              R"({"DefaultEnableVibrate":true,"UseCustomGradle":false,"CustomGradleVersion":"6.7.1"})");
}

TEST_F(Settings, BeforeInitThereIsNoAsset) {
    Engine::Debug::Capture capture;
    EXPECT_EQ(VelmoSetting::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains(VelmoSetting::NOT_INITIALIZED_ERROR));
    EXPECT_FALSE(VelmoSetting::Initialized());
}

TEST_F(Settings, ServerJsonWinsFillsByNameAndIsCachedUntilTypedOrReloaded) {
    Packaged(R"({"UseCustomGradle":true})");
    VelmoSetting::Init(&loader);
    VelmoSetting* s = VelmoSetting::Instance();
    auto local = s->GetObjectSetting<VelmoCoreSetting>("json_VelmoCoreSetting");
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->UseCustomGradle);
    EXPECT_TRUE(local->DefaultEnableVibrate); // not named: the default

    s->SetWebSettings("json_VelmoCoreSetting", R"({"DefaultEnableVibrate":false})");
    auto web = s->GetObjectSetting<VelmoCoreSetting>("json_VelmoCoreSetting");
    ASSERT_TRUE(web);
    EXPECT_FALSE(web->DefaultEnableVibrate);
    EXPECT_FALSE(web->UseCustomGradle);
    EXPECT_EQ(s->GetJsonSetting("json_VelmoCoreSetting"), R"({"DefaultEnableVibrate":false})");

    // New JSON without a type: the cached server object is still used.
    s->SetWebSettings("json_VelmoCoreSetting", R"({"CustomGradleVersion":"7.0"})");
    EXPECT_EQ(s->GetObjectSetting<VelmoCoreSetting>("json_VelmoCoreSetting")->CustomGradleVersion, "6.7.1");
    // With the type it replaces it.
    s->SetWebSettings("json_VelmoCoreSetting", R"({"CustomGradleVersion":"7.0"})", "Velmo.Core.VelmoCoreSetting");
    EXPECT_EQ(s->GetObjectSetting<VelmoCoreSetting>("json_VelmoCoreSetting")->CustomGradleVersion, "7.0");

    // After the update the server JSON is gone.
    loader.files[VelmoSetting::UpdatedAssetPath] =
        R"({"SettingsName":["json_VelmoCoreSetting"],"SettingsPath":["Assets/External/VelmoSettings/core"]})";
    loader.files["Assets/External/VelmoSettings/core"] = R"({"CustomGradleVersion":"8.1"})";
    VelmoSetting::ReLoadLocalSettingsAfterHotFix();
    s = VelmoSetting::Instance();
    EXPECT_EQ(s->GetJsonSetting("json_VelmoCoreSetting"), R"({"CustomGradleVersion":"8.1"})");
    EXPECT_EQ(s->GetObjectSetting<VelmoCoreSetting>("json_VelmoCoreSetting")->CustomGradleVersion, "8.1");
    EXPECT_EQ(s->GetObjectSetting<VelmoCoreSetting>("json_Missing"), nullptr);
}

TEST_F(Settings, BadSectionJsonAndUnknownTypesGiveNoneAndNameTheField) {
    Packaged(R"({"UseCustomGradle":"yes"})");
    VelmoSetting::Init(&loader);
    VelmoSetting* s = VelmoSetting::Instance();
    Engine::Debug::Capture capture;
    EXPECT_EQ(s->GetObjectSetting<VelmoCoreSetting>("json_VelmoCoreSetting"), nullptr);
    EXPECT_TRUE(capture.Contains("json_VelmoCoreSetting.UseCustomGradle is not a boolean")) << capture.Messages()[0];
    EXPECT_TRUE(s->LocalSettings.empty()); // nothing cached

    s->SetWebSettings("json_VelmoCoreSetting", "{\"DefaultEnableVibrate\":", "Velmo.Core.VelmoCoreSetting");
    EXPECT_TRUE(capture.Contains("Cannot read json_VelmoCoreSetting"));
    EXPECT_EQ(s->WebSettings.count("json_VelmoCoreSetting"), 0u);
    s->SetWebSettings("json_Other", "{}", "System.IO.File");
    EXPECT_TRUE(capture.Contains("System.IO.File is not a settings section class"));
    EXPECT_EQ(s->GetObjectSetting<VelmoCoreSetting>("json_Other"), nullptr);

    // An update without the asset: the error, and no instance.
    VelmoSetting::ReLoadLocalSettingsAfterHotFix();
    EXPECT_TRUE(capture.Contains(VelmoSetting::RELOAD_ERROR));
    EXPECT_EQ(VelmoSetting::Instance(), nullptr);
}

TEST(GlobalData, HoldsTheUserId) {
    EXPECT_EQ(Velmo::Core::GlobalData::UserID, 0);
}

#include <fstream>
#include <sys/stat.h>

#include "core/Tools/PlayerPrefsManager.h"
#include "core/Tools/SystemInfoHelper.h"
#include "core/login/LoginManager.h"
#include "core/texts/CGlobalDataManager.h"
#include "core/texts/CLanguageManager.h"
#include "core/texts/ResLanguageManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/Resources.h"
#include "platform/native/CredentialStore.h"
#include "tests/core/NativeTestSupport.h"

namespace {

using Velmo::Core::Tools::PlayerPrefsManager;

class BuiltInTexts : public CoreTest::Phone {
protected:
    void UseTable(const std::string& json) {
        auto dir = temp.path() / "content" / "Internal";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "ResLanguage.json") << json;
        ResLanguageManager::Instance()->Reload();
    }
    void TearDown() override {
        Engine::AppPaths::SetContentPath(temp.path() / "content");
        ResLanguageManager::Instance()->Reload();
        CoreTest::Phone::TearDown();
    }
    static void DeviceLanguage(const std::string& code) {
        Answer([&](auto& s) { s.localeLanguage = code; });
    }
};

TEST_F(BuiltInTexts, TheSelectedLanguage) {
    struct Case {
        std::string device;
        std::optional<std::string> chosen; // "Language" with "Language_SetNative" = 1
        std::string want;
    };
    const Case cases[] = {
        {"zh-Hant-TW", std::nullopt, "zh_tw"},
        {"ja", std::nullopt, "jp"},
        {"vi", std::nullopt, "vn"},
        {"ms", std::nullopt, "my"},
        {"nl", std::nullopt, "en"},
        {"pt-BR", std::nullopt, "pt"},
        {"z", std::nullopt, "en"},
        {"", std::nullopt, "en"},
        {"fr", "de", "de"},
        {"fr", "xx", "xx"},
    };
    for (const auto& c : cases) {
        DeviceLanguage(c.device);
        PlayerPrefsManager::SetInt("Language_SetNative", c.chosen ? 1 : 0);
        if (c.chosen)
            PlayerPrefsManager::SetString("Language", *c.chosen);
        EXPECT_EQ(ResLanguageManager::GetSelectedLanguage(), c.want) << c.device;
    }
}

TEST_F(BuiltInTexts, ShippedTableHoldsEveryKeyInEveryLanguage) {
    Engine::AppPaths::SetContentPath(VORU_CONTENT_DIR);
    auto asset = Engine::Resources::LoadText("Internal/ResLanguage");
    ASSERT_TRUE(asset);
    Engine::Json j = Engine::JsonUtil::Parse(asset->text);
    const char* keys[] = {
        "hint",           "ok",           "error",        "down_error", "new_version", "download_failed",
        "connect_server", "check_update", "initializing", "loading",    "downloading", "clearing"};
    ASSERT_EQ(j.size(), std::size(ResLanguageManager::SUPPORTED));
    for (const char* lang : ResLanguageManager::SUPPORTED) {
        ASSERT_TRUE(j.contains(lang)) << lang;
        EXPECT_EQ(j[lang].size(), std::size(keys)) << lang;
        for (const char* k : keys)
            EXPECT_TRUE(j[lang].contains(k) && !j[lang][k].get<std::string>().empty()) << lang << " " << k;
    }
    ResLanguageManager::Instance()->Reload();
    DeviceLanguage("de");
    EXPECT_EQ(ResLanguageManager::Instance()->GetStringByKey("ok"), "OK");
    DeviceLanguage("zh");
    EXPECT_EQ(ResLanguageManager::Instance()->GetStringByKey("ok"), "确定");
}

TEST_F(BuiltInTexts, FallbacksForAMissingLanguageKeyOrTable) {
    UseTable(R"({"en": {"ok": "OK", "hint": "Hint"}, "fr": {"ok": "D'accord"}})");
    auto* m = ResLanguageManager::Instance();
    DeviceLanguage("fr");
    EXPECT_EQ(m->GetStringByKey("ok"), "D'accord");
    EXPECT_EQ(m->GetStringByKey("hint"), "hint") << "a missing key is not looked up in en";
    DeviceLanguage("de");
    EXPECT_EQ(m->GetStringByKey("hint"), "Hint") << "a missing language falls back to en";

    UseTable("{ not json");
    EXPECT_FALSE(m->languages);
    EXPECT_EQ(m->GetStringByKey("ok"), "ok");
    std::filesystem::remove_all(temp.path() / "content" / "Internal");
    m->Reload();
    EXPECT_EQ(m->GetStringByKey("loading"), "loading");
}

TEST_F(BuiltInTexts, ScriptTextsBeforeRegistrationAreEmpty) {
    CLanguageManager::GetStringByKeyLuaFunc = nullptr;
    CGlobalDataManager::GetGlobalDataByKeyLuaFunc = nullptr;
    EXPECT_EQ(CLanguageManager::GetStringByKey("title", {"a"}), "");
    EXPECT_EQ(CGlobalDataManager::GetGlobalDataByKey("max"), "");
    CLanguageManager::GetStringByKeyLuaFunc = [](const std::string&,
                                                 const std::vector<std::string>&) -> std::optional<std::string> {
        throw std::runtime_error("script failed");
    };
    Engine::Debug::Capture log;
    EXPECT_EQ(CLanguageManager::GetStringByKey("title"), "");
    EXPECT_TRUE(log.Contains("script failed"));
    CLanguageManager::GetStringByKeyLuaFunc = nullptr;
}

class LoginTest : public CoreTest::Phone {
protected:
    void SetUp() override {
        CoreTest::Phone::SetUp();
        LoginManager::Reset();
    }
    void TearDown() override {
        LoginManager::Reset();
        CoreTest::Phone::TearDown();
    }
};

TEST_F(LoginTest, APlainTokenIsMovedIntoTheProtectedStore) {
    PlayerPrefsManager::SetString("Game_Token", "old-token");
    PlayerPrefsManager::Save();
    Engine::Debug::Capture log;
    EXPECT_EQ(LoginManager::GetGameToken(), "old-token");
    EXPECT_FALSE(PlayerPrefsManager::HasKey("Game_Token"));
    EXPECT_EQ(Native::CredentialStore::Get("Game_Token"), "old-token");
    struct stat st {};
    ASSERT_EQ(::stat(Native::CredentialStore::FilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // After a restart the plain store no longer has it, the protected one does.
    Engine::PlayerPrefs::Reload();
    LoginManager::Reset();
    EXPECT_FALSE(PlayerPrefsManager::HasKey("Game_Token"));
    EXPECT_EQ(LoginManager::GetGameToken(), "old-token");
    for (const auto& m : log.Messages())
        EXPECT_EQ(m.find("old-token"), std::string::npos);
}

TEST_F(LoginTest, SetGameTokenPersistsAndDisablingHidesItFromTheLoginRequestOnly) {
    LoginManager::SetGameToken("t-1");
    LoginManager::Reset();
    EXPECT_EQ(LoginManager::GetGameToken("user/login"), "t-1");
    LoginManager::GameTokenDisabled = true;
    EXPECT_EQ(LoginManager::GetGameToken("user/login"), "");
    EXPECT_EQ(LoginManager::GetGameToken("user/info"), "t-1");
    EXPECT_EQ(LoginManager::GetGameToken(), "t-1");
    EXPECT_FALSE(PlayerPrefsManager::HasKey("Game_Token"));
}

TEST_F(LoginTest, TheDeviceInfoTokenReadsThroughTheLoginState) {
    PlayerPrefsManager::SetString("Game_Token", "plain");
    EXPECT_EQ(Velmo::Core::Tools::SystemInfoHelper::GetGameToken(), "plain");
    EXPECT_FALSE(PlayerPrefsManager::HasKey("Game_Token"));
    EXPECT_EQ(Native::CredentialStore::Get("Game_Token"), "plain");
}

TEST_F(LoginTest, PreferenceReads) {
    EXPECT_EQ(LoginManager::GetFireBaseToken(), "");
    PlayerPrefsManager::SetString("FIREBASE_TOKEN", "fcm");
    EXPECT_EQ(LoginManager::GetFireBaseToken(), "fcm");
    struct Case {
        std::optional<int> ingame, usePlayerIO;
        bool want;
    };
    const Case cases[] = {
        {std::nullopt, 1, false}, {0, 1, false}, {1, std::nullopt, false}, {1, 0, false}, {1, 2, true}};
    for (const auto& c : cases) {
        PlayerPrefsManager::Clear("ingame");
        PlayerPrefsManager::Clear("usePlayerIO");
        if (c.ingame)
            PlayerPrefsManager::SetInt("ingame", *c.ingame);
        if (c.usePlayerIO)
            PlayerPrefsManager::SetInt("usePlayerIO", *c.usePlayerIO);
        EXPECT_EQ(LoginManager::UsePlayIO(), c.want);
    }
}

} // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <locale>

#include "core/Tools/Utils.h"
#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/native/AndroidPhone.h"
#include "platform/native/CallLog.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Velmo::Core::Tools::TimeFormat;
using Velmo::Core::Tools::Utils;
namespace fs = std::filesystem;

namespace {
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
std::span<const std::uint8_t> Span(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
} // namespace

TEST(Utils, DigestsHexAndBase64) {
    EXPECT_EQ(Utils::GenerateMD5Bytes(Span("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Utils::ToHexString(Span("\x01\xAB")), "01AB");
    EXPECT_EQ(Utils::ToHexString({}), "");
    EXPECT_EQ(Utils::StrToHexByte("01 AB ff"), (Utils::Bytes{0x01, 0xAB, 0xFF}));
    EXPECT_EQ(Utils::StrToHexByte("ABC"), (Utils::Bytes{0xAB, 0x0C}));
    try {
        Utils::StrToHexByte("0G");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"G\" at 1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Utils::Base64Encode("hello"), "aGVsbG8=");
    EXPECT_EQ(Utils::Base64Encode("unicode", "hi"), "aABpAA==");
    EXPECT_EQ(Utils::Base64Encode("ascii", "é"), "Pw==");
    EXPECT_EQ(Utils::Base64Encode("klingon", "hi"), "hi");
    EXPECT_EQ(Utils::GetStableHashCode(""), 371857150);
    EXPECT_EQ(Utils::GetStableHashCode("abc"), 1099313834);
    EXPECT_EQ(Utils::GetStableHashCode("台球"), 1598975699);
}

TEST(Utils, AesRoundTripsAndBadInputGivesNothing) {
    EXPECT_EQ(Utils::AESEncrypt("hello", "key", "iv"), "D922BD5A85B77550B07146EFDECD4A69");
    EXPECT_EQ(Utils::AESDecrypt("D922BD5A85B77550B07146EFDECD4A69", "key", "iv"), "hello");
    const std::string secret = Utils::AESEncrypt("台球 and more than one block of text", "ключ", "вектор");
    EXPECT_EQ(Utils::AESDecrypt(secret, "ключ", "вектор"), "台球 and more than one block of text");
    Engine::Debug::Capture capture;
    EXPECT_EQ(Utils::AESDecrypt("D922BD5A85B77550B07146EFDECD4A69", "other", "iv"), "");
    EXPECT_EQ(Utils::AESDecrypt("not hex", "key", "iv"), "");
    EXPECT_EQ(Utils::AESDecrypt("ABCD", "key", "iv"), "");
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 3u);
}

TEST(Utils, KeyValueTextSplitsAtTheFirstColon) {
    Utils::Dictionary dic;
    dic.Add("url", "http://127.0.0.1:8080/x");
    dic.Add("name", "voru");
    const std::string saved = Utils::SaveDictionary(&dic);
    EXPECT_EQ(saved, "url:http://127.0.0.1:8080/x\nname:voru\n");
    Utils::Dictionary back;
    Engine::Debug::Capture capture;
    Utils::ParseDictionary(saved + "\r\n\r\nname:second\r\n", back);
    EXPECT_EQ(back.Get("url"), "http://127.0.0.1:8080/x");
    EXPECT_EQ(back.Get("name"), "voru");
    EXPECT_TRUE(capture.Contains("infos[0]:name"));
    EXPECT_THROW(Utils::ParseDictionary("a:1\nno colon\n", back), std::invalid_argument);
    EXPECT_EQ(Utils::SaveDictionary(nullptr), "");
}

TEST(Utils, TimeColourAndTexts) {
    EXPECT_EQ(Utils::GetTimeFormat(90061), (TimeFormat{1, 1, 1, 1}));
    EXPECT_EQ(Utils::GetTimeFormat(-1), std::nullopt);
    Engine::DateTime::SetOverride([] { return std::int64_t(1700000000499); });
    EXPECT_EQ(Utils::GetTimeStamp(true), 1700000000);
    EXPECT_EQ(Utils::GetTimeStamp(false), 1700000000499);
    Engine::DateTime::SetOverride([] { return std::int64_t(1700000001500); });
    EXPECT_EQ(Utils::GetTimeStamp(true), 1700000002);
    Engine::DateTime::SetOverride(nullptr);

    const Engine::Color c = Utils::StringToColor("#FF8000");
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 0.502f, 0.001f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_EQ(Utils::StringToColor("zz"), (Engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(Utils::StringToColor(""), (Engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(Utils::IntToColor(0x0000FF), (Engine::Color{0, 0, 1, 1}));

    EXPECT_TRUE(Utils::CustomStartsWith("GameLauncher", "Game"));
    EXPECT_TRUE(Utils::CustomStartsWith("abc", ""));
    EXPECT_FALSE(Utils::CustomStartsWith("ab", "abc"));
    EXPECT_TRUE(Utils::CustomEndsWith("file.lua", ".lua"));
    EXPECT_FALSE(Utils::CustomEndsWith("a", "ba"));
    std::string mixed("HeLLo\0WORLD", 11);
    EXPECT_EQ(&Utils::UnsafeToLower(mixed), &mixed);
    EXPECT_EQ(mixed, std::string("hello\0WORLD", 11));

    Utils::SetCopyBuffer("copied");
    EXPECT_EQ(Utils::GetCopyBuffer(), "copied");
    Utils::SetCopyBuffer(std::nullopt);
    EXPECT_EQ(Utils::GetCopyBuffer(), "");
    int got = 0;
    Utils::Invoke([&](int v) { got = v; }, 7);
    EXPECT_EQ(got, 7);
}

TEST(Utils, RandomNumbersComeFromTheEngineSource) {
    Utils::SetRandSeed(5);
    const int first = Utils::RandRange(0, 100);
    Utils::SetRandSeed(5);
    EXPECT_EQ(Utils::RandRange(0, 100), first);
    for (int i = 0; i < 2000; ++i) {
        const float f = Utils::RandRange(-1.0f, 1.0f);
        ASSERT_TRUE(f >= -1.0f && f <= 1.0f);
        const Engine::quaternion q = Utils::RandQuaternion();
        ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    }
}

namespace {
// A Turkish-style casing: "i" upper-cases to "İ".
struct TurkishCtype : std::ctype<wchar_t> {
    char_type do_toupper(char_type c) const override {
        return c == L'i' ? L'\u0130' : std::ctype<wchar_t>::do_toupper(c);
    }
};
} // namespace

TEST(Utils, TheTurkishCasingCultureIsReplaced) {
    const std::locale before;
    std::locale::global(std::locale(std::locale::classic(), new TurkishCtype));
    Utils::TryFixTurkishCasingCultureInfo();
    EXPECT_EQ(std::use_facet<std::ctype<wchar_t>>(std::locale()).toupper(L'i'), L'I');
    std::locale::global(before);
}

class UtilsFiles : public EngineTest::EngineTest {};

TEST_F(UtilsFiles, TextFilesStayInsideThePersistentFolder) {
    const fs::path root = Engine::Application::persistentDataPath();
    Utils::WriteTextFile("AI20240131.txt", "line\n");
    Utils::WriteTextFile("logs/shot.txt", "shot");
    EXPECT_EQ(Slurp(root / "AI20240131.txt"), "line\n");
    EXPECT_EQ(Slurp(root / "logs" / "shot.txt"), "shot");
    std::string read = "unset";
    Utils::ReadTextFile("logs/shot.txt", [&](const std::string& t) { read = t; });
    EXPECT_EQ(read, "shot");
    Utils::ReadTextFile("missing.txt", [&](const std::string& t) { read = t; });
    EXPECT_EQ(read, "");

    Engine::Debug::Capture capture;
    for (const char* bad : {"../outside.txt", "/tmp/voru-abs.txt", "a/../../b.txt"}) {
        Utils::WriteTextFile(bad, "x");
        read = "unset";
        Utils::ReadTextFile(bad, [&](const std::string& t) { read = t; });
        EXPECT_EQ(read, "") << bad;
    }
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 6u);
    EXPECT_FALSE(fs::exists(root.parent_path() / "outside.txt"));
    EXPECT_FALSE(fs::exists("/tmp/voru-abs.txt"));
    // A failed write (a folder in the way) is logged, never thrown.
    fs::create_directories(root / "taken");
    Utils::WriteTextFile("taken", "x");
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
    Utils::WriteTextFile("", "x");
    Utils::WriteTextFile("empty.txt", "");
    EXPECT_FALSE(fs::exists(root / "empty.txt"));
}

TEST_F(UtilsFiles, FolderCopiesListsAndClears) {
    const fs::path src = temp.path() / "src";
    Engine::Files::WriteAtomic(src / "a.txt", "a");
    Engine::Files::WriteAtomic(src / "b.meta", "b");
    Engine::Files::WriteAtomic(src / "sub" / "c.txt", "c");
    std::vector<std::string> all;
    Utils::GetAllFiles(src.string(), all, {".meta"});
    EXPECT_EQ(all, (std::vector<std::string>{(src / "a.txt").string(), (src / "sub" / "c.txt").string()}));
    std::vector<std::string> top;
    Utils::GetCurAllFiles(src.string(), top, {});
    EXPECT_EQ(top.size(), 2u);

    int index = 0;
    Utils::CopyFolder(src.string(), (temp.path() / "copy").string(), index);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(Slurp(temp.path() / "copy" / "sub" / "c.txt"), "c");
    Utils::CopyFullFolder1(src.string() + "/", (temp.path() / "copy1").string());
    EXPECT_EQ(Slurp(temp.path() / "copy1" / "sub" / "c.txt"), "c");
    Utils::CopyFullFolder1((temp.path() / "none").string(), (temp.path() / "copy2").string());
    EXPECT_FALSE(fs::exists(temp.path() / "copy2"));

    fs::create_directories(temp.path() / "flat");
    Utils::CopyAllFiles(src.string(), (temp.path() / "flat").string());
    EXPECT_EQ(Slurp(temp.path() / "flat" / "c.txt"), "c");
    EXPECT_THROW(Utils::CopyAllFiles(src.string(), (temp.path() / "flat").string()), fs::filesystem_error);

    Utils::CreateOrOpenFile((temp.path() / "info.txt").string(), "hello");
    EXPECT_EQ(Slurp(temp.path() / "info.txt"), "hello\n");
    Engine::Debug::Capture capture;
    Utils::ClearOrCreateDirectory((temp.path() / "copy").string(), true);
    EXPECT_TRUE(fs::is_empty(temp.path() / "copy"));
    EXPECT_TRUE(capture.Contains("==============>清空" + (temp.path() / "copy").string()));
    Utils::ClearOrCreateDirectory((temp.path() / "fresh").string(), true);
    EXPECT_TRUE(fs::is_directory(temp.path() / "fresh"));
    std::string text;
    Utils::DownloadLocalData((temp.path() / "info.txt").string(), [&](const std::string& t) { text = t; });
    EXPECT_EQ(text, "hello\n");
    EXPECT_THROW(Utils::DownloadLocalData((temp.path() / "nope").string(), [](const std::string&) {}),
                 Engine::FileError);
}

TEST(Utils, AndroidScreenAndJobSchedulerGoThroughTheBridge) {
    using Native::AndroidPhone;
    AndroidPhone::Reset();
    Native::CallLog::Clear();
    auto settings = AndroidPhone::Get();
    settings.displayHeightPixels = 2400;
    AndroidPhone::Set(settings);
    EXPECT_EQ(Utils::GetAndroidPixelScreenHeight(), 2400);
    settings.displayThrows = "no window";
    AndroidPhone::Set(settings);
    EXPECT_EQ(Utils::GetAndroidPixelScreenHeight(), 0);
    EXPECT_EQ(Utils::GetKeyboardHeight(), 0);
    Utils::updateAndroidAutoExitConfig(true, 30, false);
    const auto calls = Native::CallLog::Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[2], (Native::NativeCall{"com.velmo.core.JobSchedulerTool", "autoExitApp", {"true"}}));
    EXPECT_EQ(calls[3], (Native::NativeCall{"com.velmo.core.JobSchedulerTool", "setDurationTime", {"30"}}));
    EXPECT_EQ(calls[4], (Native::NativeCall{"com.velmo.core.JobSchedulerTool", "setKillUseFinish", {"false"}}));
    EXPECT_EQ(Utils::dic2Map(nullptr), std::nullopt);
    AndroidPhone::Reset();
    Native::CallLog::Clear();
}

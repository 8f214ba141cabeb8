/*
 * Checks the text, message-file, digest, clock, colour, clipboard and texture-tier helpers of
 * UtilsVoruPart, reading and writing files under the persistent data folder. The fixture builds on
 * the reset game, registers the one message id 301 and empties the device tiers, so a test sees
 * only the ids and tiers it sets up. The file helpers report through callbacks, so tests check
 * both the bytes on disk and whether the callback ran. Clock overrides are process-wide and are
 * set back to null in the test that sets them.
 */
#include <fstream>
#include <memory>

#include "core/Tools/Digest.h"
#include "game/UtilsVoruPart.h"
#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/Workers.h"
#include "resources/DeviceLevel/DeviceLevel.h"
#include "tests/game/GameTestSupport.h"
#include "tests/net/ScriptProtoFixture.h"

namespace {

using Velmo::Core::Tools::GraphicsQuality;
using Velmo::Core::Tools::UtilsVoruPart;

class Utils : public GameTest::Game {
protected:
    // ResetGame does not touch the message protos or the device tiers, so they are cleared here.
    // The clear must come before the registration, or it would drop 301 again.
    void SetUp() override {
        GameTest::Game::SetUp();
        Velmo::Networking::ProtocolFactory::Instance().ClearLuaProto();
        NetTest::RegisterTextProto(301);
        Velmo::DeviceLevel::DeviceLevel::Clear();
    }
    void TearDown() override {
        Velmo::Networking::ProtocolFactory::Instance().ClearLuaProto();
        Velmo::DeviceLevel::DeviceLevel::Clear();
        GameTest::Game::TearDown();
    }
    static std::filesystem::path Data(const std::string& name) {
        return Engine::Application::persistentDataPath() / name;
    }
    static std::string Read(const std::string& name) { return Engine::Files::ReadGuarded(Data(name)); }
    // Puts bytes on disk without WriteLuaProtoFile, so a test can make files the writer would not.
    // Binary mode keeps newlines as they are, and the temporary stream closes at the end of the
    // statement, so a read right after it sees the whole file.
    static void Raw(const std::string& name, const std::string& bytes) {
        std::ofstream(Data(name), std::ios::binary) << bytes;
    }
    // The start value tells "callback not run" apart from "callback run with an empty string",
    // which is the answer for a bad file. The result is returned at once, so the callback has to
    // run before ReadLuaProtoFile returns.
    static std::string ReadBack(const std::string& name) {
        std::string got = "<not called>";
        UtilsVoruPart::ReadLuaProtoFile(name, [&](const std::string& d) { got = d; });
        return got;
    }
};

TEST_F(Utils, TextureQualityByDevice) {
    struct Case {
        int platform;
        std::string model;
        int memory;
        std::string gl;
        std::optional<std::string> level;
        GraphicsQuality want;
    };
    using enum GraphicsQuality;
    // On platform 2 model, memory and GL version decide: the SM-A145F is Low at 4096 MB and
    // Default at 6144, while the Pixel 7 is Default at 4096 already and Low at 3072 or with ES
    // 3.0. On platform 1 the tier decides: 1024 MB gives Low with tier "Low", but Default with
    // "High" or no tier.
    const Case cases[] = {
        {2, "samsung SM-A145F", 4096, "OpenGL ES 3.2", {}, Low},
        {2, "samsung SM-A145F", 6144, "OpenGL ES 3.2", {}, Default},
        {2, "motorola moto g power (2022)", 8192, "OpenGL ES 3.2", {}, Low},
        {2, "motorola edge", 3584, "OpenGL ES 3.2", {}, Low},
        {2, "Google Pixel 7", 3072, "OpenGL ES 3.2", {}, Low},
        {2, "Google Pixel 7", 4096, "OpenGL ES 3.2", {}, Default},
        {2, "Google Pixel 7", 4096, "OpenGL ES 3.0", {}, Low},
        {2, "Google Pixel 7", 4096, "Vulkan 1.1", {}, Default},
        {2, "HDM Global Nokia C21", 4096, "OpenGL ES 3.2", {}, Low},
        {1, "iPhone12,3", 1024, "", "Low", Low},
        {1, "iPhone12,3", 1024, "", "High", Default},
        {1, "iPhone12,3", 1024, "", {}, Default},
        {0, "PC", 512, "", {}, Default},
    };
    for (const auto& c : cases) {
        Native::Device::Update([&](auto& f) {
            f.platform = c.platform;
            f.deviceModel = c.model;
            f.systemMemoryMB = c.memory;
            f.graphicsDeviceVersion = c.gl;
        });
        // One tier the device falls back to, or no tiers at all.
        auto settings = std::make_shared<Velmo::DeviceLevel::DeviceLevelSettings>();
        // The same tier goes into both lists, so the case holds whichever list the platform reads.
        // Without a level both lists stay empty.
        if (c.level) {
            settings->IOSLevelConfigs.emplace_back().LevelName = *c.level;
            settings->AndroidLevelConfigs = settings->IOSLevelConfigs;
        }
        Velmo::DeviceLevel::DeviceLevel::UseSettings(settings);
        EXPECT_EQ(UtilsVoruPart::GetTextureGraphicQuality(), c.want) << c.model << " " << c.memory << " " << c.gl;
    }
}

TEST_F(Utils, OpenGLVersionCheck) {
    struct Case {
        const char* version;
        float cv;
        bool want;
    };
    // Only a readable ES version below the wanted one fails: 3.0 against 3.1 is false and 3.1
    // against 3.1 is true. Text without such a number, like "OpenGL ES 3.x", "Vulkan 1.3" or an
    // empty string, passes.
    const Case cases[] = {
        {"OpenGL ES 3.0", 3.1f, false},
        {"OpenGL ES 3.2 v1.r32p1", 3.1f, true},
        {"OpenGL ES 3.1", 3.1f, true},
        {"Vulkan 1.3", 3.1f, true},
        {"OpenGL ES", 3.1f, true},
        {"OpenGL ES 3.x", 3.1f, true},
        {"", 3.1f, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilsVoruPart::CheckOpenGLVersion(c.version, c.cv), c.want) << c.version;
}

TEST_F(Utils, MessageFileRoundTripAndBadFiles) {
    int called = 0;
    UtilsVoruPart::WriteLuaProtoFile("msg.bin", 301, R"({"a":1})", [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Read("msg.bin"), NetTest::Frame(301, R"({"a":1})"));
    EXPECT_EQ(ReadBack("msg.bin"), R"({"a":1})");

    struct Case {
        const char* what;
        std::string bytes;
    };
    // A good file is exactly one whole frame with a registered id, and each row breaks that in one
    // way. The reader still calls back, with an empty string; otherwise ReadBack would return its
    // start value.
    const Case cases[] = {
        {"under 6 bytes", std::string("\x04\x00\x00\x00\x2D", 5)},
        {"two frames", NetTest::Frame(301, "{}") + NetTest::Frame(301, "{}")},
        {"cut frame", NetTest::Frame(301, "{\"long\":true}").substr(0, 9)},
        {"unknown id", NetTest::Frame(302, "{}")},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        Raw("bad.bin", c.bytes);
        EXPECT_EQ(ReadBack("bad.bin"), "") << c.what;
    }
    EXPECT_EQ(ReadBack("missing.bin"), "");
    UtilsVoruPart::ReadLuaProtoFile("msg.bin", nullptr); // no callback: nothing
    // An empty name differs from a missing file: the callback is not run at all.
    EXPECT_EQ(ReadBack(""), "<not called>");

    Engine::Debug::Capture log;
    UtilsVoruPart::WriteLuaProtoFile("unknown.bin", 999, "{}", [&] { ++called; });
    // Still 1 from the first write: an unregistered id gives neither a file nor a callback.
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(std::filesystem::exists(Data("unknown.bin")));
}

TEST_F(Utils, TextFilesStayInsideTheDataFolderAndFailuresSkipTheCallback) {
    int called = 0;
    auto cb = [&] { ++called; };
    // The test does not create "logs", so the writer has to. The second write replaces the first
    // instead of adding to it.
    UtilsVoruPart::WriteTextFile("logs/a.txt", "first", cb);
    UtilsVoruPart::WriteTextFile("logs/a.txt", "second", cb);
    EXPECT_EQ(Read("logs/a.txt"), "second");
    EXPECT_EQ(called, 2);
    UtilsVoruPart::WriteTextFile("", "x", cb);
    UtilsVoruPart::WriteTextFile("b.txt", "", cb);
    EXPECT_EQ(called, 2) << "an empty name or content does nothing";

    Engine::Debug::Capture log;
    // Three ways out of the folder: a leading "..", an absolute path, and a path that enters "a"
    // and then climbs two levels. Each is refused with one logged error, hence the count of 3.
    for (const char* bad : {"../escape.txt", "/tmp/abs.txt", "a/../../b.txt"})
        UtilsVoruPart::WriteTextFile(bad, "x", cb);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3u);
    EXPECT_FALSE(std::filesystem::exists(Engine::Application::persistentDataPath().parent_path() / "escape.txt"));

    // A folder that already has the file's name makes the write itself fail, although the path is
    // allowed.
    std::filesystem::create_directories(Data("dir.txt"));
    UtilsVoruPart::WriteTextFile("dir.txt", "x", cb);
    EXPECT_EQ(called, 2) << "a failed write does not call back";
    EXPECT_TRUE(log.Contains("Cannot write"));

    Engine::DateTime::SetLocalOverride([] { return Engine::DateTime{2026, 3, 4, 5, 6, 7, 0}; });
    UtilsVoruPart::WriteFileWithTimeName("shot_", "log");
    Engine::DateTime::SetLocalOverride(nullptr);
    EXPECT_EQ(Read("shot_20260304050607.txt"), "log");
}

TEST_F(Utils, AsynchronousWritesCallBackOnTheMainThreadOncePerFile) {
    std::vector<std::string> done;
    // "../c.txt" is refused, so three names give two callbacks, which is what the loop waits for.
    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(UtilsVoruPart::WriteTextFileByFiles(
        {"a.txt", "b.txt", "../c.txt"}, {"A", "B", "C"}, [&] { done.push_back("cb"); }));
    // Each round lets the workers finish and then runs a frame, in which the callbacks can arrive.
    // The limit of 10 turns a lost callback into a failed check instead of an endless wait.
    for (int i = 0; i < 10 && done.size() < 2; ++i) {
        Engine::Workers::WaitIdle();
        Frames(1);
    }
    EXPECT_EQ(done.size(), 2u);
    EXPECT_EQ(Read("a.txt"), "A");
    EXPECT_EQ(Read("b.txt"), "B");
}

TEST_F(Utils, DigestClockColourAndClipboard) {
    EXPECT_EQ(UtilsVoruPart::GenerateStringMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(UtilsVoruPart::GenerateStringMD5("é"), Velmo::Core::Tools::Digest::Md5Hex("?"))
        << "the ASCII bytes: a character outside ASCII is '?'";
    // One '?' stands for the whole character, not for each of its four UTF-8 bytes.
    EXPECT_EQ(UtilsVoruPart::GenerateStringMD5("😀a"), Velmo::Core::Tools::Digest::Md5Hex("?a"));

    Engine::DateTime::SetOverride([] { return std::int64_t{1'767'225'600'123}; }); // 2026-01-01 00:00:00.123 UTC
    EXPECT_EQ(UtilsVoruPart::GetFormatDateTimeUtcNow("yyyy-MM-dd HH:mm:ss.fff"), "2026-01-01 00:00:00.123");
    EXPECT_EQ(UtilsVoruPart::GetFormatDateTimeUtcNow("yyyyMMddHHmmss"), "20260101000000");
    // Midnight is hour 12 on the 12-hour clock, and single letters give no leading zero.
    EXPECT_EQ(UtilsVoruPart::GetFormatDateTimeUtcNow("d/M/yy h tt"), "1/1/26 12 AM");
    Engine::DateTime::SetOverride(nullptr);

    struct ColourCase {
        const char* text;
        Engine::Color want;
    };
    // Eight digits carry alpha last, so 80 hex is 128 of 255; three digits are short for six. Text
    // that cannot be read, such as the five digits of "#12345", gives opaque white.
    const ColourCase colours[] = {
        {"#FF0000", {1, 0, 0, 1}},  {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
        {"#fff", {1, 1, 1, 1}},     {"red", {1, 0, 0, 1}},
        {"nonsense", {1, 1, 1, 1}}, {"#12345", {1, 1, 1, 1}},
    };
    for (const auto& c : colours)
        EXPECT_EQ(UtilsVoruPart::GetColorFromHString(c.text), c.want) << c.text;

    std::string t = "copied";
    UtilsVoruPart::SetCopyBuffer(&t);
    EXPECT_EQ(UtilsVoruPart::GetCopyBuffer(), "copied");
    UtilsVoruPart::SetCopyBuffer(nullptr);
    EXPECT_EQ(UtilsVoruPart::GetCopyBuffer(), "");
    Answer([](auto& s) { s.localeCountry = "BR"; });
    EXPECT_EQ(UtilsVoruPart::GetLocalCountryCode(), "BR");
}

} // namespace

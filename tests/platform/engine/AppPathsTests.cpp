/*
 * Checks where Engine::AppPaths finds its data and content folders: command-line flags win over
 * environment variables, which win over the defaults. The paths are process-wide state, so a test
 * changes the environment or the flags first, then calls Configure or Reset and reads the paths.
 * Tests end with Reset, called directly or by ScopedEnv's destructor, so the next one starts
 * without their folders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/engine/AppPaths.h"
#include "platform/engine/Application.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Engine::AppPaths;

// Sets an environment variable for the test's duration.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        // Tells a variable that was set but empty from one that was absent; old_ is empty in both
        // cases.
        had_ = std::getenv(name) != nullptr;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
        // Runs after the variable is restored, so paths taken from the temporary value are
        // dropped.
        AppPaths::Reset();
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(AppPaths, FlagsOverrideTheEnvironmentWhichOverridesTheDefaults) {
    EngineTest::TempDir temp;
    const std::string envData = (temp.path() / "env-data").string();
    const std::string envContent = (temp.path() / "env-content").string();
    ScopedEnv data("VORU_DATA_DIR", envData.c_str());
    ScopedEnv content("VORU_CONTENT_DIR", envContent.c_str());

    const char* none[] = {"voru"};
    EXPECT_TRUE(AppPaths::Configure(1, none).empty());
    EXPECT_EQ(AppPaths::DataPath(), envData);
    EXPECT_EQ(AppPaths::ContentPath(), envContent);

    const std::string flagData = (temp.path() / "flag-data").string();
    const std::string arg = "--content-dir=" + (temp.path() / "flag-content").string();
    // Covers both spellings, "--data-dir X" and "--content-dir=X". The program name and both flags
    // are consumed, leaving "--scene" and "Match" in order.
    const char* argv[] = {"voru", "--data-dir", flagData.c_str(), "--scene", arg.c_str(), "Match"};
    EXPECT_EQ(AppPaths::Configure(6, argv), (std::vector<std::string>{"--scene", "Match"}));
    EXPECT_EQ(AppPaths::DataPath(), flagData);
    EXPECT_EQ(AppPaths::ContentPath(), temp.path() / "flag-content");
}

TEST(AppPaths, TheDataFolderExistsOnceTheAppAsksForIt) {
    EngineTest::TempDir temp;
    AppPaths::SetDataPath(temp.path() / "nested" / "data");
    EXPECT_EQ(Engine::Application::persistentDataPath(), temp.path() / "nested" / "data" / "files");
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "nested" / "data" / "files"));
    AppPaths::Reset();
}

TEST(AppPaths, AFlagWithoutAFolderIsAnError) {
    const char* argv[] = {"voru", "--data-dir"};
    try {
        AppPaths::Configure(2, argv);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos);
    }
    const char* argv2[] = {"voru", "--content-dir="};
    EXPECT_THROW(AppPaths::Configure(2, argv2), std::invalid_argument);
    AppPaths::Reset();
}

TEST(AppPaths, DefaultsUseTheUsersDataDirectoryAndTheRepositoryContent) {
    ScopedEnv data("VORU_DATA_DIR", nullptr);
    ScopedEnv content("VORU_CONTENT_DIR", nullptr);
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-test-home");
        AppPaths::Reset();
        EXPECT_EQ(AppPaths::DataPath(), std::filesystem::path("/tmp/xdg-test-home/voru"));
    }
    {
        // With XDG_DATA_HOME absent, the path falls back to HOME plus .local/share.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/tmp/home-test");
        AppPaths::Reset();
        EXPECT_EQ(AppPaths::DataPath(), std::filesystem::path("/tmp/home-test/.local/share/voru"));
    }
    // This VORU_CONTENT_DIR is an identifier in the code, not the environment variable, which is
    // unset here.
    EXPECT_EQ(AppPaths::DefaultContentPath(), std::filesystem::path(VORU_CONTENT_DIR));
    AppPaths::Reset();
}

} // namespace

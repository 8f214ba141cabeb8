/*
 * Exercises two services on the running engine: a credential store backed by a file, and messages
 * delivered to game objects by name. The store tests go through Set, Get and Delete and then read
 * file modes and captured log text, so disk and log are both examined. The message tests advance
 * frames by hand, because delivery waits for the next frame.
 */
#include <sys/stat.h>

#include <fstream>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/native/CallLog.h"
#include "platform/native/CredentialStore.h"
#include "platform/native/NativeMessages.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Native::CredentialStore;

class CredentialStoreTest : public EngineTest::EngineTest {};

unsigned ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    // The mask drops the file-type bits, so a regular file with rw------- compares equal to 0600.
    return st.st_mode & 0777;
}

TEST_F(CredentialStoreTest, KeepsValuesOwnerOnlyOutsideThePersistentFolderAndNeverLogsThem) {
    Engine::Debug::Capture log;
    EXPECT_FALSE(CredentialStore::Get("Game_Token"));
    ASSERT_TRUE(CredentialStore::Set("Game_Token", "s3cr3t-token"));
    EXPECT_EQ(CredentialStore::Get("Game_Token"), "s3cr3t-token");

    const auto file = CredentialStore::FilePath();
    EXPECT_EQ(file.parent_path().parent_path(), Engine::AppPaths::DataPath());
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
    // A leftover .tmp file would be a second copy of the token on disk.
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();

    ASSERT_TRUE(CredentialStore::Set("Game_Token", "next"));
    EXPECT_EQ(CredentialStore::Get("Game_Token"), "next");
    EXPECT_TRUE(CredentialStore::Delete("Game_Token"));
    EXPECT_FALSE(CredentialStore::Get("Game_Token"));
    for (const auto& m : log.Messages())
        EXPECT_EQ(m.find("s3cr3t"), std::string::npos) << m;
}

TEST_F(CredentialStoreTest, AWiderFolderIsTightenedAndACorruptStoreIsReportedWithoutItsContent) {
    const auto file = CredentialStore::FilePath();
    std::filesystem::create_directories(file.parent_path());
    ::chmod(file.parent_path().c_str(), 0755);
    // The JSON breaks off inside the string, so parsing fails with the token already read. The
    // temporary stream closes at the semicolon, which puts the text on disk before Get.
    std::ofstream(file) << "{\"Game_Token\": \"s3cr3t";
    Engine::Debug::Capture log;
    EXPECT_FALSE(CredentialStore::Get("Game_Token"));
    EXPECT_TRUE(log.Contains("is unreadable"));
    for (const auto& m : log.Messages())
        EXPECT_EQ(m.find("s3cr3t"), std::string::npos) << m;
    // Set has to replace the unreadable store and also narrow the folder from 0755 to 0700.
    ASSERT_TRUE(CredentialStore::Set("Other", "v"));
    EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
    EXPECT_EQ(CredentialStore::Get("Other"), "v");
}

class Receiver : public Engine::Component, public Native::IMessageReceiver {
public:
    std::vector<std::string> got;
    bool ReceiveMessage(const std::string& method, const std::string& arg) override {
        // Returning false marks the message as not handled, which ends in one of the two warnings
        // counted below.
        if (method != "OnAnswer")
            return false;
        got.push_back(arg);
        return true;
    }
};

class NativeMessagesTest : public EngineTest::EngineTest {};

TEST_F(NativeMessagesTest, MessagesReachTheNamedObjectOnTheNextFrameAndUnknownOnesAreReported) {
    auto* r = Engine::GameObject::Create("Listener")->AddComponent<Receiver>();
    Native::NativeMessages::Send("Listener", "OnAnswer", "42");
    EXPECT_TRUE(r->got.empty());
    Frames(1);
    EXPECT_EQ(r->got, std::vector<std::string>{"42"});

    Engine::Debug::Capture log;
    Native::NativeMessages::Send("Listener", "OnOther", "x");
    Native::NativeMessages::Send("Nobody", "OnAnswer", "x");
    Frames(1);
    EXPECT_EQ(r->got.size(), 1u);
    // One warning is for the method Receiver refuses, the other for the object that does not
    // exist.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);
}

} // namespace

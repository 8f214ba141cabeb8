/*
 * Exercises the JSON-backed preference store on real files: round trips, typed reads, failed and
 * skipped saves, and files that are damaged or cannot be read. Most tests save through one store
 * and then open a second one on the same path, which stands in for a restart and shows what
 * actually reached the disk. A captured log proves that problems are reported, and the load state
 * tells whether a file was missing, loaded, set aside or left alone. The last test goes through
 * the static PlayerPrefs front end and finds its file at the same path.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PreferenceStore.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Engine::PreferenceStore;

// Reads in binary mode so that comparisons with the expected text are byte for byte.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Opening truncates an existing file, and the destructor flushes and closes it on return, so a
// store constructed afterwards sees the whole text. The parent folder must already exist.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class Preferences : public EngineTest::EngineTest {
protected:
    // Tests that plant a file here by hand create the parent folder first.
    std::filesystem::path file = temp.path() / "data" / "PlayerPrefs.json";
};

TEST_F(Preferences, ValuesSurviveARestartThroughTheFile) {
    // The length is given because these are raw bytes: 0xff and 0xfe never occur in valid UTF-8,
    // so the store cannot put them in JSON as ordinary text and must still return all 8 unchanged.
    const std::string bytes("\xff\xfe raw \x01", 8);
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetLoadState(), PreferenceStore::LoadState::Missing);
        store.SetInt("TableId", 3);
        store.SetInt("Negative", std::numeric_limits<int>::min());
        store.SetFloat("SOUND_VOLUME", 0.1f);
        // JSON has no literal for infinity, so this value needs a representation other than a
        // plain number.
        store.SetFloat("Inf", std::numeric_limits<float>::infinity());
        store.SetString("language", "中文");
        store.SetString("Blob", bytes);
        // 0xc3 opens a two-byte UTF-8 sequence that "(" does not continue, so keys, like values,
        // must survive without being valid text.
        store.SetString(std::string("\xc3(", 2), "bad key");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore again(file);
    EXPECT_EQ(again.GetLoadState(), PreferenceStore::LoadState::Loaded);
    EXPECT_EQ(again.GetInt("TableId"), 3);
    EXPECT_EQ(again.GetInt("Negative"), std::numeric_limits<int>::min());
    // Exact equality is intended: the float must come back as the same value, not a rounded
    // neighbour.
    EXPECT_EQ(again.GetFloat("SOUND_VOLUME"), 0.1f);
    EXPECT_TRUE(std::isinf(again.GetFloat("Inf")));
    EXPECT_EQ(again.GetString("language"), "中文");
    EXPECT_EQ(again.GetString("Blob"), bytes);
    EXPECT_EQ(again.GetString(std::string("\xc3(", 2)), "bad key");
}

TEST_F(Preferences, TypedKeysDefaultsAndDeletion) {
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing", "x"), "x");
    store.SetInt("k", 1);
    EXPECT_EQ(store.GetFloat("k", 2.5f), 2.5f); // another type reads as the default
    // A key holds one value of one type, so writing text replaces the int and GetInt falls back to
    // its default.
    store.SetString("k", "now text");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "now text");
    EXPECT_TRUE(store.HasKey("k"));
    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    // Nothing was saved: no file appeared.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(Preferences, AFailedSaveLeavesThePreviousFileIntact) {
    PreferenceStore store(file);
    store.SetInt("coins", 100);
    ASSERT_TRUE(store.Save());
    const std::string before = ReadFile(file);

    store.SetInt("coins", 5);
    Engine::Debug::Capture capture;
    {
        ::EngineTest::FileSizeLimit full(1); // the new file cannot be written whole
        EXPECT_FALSE(store.Save());
    }
    EXPECT_TRUE(capture.Contains("Could not save the preference store"));
    // The old file must be untouched byte for byte, which rules out writing the new text directly
    // over it.
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 100);
    // Only the real file may remain, so a failed save also has to clean up its partial temporary.
    EXPECT_EQ(::EngineTest::FolderNames(file.parent_path()), std::vector<std::string>{"PlayerPrefs.json"});
    // The change is still in memory and goes out with the next good save.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 5);
}

TEST_F(Preferences, AHalfWrittenTemporaryFromACrashIsIgnored) {
    {
        PreferenceStore store(file);
        store.SetString("User_ID", "u1");
        ASSERT_TRUE(store.Save());
    }
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    WriteFile(tmp, "{\"format\":\"voru-prefe");
    PreferenceStore after(file);
    EXPECT_EQ(after.GetString("User_ID"), "u1");
    after.SetString("User_ID", "u2");
    EXPECT_TRUE(after.Save()); // and it does not get in the way of the next save
    EXPECT_EQ(PreferenceStore(file).GetString("User_ID"), "u2");
}

// An unchanged store is not written again (a write here would fail); a change, or a
// file that someone else replaced or removed, is.
TEST_F(Preferences, AnUnchangedStoreIsNotWrittenAgain) {
    {
        PreferenceStore store(file);
        store.SetInt("coins", 100);
        ASSERT_TRUE(store.Save());
    }
    // This store only loads the file and has never saved it, so the skip must also work from what
    // was read, not just from an earlier write.
    PreferenceStore store(file);
    {
        ::EngineTest::FileSizeLimit full(1);
        EXPECT_TRUE(store.Save());
        store.SetInt("coins", 100); // the same value: still the file's text
        EXPECT_TRUE(store.Save());
        Engine::Debug::Capture capture;
        // A real change has to be written, and the size limit makes that attempt fail, which
        // proves that the two saves before it did not write.
        store.SetInt("coins", 7);
        EXPECT_FALSE(store.Save());
    }
    // The limit ended with the block. The failed save must not have marked the store as unchanged,
    // or the 7 would never reach the file.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 7);

    PreferenceStore other(file);
    other.SetInt("coins", 1);
    ASSERT_TRUE(other.Save());
    // The store's own value is still 7, but the file now says 1. Comparing only the values in
    // memory would skip this save and leave the 1 in place.
    EXPECT_TRUE(store.Save()); // the file is no longer the one it wrote
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 7);

    std::filesystem::remove(file);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 7);
}

TEST_F(Preferences, ACorruptStoreIsReportedAndSetAsideNotOverwritten) {
    std::filesystem::create_directories(file.parent_path());
    // Three kinds of damage: JSON cut off midway, valid JSON whose root is not the expected
    // object, and an entry whose value contradicts its declared type.
    for (const std::string& bad :
         {std::string("{\"format\":\"voru-preferences\",\"version\":1,\"values\":{\"a\":"), std::string("[1,2,3]"),
          std::string("{\"format\":\"voru-preferences\",\"version\":1,\"values\":"
                      "{\"a\":{\"type\":\"int\",\"value\":\"text\"}}}")}) {
        WriteFile(file, bad);
        Engine::Debug::Capture capture;
        PreferenceStore store(file);
        EXPECT_EQ(store.GetLoadState(), PreferenceStore::LoadState::SetAside) << bad;
        EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
        EXPECT_TRUE(capture.Contains("is unreadable")) << bad;
        // The unreadable text is kept under another name, so the user's data can still be
        // recovered after the store starts empty.
        EXPECT_EQ(ReadFile(store.SetAsidePath()), bad);
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
        // Checked again after the save, since writing the fresh file must not touch the copy set
        // aside.
        EXPECT_EQ(ReadFile(store.SetAsidePath()), bad);
    }
    // Each corrupt file got its own name.
    std::filesystem::path second = file;
    second += ".corrupt1";
    EXPECT_TRUE(std::filesystem::exists(second));
}

TEST_F(Preferences, NumbersOutOfTheirTypesRangeMakeTheFileUnreadable) {
    // Converting these unchecked is undefined behaviour (caught by the sanitizer build).
    std::filesystem::create_directories(file.parent_path());
    // The head leaves the values object and the root open, so each case is completed by an entry
    // and two closing braces.
    const std::string head = "{\"format\":\"voru-preferences\",\"version\":1,\"values\":{\"a\":";
    // The int cases include one past each 32-bit limit, the largest unsigned 64-bit number, which
    // would narrow to -1, and a fraction. 1e300 exceeds the largest float, and the two bits values
    // lie just outside 0 to 4294967295.
    for (const std::string& entry :
         {std::string("{\"type\":\"int\",\"value\":1e20}"), std::string("{\"type\":\"int\",\"value\":2147483648}"),
          std::string("{\"type\":\"int\",\"value\":-2147483649}"),
          std::string("{\"type\":\"int\",\"value\":18446744073709551615}"),
          std::string("{\"type\":\"int\",\"value\":1.5}"), std::string("{\"type\":\"float\",\"value\":1e300}"),
          std::string("{\"type\":\"float\",\"bits\":-1}"), std::string("{\"type\":\"float\",\"bits\":4294967296}")}) {
        WriteFile(file, head + entry + "}}");
        Engine::Debug::Capture capture;
        PreferenceStore store(file);
        EXPECT_EQ(store.GetLoadState(), PreferenceStore::LoadState::SetAside) << entry;
        EXPECT_TRUE(capture.Contains("key \"a\"")) << entry;
        // Clears the copy so that the cases do not pile up set-aside files.
        std::filesystem::remove(store.SetAsidePath());
    }
    // The extremes that fit are read back exactly.
    WriteFile(file, head + "{\"type\":\"int\",\"value\":-2147483648},\"b\":{\"type\":\"float\",\"value\":"
                           "3.4028234663852886e38}}}");
    PreferenceStore ok(file);
    EXPECT_EQ(ok.GetInt("a"), INT32_MIN);
    EXPECT_EQ(ok.GetFloat("b"), std::numeric_limits<float>::max());
}

TEST_F(Preferences, AFileThatCannotBeReadIsLeftInPlaceAndNotSavedOver) {
    std::filesystem::create_directories(file.parent_path());
    {
        PreferenceStore store(file);
        store.SetString("User_ID", "u1");
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadFile(file);
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // Privileged users such as root can read a file whatever its permission bits say, so the
    // unreadable state cannot be produced for them and the test is skipped.
    if (::access(file.c_str(), R_OK) == 0)
        GTEST_SKIP() << "running with rights that read any file";
    Engine::Debug::Capture capture;
    PreferenceStore store(file);
    EXPECT_EQ(store.GetLoadState(), PreferenceStore::LoadState::Unreadable);
    EXPECT_TRUE(capture.Contains("Cannot read"));
    EXPECT_TRUE(capture.Contains("left in place"));
    store.SetInt("fresh", 1);
    // The contents were never seen and may be perfectly good, so saving over them is refused; a
    // corrupt file, by contrast, is moved aside and saving goes on.
    EXPECT_FALSE(store.Save());
    // Read permission has to come back before the test can compare the contents.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ReadFile(file), before);
    std::filesystem::path aside = file;
    aside += ".corrupt";
    EXPECT_FALSE(std::filesystem::exists(aside));
}

// Opening a FIFO for reading normally waits until a writer appears. None ever does here, so a
// store that opened it that way would hang the test instead of failing it.
TEST_F(Preferences, AFifoInPlaceOfTheFileIsRefusedWithoutBlocking) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    Engine::Debug::Capture capture;
    PreferenceStore store(file);
    EXPECT_EQ(store.GetLoadState(), PreferenceStore::LoadState::Unreadable);
    EXPECT_TRUE(capture.Contains("not a regular file"));
    store.SetInt("fresh", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(std::filesystem::is_fifo(file));
}

TEST_F(Preferences, TheAppStoreLivesInTheDataFolder) {
    Engine::PlayerPrefs::SetInt("FirstInstallDate", 20261231);
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    EXPECT_TRUE(std::filesystem::exists(file));
    Engine::PlayerPrefs::SetInt("unsaved", 1);
    // Reload drops what is only in memory, so the saved date returns and the unsaved key is gone.
    Engine::PlayerPrefs::Reload(); // as after a restart
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("FirstInstallDate"), 20261231);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("unsaved"));
}

} // namespace

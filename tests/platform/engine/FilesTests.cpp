/*
 * Exercises file writing, name checking and guarded reading against a real temporary folder. The
 * write tests look at the target and at the folder listing, so a leftover temporary shows up as an
 * extra name. The name test runs one table through both the check that returns a bool and the call
 * that throws, which must agree. Failures are told apart by fragments of their messages, since the
 * refusals share one exception type.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <vector>

#include "platform/engine/Files.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Engine::FileError;
using Engine::Files;
using NameForm = Engine::Files::NameForm;

namespace {

// Reads in binary, apart from the class under test, so that a write is not checked by the reader
// of the same class.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(Files, AtomicWriteCreatesFoldersReplacesTheFileAndLeavesNoTemporary) {
    EngineTest::TempDir temp;
    const auto file = temp.path() / "a" / "b" / "result.txt";
    Files::WriteAtomic(file, "first");
    // The explicit length of 15 (6 + 1 + 8) carries the nul and what follows it; a plain literal
    // would end at "second". The target exists by now, so this call also covers replacement.
    Files::WriteAtomic(file, std::string("second\0with nul", 15), 0600);
    EXPECT_EQ(Slurp(file), std::string("second\0with nul", 15));
    EXPECT_EQ(EngineTest::FolderNames(file.parent_path()), std::vector<std::string>{"result.txt"});
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits that stat puts in the same field.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Files, AFailedAtomicWriteKeepsThePreviousFileRemovesItsTemporaryAndSaysWhy) {
    EngineTest::TempDir temp;
    const auto file = temp.path() / "store.json";
    Files::WriteAtomic(file, "kept");
    std::string why;
    {
        // The four bytes of "lost" exceed the limit of 2. The block ends the limit before the
        // later writes, which need more room.
        EngineTest::FileSizeLimit full(2); // the temporary cannot be written whole
        EXPECT_FALSE(Files::TryWriteAtomic(file, "lost", &why));
        EXPECT_THROW(Files::WriteAtomic(file, "lost"), FileError);
    }
    EXPECT_NE(why.find("Cannot write"), std::string::npos) << why;
    EXPECT_NE(why.find("store.json"), std::string::npos) << why;
    EXPECT_EQ(Slurp(file), "kept");
    EXPECT_EQ(EngineTest::FolderNames(temp.path()), std::vector<std::string>{"store.json"});

    // A folder in the target's place: the rename fails, the folder and its content stay.
    const auto taken = temp.path() / "taken";
    Files::WriteAtomic(taken / "inner.txt", "inner");
    // Here the temporary can be written in full, and only the last step fails. The listing below
    // shows that the temporary is removed on this path too.
    EXPECT_FALSE(Files::TryWriteAtomic(taken, "x", &why));
    EXPECT_NE(why.find("Cannot rename"), std::string::npos) << why;
    EXPECT_EQ(Slurp(taken / "inner.txt"), "inner");
    EXPECT_EQ(EngineTest::FolderNames(temp.path()), (std::vector<std::string>{"store.json", "taken"}));

    // A file where a folder is needed: nothing is written.
    EXPECT_FALSE(Files::TryWriteAtomic(file / "sub.txt", "x", &why));
    EXPECT_NE(why.find("Cannot create folder"), std::string::npos) << why;
    EXPECT_EQ(Slurp(file), "kept");
}

TEST(Files, NamesFromOutsideStayInsideTheRoot) {
    struct Case {
        std::string name;
        NameForm form;
        bool ok;
    };
    // Dots count only when they make up a whole name or path part: "..hidden" passes, ".." does
    // not. A backslash is refused like a slash in a plain name. The name with a nul is built with
    // its length, as the literal alone would shrink to "a" and be accepted. In a relative path,
    // empty parts are refused as well, which rules out "a//b" and a trailing slash.
    const Case cases[] = {
        {"save.txt", NameForm::PlainName, true},
        {"AI20240131.txt", NameForm::PlainName, true},
        {"..hidden", NameForm::PlainName, true},
        {"", NameForm::PlainName, false},
        {".", NameForm::PlainName, false},
        {"..", NameForm::PlainName, false},
        {"a/b.txt", NameForm::PlainName, false},
        {"/etc/passwd", NameForm::PlainName, false},
        {"..\\up.txt", NameForm::PlainName, false},
        {std::string("a\0b", 3), NameForm::PlainName, false},
        {"Resources/lua/main.lua", NameForm::RelativePath, true},
        {"Resources/../../x", NameForm::RelativePath, false},
        {"/abs/x", NameForm::RelativePath, false},
        {"a//b", NameForm::RelativePath, false},
        {"a/./b", NameForm::RelativePath, false},
        {"a/", NameForm::RelativePath, false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(Files::IsValidName(c.name, c.form, &why), c.ok) << c.name;
        if (c.ok) {
            // Nothing has to exist under "/root": the result is compared as a path only.
            EXPECT_EQ(Files::Resolve("/root", c.name, c.form), std::filesystem::path("/root") / c.name);
        } else {
            EXPECT_FALSE(why.empty());
            try {
                Files::Resolve("/root", c.name, c.form);
                // Reached only if the call did not throw. It records the failure without leaving
                // the loop, so the remaining names are still tried.
                ADD_FAILURE() << "accepted " << c.name;
            } catch (const FileError& e) {
                EXPECT_NE(std::string(e.what()).find("Refused the file name"), std::string::npos);
            }
        }
    }
}

TEST(Files, GuardedReadTakesOnlyRegularFilesUpToTheCap) {
    EngineTest::TempDir temp;
    const auto file = temp.path() / "data.bin";
    Files::WriteAtomic(file, std::string(100, 'x'));
    EXPECT_EQ(Files::ReadGuarded(file), std::string(100, 'x'));
    // The cap is inclusive: 100 bytes pass with a limit of 100, and the table below refuses the
    // same file with 99.
    EXPECT_EQ(Files::ReadGuarded(file, 100).size(), 100u);
    const std::filesystem::path fifo = temp.path() / "pipe";
    // Opening a pipe for reading normally blocks until a writer appears, so a reader that opened
    // it plainly would hang this test rather than fail it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::filesystem::path path;
        std::size_t limit;
        std::string says;
    } refused[] = {
        {file, 99, "more than the 99 allowed"},
        {temp.path(), Files::DEFAULT_READ_LIMIT, "not a regular file"},
        {"/dev/zero", Files::DEFAULT_READ_LIMIT, "not a regular file"},
        {fifo, Files::DEFAULT_READ_LIMIT, "not a regular file"}, // and does not wait for a writer
        {temp.path() / "missing", Files::DEFAULT_READ_LIMIT, "Cannot open"},
    };
    for (const auto& r : refused) {
        try {
            Files::ReadGuarded(r.path, r.limit);
            ADD_FAILURE() << "read " << r.path;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
        }
    }
}

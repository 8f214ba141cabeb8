/*
 * Pins the digest helpers to fixed results: MD5 over text, byte vectors and files, and a 32-bit
 * string hash. The file test writes into a temporary directory and compares the file's digest with
 * that of the same bytes in memory, so one path checks the other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/Tools/Digest.h"
#include "platform/engine/Files.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Velmo::Core::Tools::Digest;
using Velmo::Core::Tools::DigestError;

TEST(Digest, Md5OfBytesTextAndFilesIsLowercaseHex) {
    EXPECT_EQ(Digest::Md5Hex(std::string_view("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Digest::Md5Hex(std::string_view("")), "d41d8cd98f00b204e9800998ecf8427e");
    const std::vector<std::uint8_t> bytes{'a', 'b', 'c'};
    EXPECT_EQ(Digest::Md5Hex(bytes), "900150983cd24fb0d6963f7d28e17f72");

    EngineTest::TempDir temp;
    // Larger than one read block, so the streaming path joins blocks.
    std::string big(200000, '\0');
    // The cast keeps the low eight bits, so index 37 gives 259 and is stored as 3. Since 7 and 256
    // share no factor, every byte value occurs, zero included.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    Engine::Files::WriteAtomic(temp.path() / "big.bin", big);
    EXPECT_EQ(Digest::Md5HexFile(temp.path() / "big.bin"), Digest::Md5Hex(big));
}

TEST(Digest, Md5OfAFileThatCannotBeReadFailsWithTheFixedMessage) {
    EngineTest::TempDir temp;
    // The second path is the directory itself: it exists but has no content to read, and must fail
    // like the missing file.
    for (const auto& path : {temp.path() / "missing.bin", temp.path()}) {
        try {
            Digest::Md5HexFile(path);
            ADD_FAILURE() << path;
        } catch (const DigestError& e) {
            // rfind with start position 0 can match at the very front only, so the text after the
            // prefix stays free.
            EXPECT_EQ(std::string(e.what()).rfind("GenerateMD5File() fail, error:", 0), 0u) << e.what();
        }
    }
}

TEST(Digest, StableHashRunsOverUtf16CodeUnits) {
    const struct {
        const char* text;
        std::int32_t hash;
    } cases[] = {
        {"", 371857150}, {"abc", 1099313834}, {"台球", 1598975699}, {"é😀x", 1322260780}, // the emoji is two code units
    };
    for (const auto& c : cases)
        EXPECT_EQ(Digest::StableHash(std::string_view(c.text)), c.hash) << c.text;
    // A NUL unit ends the text.
    EXPECT_EQ(Digest::StableHash(std::u16string_view(u"ab\0cd", 5)), 1093630535);
    // The explicit length 5 carries the units after the NUL into the view; built from the pointer
    // alone, the view would already end at the NUL.
    EXPECT_EQ(Digest::StableHash(std::u16string_view(u"ab\0cd", 5)), Digest::StableHash(std::u16string_view(u"ab")));
}

/*
 * Checks the repeating-key XOR cipher by itself, then the file stream that applies it on the way
 * to and from disk. The rule tying them together is that the key byte depends on the absolute file
 * position, so splitting data into chunks must not change the result. Expected values come from a
 * simple byte pattern and a byte-by-byte XOR.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "resources/AssetBundleStream.h"
#include "resources/SecurityUtils.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Velmo::AssetBuilder::SecurityUtils;
using Velmo::Resources::AssetBundleStream;
using Bytes = std::vector<std::uint8_t>;

Bytes Plain(std::size_t n) {
    Bytes b(n);
    // Counts up from 3 and wraps: index 252 holds 255 and index 253 holds 0. Neighbouring bytes
    // differ, so a shift by one is noticed.
    std::iota(b.begin(), b.end(), std::uint8_t{3});
    return b;
}

TEST(ContainerCipher, IsItsOwnInverseKeepsThePhaseAndPassesAnEmptyKey) {
    const Bytes plain = Plain(100);
    Bytes whole = plain;
    SecurityUtils::Decrypt(whole, "key7");
    EXPECT_NE(whole, plain);
    EXPECT_EQ(whole[0], plain[0] ^ 'k');
    // The key has four characters, so byte 5 uses index 5 % 4 = 1.
    EXPECT_EQ(whole[5], plain[5] ^ 'e');
    Bytes chunked = plain; // three chunks at their file positions give the whole result
    SecurityUtils::Decrypt(std::span(chunked).subspan(0, 7), "key7", 0);
    // Position 7 starts at key index 3; restarting the key at index 0 here would garble the chunk.
    SecurityUtils::Decrypt(std::span(chunked).subspan(7, 50), "key7", 7);
    SecurityUtils::Decrypt(std::span(chunked).subspan(57), "key7", 57);
    EXPECT_EQ(chunked, whole);
    SecurityUtils::Decrypt(whole, "key7");
    EXPECT_EQ(whole, plain);
    Bytes untouched = plain;
    SecurityUtils::Decrypt(untouched, "");
    EXPECT_EQ(untouched, plain);
}

TEST(ContainerCipher, LargeBuffersTakeTheBlockPathWithTheSamePhase) {
    // Past two 4 KiB blocks, odd key lengths, any start position: byte by byte the same.
    const Bytes plain = Plain(20011);
    for (const std::string key : {"k", "seven77", "a-key-of-nineteen-c"})
        for (std::uint64_t position : {0ull, 5ull, 4099ull}) {
            Bytes fast = plain;
            SecurityUtils::Decrypt(fast, key, position);
            for (std::size_t i = 0; i < plain.size(); ++i)
                ASSERT_EQ(fast[i], plain[i] ^ static_cast<std::uint8_t>(key[(i + position) % key.size()]))
                    << key << " at " << position << ", byte " << i;
        }
}

TEST(AssetBundleStreamTest, ReadsOfAnySizeAtAnyOffsetGivePlainBytesAndWritesLeaveTheCallerBuffer) {
    EngineTest::TempDir dir;
    const auto file = dir.path() / "c.bundle";
    const Bytes plain = Plain(1000);
    {
        AssetBundleStream out(file, AssetBundleStream::Mode::Create, "secret");
        const Bytes before = plain;
        out.Write(plain, 0, 333);
        out.Write(plain, 333, 667);
        EXPECT_EQ(plain, before); // enciphered a copy
    }
    // Sizes that don't divide 1000 end in a short read: 7 gives 142 full reads and then 6 bytes,
    // 64 gives 15 and then 40.
    for (int chunk : {1000, 1, 7, 64, 999}) {
        AssetBundleStream in(file, AssetBundleStream::Mode::Open, "secret");
        Bytes got;
        // Reading at offset 5 leaves five guard bytes on each side of the target range.
        Bytes buf(chunk + 10, 0xee);
        int n = 0;
        while ((n = in.Read(buf, 5, chunk)) > 0) {
            got.insert(got.end(), buf.begin() + 5, buf.begin() + 5 + n);
            for (int i : {0, 1, 2, 3, 4})
                EXPECT_EQ(buf[static_cast<std::size_t>(i)], 0xee) << chunk;     // before offset untouched
            EXPECT_EQ(buf[static_cast<std::size_t>(5 + chunk)], 0xee) << chunk; // past count untouched
        }
        EXPECT_EQ(got, plain) << chunk;
    }
    // On disk the bytes are enciphered: read with no key they differ.
    AssetBundleStream raw(file, AssetBundleStream::Mode::Open);
    Bytes disk(1000);
    EXPECT_EQ(raw.Read(disk, 0, 1000), 1000);
    EXPECT_NE(disk, plain);
    // Back at the start there is data to read, so the throw comes from the range: 5 + 6 exceeds
    // the 10-byte buffer.
    raw.Seek(0);
    Bytes bad(10);
    EXPECT_THROW(raw.Read(bad, 5, 6), std::out_of_range);
    EXPECT_THROW(raw.Read(bad, -1, 1), std::out_of_range);
    EXPECT_THROW(AssetBundleStream(dir.path() / "none", AssetBundleStream::Mode::Open), std::runtime_error);
}

} // namespace

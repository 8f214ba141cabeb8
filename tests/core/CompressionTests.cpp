/*
 * Checks gzip compression in memory by round trips, by reading a stored .gz file and by feeding in
 * damaged streams. A slice outside the input throws std::out_of_range, while a damaged stream
 * throws CompressionError with the reason in its text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "core/Compression/CompressionHelper.h"

using Velmo::Compression::CompressionError;
using Velmo::Compression::CompressionHelper;
using Bytes = std::vector<std::uint8_t>;

namespace {
// Opened as binary so that no byte is translated; a file that cannot be opened gives an empty
// result.
Bytes Fixture(const char* name) {
    std::ifstream in(std::string(VORU_FIXTURES_DIR) + "/compression/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
} // namespace

TEST(Compression, RoundTripsIncludingEmptyAndLargeInput) {
    Bytes big(300000);
    // Scrambles the index into bytes with little repetition, the same on every run.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    for (const Bytes& x : {Bytes{}, Text("abc"), big}) {
        const Bytes z = CompressionHelper::ZipCompress(x);
        // Gzip adds a 10-byte header and an 8-byte trailer, even around empty input.
        ASSERT_GE(z.size(), 18u);
        EXPECT_EQ(z[0], 0x1F); // the gzip magic
        EXPECT_EQ(z[1], 0x8B);
        EXPECT_EQ(CompressionHelper::ZipDecompress(z), x);
    }
}

TEST(Compression, ReadsASliceAndTheGzipToolsOutput) {
    const Bytes z = CompressionHelper::ZipCompress(Text("framed body"));
    Bytes framed = {1, 2, 3, 4, 5, 6};
    framed.insert(framed.end(), z.begin(), z.end());
    framed.push_back(0xEE);
    EXPECT_EQ(CompressionHelper::ZipDecompress(framed, 6, static_cast<int>(z.size())), Text("framed body"));
    // Offset 6 plus the full length ends 6 bytes past the input.
    EXPECT_THROW(CompressionHelper::ZipDecompress(framed, 6, static_cast<int>(framed.size())), std::out_of_range);
    EXPECT_THROW(CompressionHelper::ZipDecompress(framed, -1, 2), std::out_of_range);
    EXPECT_EQ(CompressionHelper::ZipDecompress(Fixture("manifest.txt.gz")), Fixture("manifest.txt"));
}

TEST(Compression, TruncatedOrCorruptStreamsThrowWithTheReason) {
    const Bytes z = CompressionHelper::ZipCompress(Text("some text that compresses into a stream"));
    const struct {
        const char* what;
        Bytes data;
        const char* says;
    } cases[] = {
        {"cut short", Bytes(z.begin(), z.end() - 5), "cut short"},
        {"not gzip", Text("plain text, no header"), "incorrect header check"},
        {"empty", {}, "cut short"},
        {"bad checksum",
         [&] {
             Bytes b = z;
             // The trailer is a 4-byte checksum and then a 4-byte length, so the sixth byte from
             // the end lies in the checksum.
             b[b.size() - 6] ^= 0xFF;
             return b;
         }(),
         "incorrect data check"},
    };
    for (const auto& c : cases) {
        try {
            CompressionHelper::ZipDecompress(c.data);
            ADD_FAILURE() << c.what;
        } catch (const CompressionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

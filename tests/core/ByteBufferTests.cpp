/*
 * Checks a ring buffer of bytes with typed reads. Writes wrap at the end of the array, reads move
 * the read index on without wrapping it, and OffsetReadIndex then releases the consumed bytes and
 * brings the index back into range. A write that does not fit is logged and dropped, whereas a
 * read past the data or a bad argument throws ByteBufferError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Tools/ByteBuffer.h"
#include "platform/engine/Debug.h"

using Velmo::Core::Tools::ByteBuffer;
using Velmo::Core::Tools::ByteBufferError;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Returns a buffer that holds exactly b with the read index at 0; n must leave room for all of b,
// since a write that does not fit is dropped.
ByteBuffer Holding(const Bytes& b, int n = 64) {
    ByteBuffer buf(n);
    buf.WriteBytes(b, static_cast<int>(b.size()));
    return buf;
}

} // namespace

TEST(ByteBuffer, ABufferMadeWithFourTakesEightBytesAndRefusesTheNinth) {
    ByteBuffer buf(4);
    // The array is twice the size asked for: 4 gives 8 here, and ReadBuffer(5) gives 10 further
    // down.
    EXPECT_EQ(buf.GetSize(), 8);
    for (std::uint8_t i = 0; i < 8; ++i)
        buf.WriteByte(i);
    Engine::Debug::Capture capture;
    buf.WriteByte(9);
    buf.WriteBytes(Bytes{1}, 1);
    // One message for each refused write, and the eight bytes already held stay as they were.
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"Buffer塞不下了!", "Buffer塞不下了!"}));
    EXPECT_EQ(buf.Length(), 8);
    for (std::uint8_t i = 0; i < 8; ++i)
        EXPECT_EQ(buf.ReadByte(), i);
    EXPECT_THROW(buf.ReadByte(), ByteBufferError);
}

TEST(ByteBuffer, AnIntStraddlingTheRingsEndIsReadWhole) {
    ByteBuffer buf(4); // size 8
    buf.WriteBytes(Bytes(6, 0xAA), 6);
    buf.OffsetReadIndex(6); // rIndex = wIndex = 6 = size - 2
    ASSERT_EQ(buf.GetReadIndex(), 6);
    const Bytes v{0x78, 0x56, 0x34, 0x12};
    buf.WriteBytes(v, 4); // two bytes at the end, two wrapped to the front
    // The write started at 6, so it ends at (6 + 4) mod 8 = 2.
    EXPECT_EQ(buf.GetWriteIndex(), 2);
    EXPECT_EQ(buf.ReadInt(), 0x12345678);
    EXPECT_EQ(buf.GetReadIndex(), 10); // reads do not wrap
    buf.OffsetReadIndex(4);            // from the read index as it stands: (10 + 4) mod 8
    EXPECT_EQ(buf.GetReadIndex(), 6);
    // The read index is 6 and the write index 2, yet nothing is held: the length cannot be found
    // by subtracting the indices.
    EXPECT_EQ(buf.Length(), 0);
}

TEST(ByteBuffer, ReleasingMoreThanIsHeldEmptiesIt) {
    ByteBuffer buf = Holding({1, 2, 3});
    // Asking for 5 when 3 are held is no error; it empties the buffer and sets both indices to 0.
    // A negative count does throw.
    buf.OffsetReadIndex(5);
    EXPECT_EQ(buf.Length(), 0);
    EXPECT_EQ(buf.GetReadIndex(), 0);
    EXPECT_EQ(buf.GetWriteIndex(), 0);
    EXPECT_THROW(buf.OffsetReadIndex(-1), ByteBufferError);
    buf.WriteBytes(Bytes{4, 5}, 2);
    buf.Clear();
    EXPECT_EQ(buf.Length(), 0);
}

TEST(ByteBuffer, FixedWidthValuesAreLittleEndian) {
    // Read in turn: 01 is true, FE FF is 0xFFFE or -2, 00 00 80 3F is 0x3F800000 or 1.0f, 02 and
    // seven zeros is 2, and the last eight bytes are 0x3FF0000000000000 or 1.0. That is 1 + 2 + 4
    // + 8 + 8 = 23 bytes.
    ByteBuffer buf = Holding({0x01, 0xFE, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0x02, 0x00, 0x00, 0x00, 0x00,
                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F});
    EXPECT_TRUE(buf.ReadBoolean());
    EXPECT_EQ(buf.ReadShort(), -2);
    EXPECT_EQ(buf.ReadFloat(), 1.0f);
    EXPECT_EQ(buf.ReadLong(), 2);
    EXPECT_EQ(buf.ReadDouble(), 1.0);
}

TEST(ByteBuffer, ReadBufferHoldsTheBytesPassedOver) {
    // A string is a two-byte count and then its bytes, so 3, 0 and "abc" make the 5 bytes passed
    // to ReadBuffer, and the 9 stays behind for the outer buffer.
    ByteBuffer buf = Holding({3, 0, 'a', 'b', 'c', 9});
    ByteBuffer inner = buf.ReadBuffer(5);
    EXPECT_EQ(buf.GetReadIndex(), 5);
    EXPECT_EQ(inner.GetSize(), 10);
    EXPECT_EQ(inner.GetReadIndex(), 0);
    EXPECT_EQ(inner.ReadString(), "abc");
    EXPECT_THROW(inner.ReadByte(), ByteBufferError);
    EXPECT_EQ(buf.ReadByte(), 9);
}

// Truncated and lying inputs: each read fails cleanly and leaves rIndex in place.
TEST(ByteBuffer, ShortAndLyingInputFailsWithTheReadIndexUnchanged) {
    // The big string counts are four bytes wide: FF FF FF FF is -1, and FF FF FF 7F is 2147483647,
    // which would overflow an int if it were added to the read index.
    const struct {
        const char* what;
        Bytes input;
        std::function<void(ByteBuffer&)> read;
    } cases[] = {
        {"empty int", {}, [](ByteBuffer& b) { b.ReadInt(); }},
        {"three bytes of an int", {1, 2, 3}, [](ByteBuffer& b) { b.ReadInt(); }},
        {"seven bytes of a double", {1, 2, 3, 4, 5, 6, 7}, [](ByteBuffer& b) { b.ReadDouble(); }},
        {"one byte of a string count", {5}, [](ByteBuffer& b) { b.ReadString(); }},
        {"string count past the data", {5, 0, 'a', 'b'}, [](ByteBuffer& b) { b.ReadString(); }},
        {"string count 65535", {0xFF, 0xFF, 'a'}, [](ByteBuffer& b) { b.ReadString(); }},
        {"negative big string", {0xFF, 0xFF, 0xFF, 0xFF}, [](ByteBuffer& b) { b.ReadBigString(); }},
        {"huge big string", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [](ByteBuffer& b) { b.ReadBigString(); }},
        {"buffer past the data", {1, 2}, [](ByteBuffer& b) { b.ReadBuffer(3); }},
        {"negative buffer", {1, 2}, [](ByteBuffer& b) { b.ReadBuffer(-1); }},
        {"negative bytes", {1, 2}, [](ByteBuffer& b) { b.ReadBytes(-4); }},
    };
    for (const auto& c : cases) {
        ByteBuffer buf = Holding(c.input, 8);
        EXPECT_THROW(c.read(buf), ByteBufferError) << c.what;
        // A string's count is read before its data is found short, so index 0 shows that the count
        // is given back too.
        EXPECT_EQ(buf.GetReadIndex(), 0) << c.what;
    }
}

TEST(ByteBuffer, BadRangesAndSizesAreRefused) {
    ByteBuffer buf(4);
    const Bytes src{1, 2, 3};
    // The arguments are an optional offset and a count. Both 0 + 4 and 2 + 2 pass the end of the
    // three bytes.
    EXPECT_THROW(buf.WriteBytes(src, 4), ByteBufferError);
    EXPECT_THROW(buf.WriteBytes(src, 2, 2), ByteBufferError);
    EXPECT_THROW(buf.WriteBytes(src, -1, 1), ByteBufferError);
    EXPECT_THROW(buf.WriteBytes(src, 0, -1), ByteBufferError);
    EXPECT_EQ(buf.Length(), 0);
    EXPECT_THROW(ByteBuffer(-1), ByteBufferError);
    EXPECT_THROW(ByteBuffer(ByteBuffer::MAX_CONSTRUCT + 1), ByteBufferError);
    // Size 0 is allowed. Indices wrap modulo the size, so the release must not get as far as
    // dividing by it.
    ByteBuffer none(0);
    none.OffsetReadIndex(1);
    EXPECT_THROW(none.ReadByte(), ByteBufferError);
}

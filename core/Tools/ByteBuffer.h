#pragma once

// The network clients' receive and send buffer: a ring of capacity `size` (twice
// the number given to the constructor) in an array of 2 × size bytes whose upper
// half mirrors the lower half, so any value starting at a read index below `size`
// is read in one piece, without wrap handling.
//
// The bytes held are the `length` bytes written before `wIndex` (in ring order).
// Reads start at `rIndex`, advance it and leave `length` alone; OffsetReadIndex
// releases bytes. Every read is checked against the bytes held: a read past them
// (network input that lies about a count, or a short frame) throws ByteBufferError
// with `rIndex` unchanged, and no count allocates more than is held.
// All multi-byte values are little-endian; text is UTF-8 (kept byte for byte).
// One thread at a time.

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Velmo::Core::Tools {

class ByteBufferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SerializeTools;

class ByteBuffer {
public:
    static constexpr const char* OVERFLOW_ERROR = "Buffer塞不下了!";
    // Largest number the constructor takes (the array is 4 × n bytes).
    static constexpr int MAX_CONSTRUCT = (1 << 28) - 1;

    // Capacity 2n; n negative or above MAX_CONSTRUCT throws ByteBufferError.
    explicit ByteBuffer(int n);
    virtual ~ByteBuffer() = default;
    ByteBuffer(ByteBuffer&&) noexcept = default;
    ByteBuffer& operator=(ByteBuffer&&) noexcept = default;

    // Appends count bytes of src (from startIndex). When they do not fit, logs the
    // overflow error and writes nothing. A range outside src, or a negative count
    // or index, throws ByteBufferError.
    void WriteBytes(std::span<const std::uint8_t> src, int count);
    void WriteBytes(std::span<const std::uint8_t> src, int startIndex, int count);
    void WriteByte(std::uint8_t b);

    std::uint8_t ReadByte() { return Read<std::uint8_t>(); }
    bool ReadBoolean() { return Read<std::uint8_t>() != 0; }
    std::int16_t ReadShort() { return Read<std::int16_t>(); }
    std::uint16_t ReadUShort() { return Read<std::uint16_t>(); }
    std::int32_t ReadInt() { return Read<std::int32_t>(); }
    std::uint32_t ReadUInt() { return Read<std::uint32_t>(); }
    float ReadFloat() { return Read<float>(); }
    std::int64_t ReadLong() { return Read<std::int64_t>(); }
    std::uint64_t ReadUlong() { return Read<std::uint64_t>(); }
    double ReadDouble() { return Read<double>(); }
    // uint16 byte count, then the bytes.
    std::string ReadString();
    // int32 byte count (negative fails), then the bytes.
    std::string ReadBigString();
    // The next len bytes, raw.
    std::vector<std::uint8_t> ReadBytes(int len);
    // A new buffer constructed with len holding the next len bytes (length = len).
    ByteBuffer ReadBuffer(int len);

    // Releases offset bytes (negative throws); releasing more than is held empties
    // the buffer.
    void OffsetReadIndex(int offset);
    void Clear();

    int GetReadIndex() const { return rIndex; }
    int GetSize() const { return size; }
    int Length() const { return length; }
    int GetWriteIndex() const { return wIndex; }
    // Bytes from rIndex to the end of the bytes held (0 when rIndex is outside them).
    int Readable() const;

protected:
    friend class SerializeTools;

    template <typename T>
    T Read() {
        const int at = CheckRead(sizeof(T));
        T v;
        std::memcpy(&v, bytes.data() + at, sizeof(T));
        rIndex = at + static_cast<int>(sizeof(T));
        return v;
    }
    // How far rIndex is into the bytes held (-1 when outside them). The bytes held
    // start `length` before wIndex, in [0, size]; rIndex may sit on either copy.
    int HeldOffset() const {
        int start = wIndex - length;
        if (start < 0)
            start += size;
        int r = rIndex;
        if (r < start)
            r += size;
        else if (r - start > size)
            r -= size;
        return rIndex < 0 || r < start || r - start > length ? -1 : r - start;
    }
    // The array index to read `width` bytes from; throws when they are not held.
    int CheckRead(std::int64_t width) const {
        int start = wIndex - length;
        if (start < 0)
            start += size;
        // The usual case: rIndex on the lower copy, inside the bytes held (which end
        // at or before 2 × size, so the array bound holds too).
        if (rIndex >= start && rIndex + width <= std::int64_t(start) + length)
            return rIndex;
        const int offset = HeldOffset();
        if (offset < 0 || offset + width > length || rIndex + width > 2 * std::int64_t(size))
            ShortRead(width);
        return rIndex;
    }
    [[noreturn]] void ShortRead(std::int64_t width) const;

    static_assert(sizeof(float) == 4 && sizeof(double) == 8, "IEEE 754 widths");

    std::vector<std::uint8_t> bytes;
    int size = 0;
    int rIndex = 0;
    int wIndex = 0;
    int length = 0;
};

} // namespace Velmo::Core::Tools

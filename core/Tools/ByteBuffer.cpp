#include "core/Tools/ByteBuffer.h"

#include <bit>

#include "platform/engine/Debug.h"

namespace Velmo::Core::Tools {

static_assert(std::endian::native == std::endian::little, "the wire form is read straight from memory");

ByteBuffer::ByteBuffer(int n) {
    if (n < 0 || n > MAX_CONSTRUCT)
        throw ByteBufferError("ByteBuffer size " + std::to_string(n) + " is outside 0.." +
                              std::to_string(MAX_CONSTRUCT));
    size = 2 * n;
    bytes.assign(static_cast<size_t>(2 * size), 0);
}

void ByteBuffer::WriteBytes(std::span<const std::uint8_t> src, int count) {
    WriteBytes(src, 0, count);
}

void ByteBuffer::WriteBytes(std::span<const std::uint8_t> src, int startIndex, int count) {
    if (startIndex < 0 || count < 0 || static_cast<size_t>(startIndex) + static_cast<size_t>(count) > src.size())
        throw ByteBufferError("WriteBytes range " + std::to_string(startIndex) + "+" + std::to_string(count) +
                              " is outside the " + std::to_string(src.size()) + " source bytes");
    if (static_cast<std::int64_t>(length) + count > size) {
        Engine::Debug::LogError(OVERFLOW_ERROR);
        return;
    }
    if (count == 0)
        return;
    const std::uint8_t* from = src.data() + startIndex;
    int w = wIndex == size ? 0 : wIndex;
    const int first = std::min(count, size - w);
    std::memcpy(bytes.data() + w, from, static_cast<size_t>(first));
    std::memcpy(bytes.data() + w + size, from, static_cast<size_t>(first));
    if (first < count) {
        const int rest = count - first;
        std::memcpy(bytes.data(), from + first, static_cast<size_t>(rest));
        std::memcpy(bytes.data() + size, from + first, static_cast<size_t>(rest));
        w = rest;
    } else {
        w += first;
    }
    wIndex = w;
    length += count;
}

void ByteBuffer::WriteByte(std::uint8_t b) {
    if (length + 1 > size) {
        Engine::Debug::LogError(OVERFLOW_ERROR);
        return;
    }
    if (wIndex == size)
        wIndex = 0;
    bytes[static_cast<size_t>(wIndex)] = b;
    bytes[static_cast<size_t>(wIndex + size)] = b;
    ++wIndex;
    ++length;
}

int ByteBuffer::Readable() const {
    const int offset = HeldOffset();
    return offset < 0 ? 0 : std::min(length - offset, 2 * size - rIndex);
}

void ByteBuffer::ShortRead(std::int64_t width) const {
    throw ByteBufferError("Read of " + std::to_string(width) + " bytes at " + std::to_string(rIndex) + " past the " +
                          std::to_string(Readable()) + " bytes held");
}

std::string ByteBuffer::ReadString() {
    const int at = CheckRead(2);
    std::uint16_t n;
    std::memcpy(&n, bytes.data() + at, 2);
    const std::int64_t total = 2 + std::int64_t(n);
    CheckRead(total);
    std::string s(reinterpret_cast<const char*>(bytes.data() + at + 2), n);
    rIndex = at + static_cast<int>(total);
    return s;
}

std::string ByteBuffer::ReadBigString() {
    const int at = CheckRead(4);
    std::int32_t n;
    std::memcpy(&n, bytes.data() + at, 4);
    if (n < 0)
        throw ByteBufferError("Negative string length " + std::to_string(n) + " at " + std::to_string(at));
    const std::int64_t total = 4 + std::int64_t(n);
    CheckRead(total);
    std::string s(reinterpret_cast<const char*>(bytes.data() + at + 4), static_cast<size_t>(n));
    rIndex = at + static_cast<int>(total);
    return s;
}

std::vector<std::uint8_t> ByteBuffer::ReadBytes(int len) {
    if (len < 0)
        throw ByteBufferError("Negative byte count " + std::to_string(len));
    const int at = CheckRead(len);
    std::vector<std::uint8_t> out(bytes.begin() + at, bytes.begin() + at + len);
    rIndex = at + len;
    return out;
}

ByteBuffer ByteBuffer::ReadBuffer(int len) {
    if (len < 0)
        throw ByteBufferError("Negative buffer length " + std::to_string(len));
    const int at = CheckRead(len);
    ByteBuffer out(len);
    out.WriteBytes(std::span<const std::uint8_t>(bytes.data() + at, static_cast<size_t>(len)), len);
    rIndex = at + len;
    return out;
}

void ByteBuffer::OffsetReadIndex(int offset) {
    if (offset < 0)
        throw ByteBufferError("Negative read offset " + std::to_string(offset));
    length -= offset;
    if (length < 0 || size == 0) {
        length = 0;
        rIndex = 0;
        wIndex = 0;
        return;
    }
    rIndex = static_cast<int>((std::int64_t(rIndex) + offset) % size);
}

void ByteBuffer::Clear() {
    length = 0;
    rIndex = 0;
    wIndex = 0;
}

} // namespace Velmo::Core::Tools

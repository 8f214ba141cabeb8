#pragma once

// The networking receive buffer: the core ring buffer that also cuts the bytes it
// holds into frames (int32 length = body + 2, uint16 id, body; little-endian) and
// builds their records through the protocol factory.

#include <memory>
#include <optional>
#include <vector>

#include "core/Tools/ByteBuffer.h"
#include "net/IRltProto.h"

namespace Velmo::Networking {

class ByteBuffer : public Velmo::Core::Tools::ByteBuffer {
public:
    using Velmo::Core::Tools::ByteBuffer::ByteBuffer;

    const std::vector<std::uint8_t>& GetBytes() const { return bytes; }
    void Debug128(const char*) {}

    // The records of the whole frames held; none when fewer than 6 bytes are held.
    // A frame whose length is below 2 ends the pass (error); an incomplete frame ends
    // it too and stays held (warning); a frame no record can be built from is skipped
    // by its length (error "null proto <id>").
    std::optional<std::vector<std::unique_ptr<IRltProto>>> ReadProtocol();

    // Moves the read index (the factory's decoders read bodies through it).
    void SetReadIndex(int index) { rIndex = index; }
};

} // namespace Velmo::Networking

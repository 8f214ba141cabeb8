#pragma once

// The networking receive buffer: the core ring buffer that also cuts the bytes it
// holds into frames (int32 length = body + 2, uint16 id, body; little-endian) and
// builds their records through the protocol factory.

#include <memory>
#include <optional>
#include <string>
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
    // A frame whose length is below 2, or above what the ring holds, ends the pass
    // (error, FrameError); an incomplete frame ends it too and stays held (warning); a
    // frame no record can be built from is skipped by its length (error "null proto
    // <id>"). Compressed bodies are unzipped first.
    std::optional<std::vector<std::unique_ptr<IRltProto>>> ReadProtocol();

    // Why the held bytes cannot be cut any further (a length below 2, or a frame longer
    // than the ring holds); empty while the stream is sound. The link is lost then.
    const std::string& FrameError() const { return frameError_; }
    void ClearFrameError() { frameError_.clear(); }

    // Bodies unzip to at most this many ring capacities.
    static constexpr int MAX_UNZIPPED_RINGS = 64;

    // Moves the read index (the factory's decoders read bodies through it).
    void SetReadIndex(int index) { rIndex = index; }

private:
    std::string frameError_;
};

} // namespace Velmo::Networking

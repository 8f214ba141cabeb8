// libFuzzer harness: script message files read back (ReadLuaProtoFile's decoding),
// with one script protocol registered whose decoder reads what its body claims.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/UtilsVoruPart.h"
#include "net/ByteBuffer.h"
#include "net/ProtocolFactory.h"
#include "platform/engine/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        Velmo::Networking::LuaProtoCodec codec;
        codec.decode = [](Velmo::Networking::ByteBuffer& b, int) {
            // A table that trusts its own counts: a uint16 length, then that many bytes.
            int n = b.ReadUShort();
            auto bytes = b.ReadBytes(n);
            return std::string(bytes.begin(), bytes.end());
        };
        Velmo::Networking::ProtocolFactory::Instance().RegisterLuaProto(301, codec);
        Velmo::Networking::ProtocolFactory::Instance().RegisterLuaProto(7, codec);
        return true;
    }();
    (void)ready;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)Velmo::Core::Tools::UtilsVoruPart::DecodeLuaProtoFile(bytes);
    return 0;
}

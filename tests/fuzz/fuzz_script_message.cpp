// libFuzzer harness: received script message bodies read through their type tables
// (SerializeJsonTools and the built-in codecs, through ProtocolFactory::CreateProto),
// and what they read to written back. The first byte picks the message: every code,
// arrays of each kind, a message nesting arrays of itself, a compressed nested one, a
// stop-decoding result code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/ByteBuffer.h"
#include "net/ProtocolFactory.h"
#include "net/RltLuaMessage.h"
#include "platform/engine/Debug.h"

namespace {

using namespace Velmo::Networking;

const std::vector<std::uint16_t> kIds = {1, 2, 3, 4, 5};

void Register() {
    auto& f = ProtocolFactory::Instance();
    const std::string head = R"({"Name":"r","Type":1,"Table":[{"Name":"ID","Type":8},)";
    f.AddLuaProto(1,
                  head + R"({"Name":"c","Type":9,"StopDecodeIfNotEqual":true,"CheckValue":0},)"
                         R"({"Name":"b","Type":3},{"Name":"i8","Type":5},{"Name":"u8","Type":6},)"
                         R"({"Name":"i16","Type":7},{"Name":"u16","Type":8},{"Name":"u32","Type":10},)"
                         R"({"Name":"i64","Type":11},{"Name":"u64","Type":12},{"Name":"f","Type":13},)"
                         R"({"Name":"d","Type":14},{"Name":"s","Type":18},{"Name":"big","Type":104},)"
                         R"({"Name":"o","Type":1,"Table":[{"Name":"x","Type":9}]},{"Name":"bad","Type":77}]})",
                  false);
    f.AddLuaProto(2,
                  head + R"({"Name":"n","Type":101,"Table":[{"Name":"e","Type":18}]},)"
                         R"({"Name":"c","Type":102,"Table":[{"Name":"a","Type":6},{"Name":"b","Type":1}]},)"
                         R"({"Name":"v","Type":103,"Table":[{"Name":"k","Type":1,"Table":[{"Name":"p","Type":9}]},)"
                         R"({"Name":"k","Type":2,"Table":[{"Name":"s","Type":18},{"Name":"t","Type":6}]}]},)"
                         R"({"Name":"x","Type":106}]})",
                  false);
    f.AddLuaProto(3, head + R"({"Name":"self","Type":105},{"Name":"e","Type":101,"Table":[{"Name":"o","Type":1}]}]})",
                  false);
    f.AddLuaProto(4, head + R"({"Name":"z","Type":9}]})", true);
    f.AddLuaProto(5, head + R"({"Name":"list","Type":105}]})", false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        Register();
        return true;
    }();
    (void)ready;
    if (size < 1)
        return 0;
    const std::uint16_t id = kIds[data[0] % kIds.size()];
    const int n = static_cast<int>(size - 1);
    ByteBuffer body(n > 0 ? n : 1);
    body.WriteBytes(std::span<const std::uint8_t>(data + 1, size - 1), n);
    auto record = ProtocolFactory::Instance().CreateProto(id, body, n);
    if (!record)
        return 0;
    // What was read is written back (it may not encode: a failing code leaves fields out).
    try {
        ProtocolFactory::Instance().GetLuaProtocolBytes(ReqLuaMessage(id, dynamic_cast<RltLuaMessage&>(*record).Data));
    } catch (const std::exception&) {
    }
    return 0;
}

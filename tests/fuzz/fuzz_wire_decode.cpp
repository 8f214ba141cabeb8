// libFuzzer harness: the byte buffer and the wire decoder over any received bytes.
// The first byte picks the null-marker form; the rest is the frame body.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Tools/SerializeTools.h"
#include "platform/engine/Debug.h"

namespace {

using namespace Velmo::Core::Tools;

enum class Kind : std::int16_t { A = 1, B = 2 };

// Id() is pure virtual, so a Base cannot be created itself; a decoded shape or child has to be a
// derived type, here Leaf.
struct Base {
    virtual ~Base() = default;
    virtual int Id() const = 0;
    std::int32_t tag = 0;
    static auto Members() { return std::make_tuple(Engine::Member("tag", &Base::tag)); }
};
// Members() lists Leaf's own fields first and appends those of Base, so tag comes last.
struct Leaf : Base {
    std::string text;
    std::unique_ptr<Base> child; // recursion through data
    int Id() const override { return 1; }
    static auto Members() {
        return std::tuple_cat(
            std::make_tuple(Engine::Member("text", &Leaf::text), Engine::Member("child", &Leaf::child)),
            Base::Members());
    }
};

struct Inner {
    double d = 0;
    std::vector<std::int64_t> longs;
    static auto Members() {
        return std::make_tuple(Engine::Member("d", &Inner::d), Engine::Member("longs", &Inner::longs));
    }
};

// Mixes plain values, big strings and bytes, lists, an optional and a polymorphic pointer, so one
// decode passes through many readers.
struct Message {
    bool ok = false;
    Kind kind = Kind::A;
    std::string name;
    BigString note;
    BigBytes blob;
    std::vector<Inner> inners;
    std::optional<Engine::RectInt> rect;
    std::unique_ptr<Base> shape;
    std::vector<std::string> names;
    static auto Members() {
        return std::make_tuple(Engine::Member("ok", &Message::ok, StopDecodeIfNotEqualAttribute<bool>{true}),
                               Engine::Member("kind", &Message::kind), Engine::Member("name", &Message::name),
                               Engine::Member("note", &Message::note), Engine::Member("blob", &Message::blob),
                               Engine::Member("inners", &Message::inners), Engine::Member("rect", &Message::rect),
                               Engine::Member("shape", &Message::shape), Engine::Member("names", &Message::names));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Runs once, on the first input, and before the first GetObject, which needs Leaf registered
    // under Base to build shape and child.
    static const bool ready = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        SerializeTools::RegisterType<Base, Leaf>("Assembly-CSharp");
        return true;
    }();
    (void)ready;
    // The flag byte is read next, so an input without one has to leave here.
    if (size == 0)
        return 0;
    // Just the lowest bit counts: 2 gives false, 3 gives true.
    const bool nullable = data[0] & 1;
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    // The starting size is below the body's from three bytes on (10 bytes ask for 6), so
    // WriteBytes also meets a body larger than that size.
    ByteBuffer buffer(static_cast<int>(body.size() / 2 + 1));
    buffer.WriteBytes(body, static_cast<int>(body.size()));
    // Encoding shares the try block, so it runs only on a message that decoded to the end. A
    // std::exception from either is an accepted outcome.
    try {
        Message m = SerializeTools::GetObject<Message>(buffer, nullable);
        // Whatever decoded writes again.
        (void)SerializeTools::GetObjectBytes(m, true);
    } catch (const std::exception&) {
    }
    // The raw reads on what is left.
    try {
        // The loop has no exit of its own; it ends when one of the reads throws.
        while (true) {
            (void)buffer.ReadString();
            (void)buffer.ReadBigString();
            (void)buffer.ReadBuffer(buffer.ReadByte());
            buffer.OffsetReadIndex(buffer.ReadByte());
        }
    } catch (const std::exception&) {
    }
    return 0;
}

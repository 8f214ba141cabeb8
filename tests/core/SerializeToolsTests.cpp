#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Tools/SerializeTools.h"

using namespace Velmo::Core::Tools;
using Bytes = std::vector<std::uint8_t>;

namespace WireTest {

enum class Small : std::int16_t { MinusTwo = -2 };
enum class Plain : int { Five = 5 };
enum class Tiny : std::uint8_t { Seven = 7 };

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("x", &Point::x), Engine::Member("y", &Point::y));
    }
};

struct Gate {
    bool ok = false;
    std::int32_t after = 42;
    std::string tail = "default";
    static auto Members() {
        return std::make_tuple(Engine::Member("ok", &Gate::ok, StopDecodeIfNotEqualAttribute<bool>{true}),
                               Engine::Member("after", &Gate::after), Engine::Member("tail", &Gate::tail));
    }
};

struct Shape {
    virtual ~Shape() = default;
    virtual int Kind() const = 0;
    std::int16_t id = 0;
    static auto Members() { return std::make_tuple(Engine::Member("id", &Shape::id)); }
};
struct Circle : Shape {
    float radius = 0;
    int Kind() const override { return 1; }
    static auto Members() {
        return std::tuple_cat(std::make_tuple(Engine::Member("radius", &Circle::radius)), Shape::Members());
    }
};
struct Hexagon : Shape {
    int Kind() const override { return 6; }
    static auto Members() { return Shape::Members(); }
};

struct Message {
    std::int32_t number = 0;
    std::string name;
    std::vector<std::uint16_t> values;
    std::optional<Point> where;
    std::unique_ptr<Shape> shape;
    BigString note;
    static auto Members() {
        return std::make_tuple(Engine::Member("number", &Message::number), Engine::Member("name", &Message::name),
                               Engine::Member("values", &Message::values), Engine::Member("where", &Message::where),
                               Engine::Member("shape", &Message::shape), Engine::Member("note", &Message::note));
    }
};

struct Node {
    std::unique_ptr<Node> next;
    static auto Members() { return std::make_tuple(Engine::Member("next", &Node::next)); }
};

ByteBuffer Holding(const Bytes& b) {
    ByteBuffer buf(static_cast<int>(b.size()) + 1);
    buf.WriteBytes(b, static_cast<int>(b.size()));
    return buf;
}

} // namespace WireTest

using namespace WireTest;

class Wire : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SerializeTools::RegisterType<Shape, Circle>("Assembly-CSharp"); }
};

TEST_F(Wire, ValuesHaveTheDocumentedForms) {
    using S = SerializeTools;
    EXPECT_EQ(S::GetObjectBytes(std::string("abc"), false), (Bytes{3, 0, 'a', 'b', 'c'}));
    EXPECT_EQ(S::GetObjectBytes(BigString{"abc"}, false), (Bytes{3, 0, 0, 0, 'a', 'b', 'c'}));
    EXPECT_EQ(S::GetObjectBytes(BigBytes{{9, 8}}, false), (Bytes{2, 0, 0, 0, 9, 8}));
    EXPECT_EQ(S::GetObjectBytes(BigBytes{}, true), (Bytes{1, 0, 0, 0, 0}));
    EXPECT_EQ(S::GetObjectBytes(Small::MinusTwo, false), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(S::GetObjectBytes(Plain::Five, false), (Bytes{5, 0, 0, 0}));
    EXPECT_EQ(S::GetObjectBytes(Tiny::Seven, false), (Bytes{7}));
    EXPECT_EQ(S::GetObjectBytes(std::vector<std::uint16_t>{1, 2, 3}, false), (Bytes{3, 0, 1, 0, 2, 0, 3, 0}));
    EXPECT_EQ(S::GetObjectBytes(std::string(), false), (Bytes{0, 0}));
    EXPECT_EQ(S::GetObjectBytes(true, false), (Bytes{1}));
    EXPECT_EQ(S::GetObjectBytes(Engine::RectInt{1, 2, 3, 4}, false),
              (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));
    // Null markers precede composites only.
    EXPECT_EQ(S::GetObjectBytes(Point{1, 2}, true), (Bytes{1, 1, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(S::GetObjectBytes(std::optional<Point>(), true), (Bytes{0}));
    EXPECT_EQ(S::GetObjectBytes(std::vector<Point>{{}}, true), (Bytes{1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_THROW(S::GetObjectBytes(std::optional<Point>(), false), SerializeError);
}

TEST_F(Wire, RecordsRoundTripWithAndWithoutMarkers) {
    for (bool flag : {false, true}) {
        Message m;
        m.number = -7;
        m.name = "台球";
        m.values = {1, 65535};
        m.where = Point{3, -4};
        auto c = std::make_unique<Circle>();
        c->radius = 2.5f;
        c->id = 11;
        m.shape = std::move(c);
        m.note.Value = std::string(70000, 'n');
        const Bytes bytes = SerializeTools::GetObjectBytes(m, flag);
        ByteBuffer buf = Holding(bytes);
        Message back = SerializeTools::GetObject<Message>(buf, flag);
        EXPECT_EQ(buf.GetReadIndex(), static_cast<int>(bytes.size()));
        EXPECT_EQ(back.number, -7);
        EXPECT_EQ(back.name, "台球");
        EXPECT_EQ(back.values, m.values);
        EXPECT_EQ(back.where, m.where);
        auto* circle = dynamic_cast<Circle*>(back.shape.get());
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(circle->radius, 2.5f);
        EXPECT_EQ(circle->id, 11);
        EXPECT_EQ(back.note, m.note);
    }
    // The abstract member names its type: full name, then module name.
    Message m;
    m.shape = std::make_unique<Circle>();
    const Bytes bytes = SerializeTools::GetObjectBytes(m, true);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("WireTest.Circle"), std::string::npos);
    EXPECT_NE(text.find("Assembly-CSharp"), std::string::npos);
}

TEST_F(Wire, AFailedCheckValueStopsTheRecord) {
    ByteBuffer buf = Holding({0, 9, 0, 0, 0, 1, 0, 'x'});
    Gate g = SerializeTools::GetObject<Gate>(buf, false);
    EXPECT_FALSE(g.ok);
    EXPECT_EQ(g.after, 42);
    EXPECT_EQ(g.tail, "default");
    EXPECT_EQ(buf.GetReadIndex(), 1);
    ByteBuffer pass = Holding({1, 9, 0, 0, 0, 1, 0, 'x'});
    Gate g2 = SerializeTools::GetObject<Gate>(pass, false);
    EXPECT_EQ(g2.after, 9);
    EXPECT_EQ(g2.tail, "x");
    // FillObject from an index skips the members before it (the message number).
    Point p;
    ByteBuffer rest = Holding({5, 0, 0, 0});
    SerializeTools::FillObject(p, rest, 1, false);
    EXPECT_EQ(p, (Point{0, 5}));
}

TEST_F(Wire, UnregisteredTypesTooLongValuesAndLyingInputAreRefused) {
    Message m;
    m.shape = std::make_unique<Hexagon>();
    EXPECT_THROW(SerializeTools::GetObjectBytes(m, false), SerializeError);

    // A peer naming a type that is not registered for the base.
    Bytes wire(16, 0); // number, empty name and values, the point
    const std::string type = "WireTest.Hexagon", module = "Assembly-CSharp";
    wire.push_back(static_cast<std::uint8_t>(type.size()));
    wire.push_back(0);
    wire.insert(wire.end(), type.begin(), type.end());
    wire.push_back(static_cast<std::uint8_t>(module.size()));
    wire.push_back(0);
    wire.insert(wire.end(), module.begin(), module.end());
    wire.insert(wire.end(), {0, 0, 0, 0, 0, 0});
    ByteBuffer buf = Holding(wire);
    try {
        SerializeTools::GetObject<Message>(buf, false);
        ADD_FAILURE();
    } catch (const SerializeError& e) {
        EXPECT_NE(std::string(e.what()).find("WireTest.Hexagon,Assembly-CSharp"), std::string::npos) << e.what();
    }
    EXPECT_EQ(buf.GetReadIndex(), 0);

    Message tooLong;
    tooLong.name = std::string(65536, 'a');
    try {
        SerializeTools::GetObjectBytes(tooLong, false);
        ADD_FAILURE();
    } catch (const SerializeError& e) {
        EXPECT_NE(std::string(e.what()).find("\"name\""), std::string::npos) << e.what();
    }
    EXPECT_THROW(SerializeTools::GetObjectBytes(std::vector<bool>(65536), false), SerializeError);

    // A list count that lies, and a negative big-bytes count.
    ByteBuffer lying = Holding({0xFF, 0xFF, 1, 0});
    EXPECT_THROW(SerializeTools::GetObject<std::vector<std::uint16_t>>(lying, false), ByteBufferError);
    EXPECT_EQ(lying.GetReadIndex(), 0);
    ByteBuffer negative = Holding({0xFE, 0xFF, 0xFF, 0xFF});
    EXPECT_THROW(SerializeTools::GetObject<BigBytes>(negative, false), SerializeError);
    EXPECT_EQ(negative.GetReadIndex(), 0);

    // Nesting without end through a recursive record.
    Bytes deep(200, 1);
    ByteBuffer chain = Holding(deep);
    EXPECT_THROW(SerializeTools::GetObject<Node>(chain, true), SerializeError);
}

/*
 * Checks how C++ classes are bound to Lua and how long the objects behind the script's userdata
 * live. The Demo part covers member access, overloads, class identity, ownership and error texts.
 * The Life part covers handles into other objects: members, list elements and owned parts that may
 * die before the script lets go. The fixtures register the classes on the Lua state in SetUp,
 * before a snippet runs. Tests that expose a local object clear its global before they return,
 * because the object is gone by the time TearDown runs.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include "LuaTestFixture.h"
#include "platform/engine/LiveToken.h"
#include "platform/lua/LuaClass.h"

using namespace Lua;
using LuaTest::LuaFixture;

namespace Demo {

// Shapes alive right now, copies included. gShared below is one of them, so tests compare with an
// earlier count and not with zero.
inline int liveShapes = 0;

struct Shape {
    Shape() { ++liveShapes; }
    Shape(const Shape&) { ++liveShapes; }
    virtual ~Shape() { --liveShapes; }
    std::string name = "shape";
    virtual double Area() const { return 0.0; }
    int Sides() const { return 0; }
};

enum class Color { Red = 1, Blue = 2 };

// Area uses 3 for pi, which keeps the results exact: radius 2 gives 3 * 2 * 2 = 12. The Grow
// overloads change the radius by clearly different amounts, which shows which one a script call
// reached.
struct Circle : Shape {
    Circle() = default;
    explicit Circle(float r) : radius(r) {}
    float radius = 1.0f;
    Color color = Color::Red;
    Engine::float3 centre;
    double Area() const override { return 3.0 * radius * radius; }
    void Grow(float by) { radius += by; }
    void Grow(float by, int times) { radius += by * static_cast<float>(times); }
    void Grow(int steps) { radius += 100.0f * static_cast<float>(steps); }
    void Grow(const std::string& how) { radius = how == "double" ? radius * 2.0f : radius; }
    bool SameAs(const Shape* other) const { return other == this; }
    // Out values come back after the result.
    float Split(float v, float& whole, Engine::float3& pos) const {
        whole = static_cast<float>(static_cast<int>(v));
        pos = {v, v, v};
        return v - whole;
    }
    void Fail(std::string message) { throw std::runtime_error("circle failed: " + message); }
    static inline int count = 7;
    static inline const float PI_ISH = 3.0f;
    static int Twice(int x) { return 2 * x; }
};

struct Pair {
    int a = 0;
    int b = 0;
};

Circle gShared(2.0f);
// Set by one test for the length of its call; while null, AreaAfterCollect collects nothing.
lua_State* gCollectIn = nullptr;

// Runs a full collection in the middle of a native call.
double AreaAfterCollect(const Shape* s) {
    // The collection comes before s is read: if the bound call did not keep its argument
    // reachable, s would point to a deleted shape here.
    if (gCollectIn)
        lua_gc(gCollectIn, LUA_GCCOLLECT);
    return s->Area();
}

// Shape is registered before Circle, which names it as its base. Each cast picks one C++ overload
// of Grow; the four share one Lua name and are told apart when the script calls. A lambda given to
// Method takes the object as its first parameter.
void Register(LuaState& state) {
    LuaClass<Shape>(state, "Demo.Shape")
        .Method("Area", &Shape::Area)
        .Field("name", &Shape::name)
        .Property("Sides", &Shape::Sides);
    LuaClass<Circle>(state, "Demo.Circle")
        .Base<Shape>()
        .Constructor<>()
        .Constructor<float>()
        .Field("radius", &Circle::radius)
        .Field("color", &Circle::color)
        .Field("centre", &Circle::centre)
        .Method("Grow", static_cast<void (Circle::*)(int)>(&Circle::Grow))
        .Method("Grow", static_cast<void (Circle::*)(float)>(&Circle::Grow))
        .Method("Grow", static_cast<void (Circle::*)(float, int)>(&Circle::Grow))
        .Method("Grow", static_cast<void (Circle::*)(const std::string&)>(&Circle::Grow))
        .Method("SameAs", &Circle::SameAs)
        .Method("Split", &Circle::Split)
        .Method("Fail", &Circle::Fail)
        .Method("Diameter", [](Circle& c) { return 2.0f * c.radius; })
        .Method("Rename", [](Circle& c, std::string_view a, const char* b) { c.name = std::string(a) + (b ? b : "-"); })
        .StaticField("count", &Circle::count)
        .StaticField("PI_ISH", &Circle::PI_ISH)
        .StaticMethod("Twice", &Circle::Twice)
        .StaticMethod("AreaAfterCollect", &AreaAfterCollect)
        .StaticProperty("Shared", [] { return &gShared; })
        .Enum<Color>("Color", {{"Red", Color::Red}, {"Blue", Color::Blue}});
    LuaClass<Pair>(state, "Pair").Constructor<>().Field("a", &Pair::a).Field("b", &Pair::b);
}

} // namespace Demo

class LuaClassFixture : public LuaFixture {
protected:
    void SetUp() override {
        LuaFixture::SetUp();
        Demo::Register(*state);
    }
};

TEST_F(LuaClassFixture, FieldsPropertiesMethodsAndStaticsAtTheirDottedPath) {
    Demo::Circle c(1.5f);
    state->SetGlobal("c", &c);
    // A nil passed for a const char* arrives as null, so Rename appends "-" and gives "cue-".
    // Area, Sides and name come from Shape, reached through the Circle userdata.
    Run(R"(
        assert(c.radius == 1.5)
        c.radius = 2
        c.name = "cue"
        assert(c:Area() == 12, "area through the base method table")
        assert(c.Sides == 0)
        assert(c:Diameter() == 4)
        c:Rename("cu" .. "e", nil)
        assert(c.name == "cue-")
        assert(Demo.Circle.count == 7)
        Demo.Circle.count = 9
        assert(Demo.Circle.PI_ISH == 3)
        assert(Demo.Circle.Twice(21) == 42)
        assert(Demo.Circle.Shared.radius == 2)
        assert(c.color == Demo.Circle.Color.Red)
        c.color = Demo.Circle.Color.Blue
        c.centre = { x = 1, y = 2, z = 3 }
        assert(c.centre.z == 3)
    )");
    EXPECT_EQ(c.radius, 2.0f);
    EXPECT_EQ(c.name, "cue-");
    EXPECT_EQ(Demo::Circle::count, 9);
    EXPECT_EQ(c.color, Demo::Color::Blue);
    EXPECT_EQ(c.centre, (Engine::float3{1.0f, 2.0f, 3.0f}));
    // count is static and outlives the test, so the 9 written by the script is undone.
    Demo::Circle::count = 7;
    state->SetGlobal("c", nullptr);
}

TEST_F(LuaClassFixture, OverloadsResolveByCountThenLuaType) {
    Demo::Circle c(1.0f);
    state->SetGlobal("c", &c);
    // The radius carries over from call to call: 1 + 1.0 = 2, then 2 + 1 * 3 = 5, doubled to 10,
    // plus 100 for one int step, then 110 + 5 * 2 = 120.
    Run("c:Grow(1.0)"); // a float takes the float overload even when integral
    EXPECT_EQ(c.radius, 2.0f);
    Run("c:Grow(1, 3)");
    EXPECT_EQ(c.radius, 5.0f);
    Run("c:Grow('double')");
    EXPECT_EQ(c.radius, 10.0f);
    Run("c:Grow(1)"); // an integer takes the int overload
    EXPECT_EQ(c.radius, 110.0f);
    Run("c:Grow(10 / 2, 2)"); // one overload of that count reads 5.0 as an integer
    EXPECT_EQ(c.radius, 120.0f);
    state->SetGlobal("c", nullptr);
}

TEST_F(LuaClassFixture, OutValuesReturnAfterTheResult) {
    Demo::Circle c;
    state->SetGlobal("c", &c);
    // The two nils fill the places of the reference parameters; their values come back as second
    // and third results, after the return value 0.75.
    Run(R"(
        frac, whole, pos = c:Split(2.75, nil, nil)
        assert(frac == 0.75 and whole == 2 and pos.x == 2.75, tostring(frac) .. " " .. tostring(whole))
    )");
    state->SetGlobal("c", nullptr);
}

TEST_F(LuaClassFixture, SameObjectSameUserdataAndBaseClassArguments) {
    Demo::Circle c;
    Demo::Shape* asShape = &c;
    state->SetGlobal("a", &c);
    state->SetGlobal("b", asShape);
    Run(R"(
        assert(rawequal(a, b), "one userdata per object")
        assert(b:SameAs(a))
        assert(b.radius == 1, "seen through the base first, the userdata keeps the derived class")
    )");
    // Pushed through a base pointer first, an object still gets its own class.
    Demo::Circle other;
    // The static type is Shape, yet the radius field and the Demo.Circle name show that the
    // object's run-time class is looked up.
    state->SetGlobal("viaBase", static_cast<Demo::Shape*>(&other));
    Run("assert(viaBase.radius == 1 and tostring(viaBase):find('Demo.Circle'))");
    state->SetGlobal("viaBase", nullptr);
    lua_getglobal(L(), "a");
    EXPECT_EQ(To<Demo::Shape*>(L(), -1), asShape);
    EXPECT_EQ(To<Demo::Circle*>(L(), -1), &c);
    lua_pop(L(), 1);
    state->SetGlobal("a", nullptr);
    state->SetGlobal("b", nullptr);
}

TEST_F(LuaClassFixture, DestroyedObjectsReadAsNilAndRefuseAccess) {
    auto* c = new Demo::Circle();
    state->SetGlobal("dead", c);
    // Told before the delete, while the address still belongs to this object; the script keeps its
    // userdata, now marked dead.
    LuaState::ObjectDestroyed(c);
    delete c;
    lua_getglobal(L(), "dead");
    EXPECT_EQ(To<Demo::Circle*>(L(), -1), nullptr);
    // A dead object passes the check as null even when asked for by its base class; the error
    // comes from member access.
    EXPECT_EQ(Check<Demo::Shape*>(L(), -1), nullptr);
    lua_pop(L(), 1);
    Run(R"(
        ok, err = pcall(function() return dead.radius end)
        assert(not ok and err:find("destroyed"), err)
        assert(tostring(dead):find("destroyed"))
    )");
    state->SetGlobal("dead", nullptr);
}

TEST_F(LuaClassFixture, ScriptCreatedObjectsAreOwnedAndCollected) {
    int before = Demo::liveShapes;
    // The locals end with the chunk, so nothing refers to the circles and one full collection must
    // delete both.
    Run(R"(
        local made = Demo.Circle.New(3)
        assert(made.radius == 3 and made:Area() == 27)
        local default = Demo.Circle.New()
        assert(default.radius == 1)
        local p = Pair.New()
        p.a = 4
        assert(p.a == 4 and p.b == 0)
    )");
    lua_gc(L(), LUA_GCCOLLECT);
    EXPECT_EQ(Demo::liveShapes, before);
    // Objects alive at close are deleted with the state.
    Run("keep = Demo.Circle.New(1)");
    EXPECT_EQ(Demo::liveShapes, before + 1);
    state->Close();
    EXPECT_EQ(Demo::liveShapes, before);
}

TEST_F(LuaClassFixture, ArgumentsStayAliveDuringTheNativeCall) {
    Demo::gCollectIn = L();
    // The only reference to the new circle is the argument slot.
    Run("assert(Demo.Circle.AreaAfterCollect(Demo.Circle.New(2)) == 12)");
    Demo::gCollectIn = nullptr;
}

TEST_F(LuaClassFixture, ByValueClassesCopyAcrossTheBoundary) {
    Demo::Pair p{1, 2};
    state->SetGlobal("p", p);
    Run("p.a = 10");
    EXPECT_EQ(p.a, 1); // the script holds its own copy
    lua_getglobal(L(), "p");
    auto copy = To<Demo::Pair>(L(), -1);
    lua_pop(L(), 1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->a, 10);
    state->SetGlobal("p", nullptr);
}

TEST_F(LuaClassFixture, CppExceptionBecomesALuaError) {
    Demo::Circle c;
    state->SetGlobal("c", &c);
    // c.Fail is passed without a call, so c has to be given as its first argument. The message
    // runs to 20 * 13 = 260 characters, and the error must name class and method in front of it.
    Run(R"(
        ok, err = pcall(c.Fail, c, string.rep("long message ", 20))
        assert(not ok)
        assert(err:find("Demo.Circle.Fail: circle failed: long message"), err)
        -- the state is still usable afterwards
        assert(c:Area() == 3)
    )");
    state->SetGlobal("c", nullptr);
}

struct MustFail {
    const char* snippet;
    const char* error;
};

class LuaMustFail : public LuaClassFixture, public ::testing::WithParamInterface<MustFail> {};

TEST_P(LuaMustFail, RaisesAClearError) {
    Demo::Circle c;
    auto* dead = new Demo::Circle();
    state->SetGlobal("c", &c);
    state->SetGlobal("dead", dead);
    LuaState::ObjectDestroyed(dead);
    delete dead;
    try {
        Run(GetParam().snippet);
        ADD_FAILURE() << "no error from: " << GetParam().snippet;
    } catch (const LuaException& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().error), std::string::npos) << e.what();
    }
    state->SetGlobal("c", nullptr);
    state->SetGlobal("dead", nullptr);
}

// Argument numbers count the object before the colon as the first: in c:Grow(1, 2.5) the 2.5 is
// argument 3, and c:Grow(1, 2, 3) has 4. 2^40 is a float with a whole value, so it gets past the
// integer test and fails on the range of int.
INSTANTIATE_TEST_SUITE_P(
    Bindings, LuaMustFail,
    ::testing::Values(
        MustFail{"local x = c.nothing", "Demo.Circle has no member 'nothing'"},
        MustFail{"c.nothing = 1", "Demo.Circle has no field 'nothing'"},
        MustFail{"c.Sides = 3", "property 'Sides' of Demo.Shape is read-only"},
        MustFail{"c.radius = 'big'", "number expected, got string"},
        MustFail{"c:Grow({})", "no overload matches the arguments (Demo.Circle, table)"},
        MustFail{"c:Grow(1, 2.5)", "bad argument #3 to 'Demo.Circle.Grow' (number has no integer representation)"},
        MustFail{"c:Grow(1, 2, 3)", "no overload takes 4 argument(s)"},
        MustFail{"c.Split(nil, 1)", "bad argument #1 to 'Demo.Circle.Split' (Demo.Circle expected, got nil)"},
        MustFail{"c:Split('x')", "bad argument #2 to 'Demo.Circle.Split' (number expected, got string)"},
        MustFail{"Demo.Circle.Twice(1.5)", "number has no integer representation"},
        MustFail{"Demo.Circle.Twice(2^40)", "out of range"},
        MustFail{"Demo.Circle.PI_ISH = 4", "static property 'PI_ISH' of Demo.Circle is read-only"},
        MustFail{"Demo.Circle.nope = 1", "Demo.Circle has no static field 'nope'"},
        MustFail{"local x = Demo.Circle.nope", "Demo.Circle has no static member 'nope'"},
        MustFail{"dead:Area()", "Demo.Circle object was destroyed"}, MustFail{"c:Fail('boom')", "circle failed: boom"},
        MustFail{"c.centre = 5", "float3 expected, got integer"}));

// Lifetimes: every userdata keeps its object alive or knows when it died.
namespace Life {

struct Item {
    int value = 0;
};

// Carries a liveness token: native code may destroy it under the script's feet.
struct Part {
    // Lets the binding notice the deletion by itself: no test calls ObjectDestroyed for a Part.
    Engine::LiveToken liveToken;
    int value = 7;
};

// Offers several kinds of inner object to a script: a direct member, vector elements, plain
// values, pointers to items owned elsewhere, and a part that can be replaced. Item carries no
// token, so handles to first and items depend on the rack's.
struct Rack {
    Item first; // at the rack's own address
    std::vector<Item> items{Item{1}, Item{2}, Item{3}};
    std::vector<int> ids{10, 20};
    std::vector<Item*> picked;
    std::unique_ptr<Part> spare = std::make_unique<Part>();
    Engine::LiveToken liveToken;
};

// Static storage, so the addresses stay valid and values carry over between tests.
Item gLoose[4];

void Register(LuaState& state) {
    LuaClass<Item>(state, "Life.Item").Constructor<>().Field("value", &Item::value);
    LuaClass<Part>(state, "Life.Part").Field("value", &Part::value);
    LuaClass<Rack>(state, "Life.Rack")
        .Constructor<>()
        .Field("first", &Rack::first)
        .Field("items", &Rack::items)
        .Field("ids", &Rack::ids)
        .List<Item*>(
            "picked", [](Rack& r) -> std::vector<Item*>& { return r.picked; }, LuaClass<Rack>::ListMode::ReadWrite,
            [](Rack&, const std::vector<Item*>& next) {
                // Sees the list as it would become, before it is stored; throwing refuses the
                // edit. With {a, b} stored, adding a gives {a, b, a}, and i = 0, j = 2 finds the
                // repeat.
                if (next.size() > 3)
                    throw std::runtime_error("at most 3 picked");
                for (size_t i = 0; i < next.size(); ++i)
                    for (size_t j = i + 1; j < next.size(); ++j)
                        if (next[i] == next[j])
                            throw std::runtime_error("picked twice");
            })
        .Property("spare", [](Rack& r) { return r.spare.get(); })
        .Method("ReplaceSpare", [](Rack& r) { r.spare = std::make_unique<Part>(); })
        .Method("Shrink", [](Rack& r) { r.items.resize(1); });
    // Registering the same class again adds to it. Loose hands out a pointer into gLoose, so the
    // script does not own the item; i must be 0 to 3.
    LuaClass<Item>(state, "Life.Item").StaticMethod("Loose", [](int i) { return &gLoose[i]; });
}

} // namespace Life

class LuaLifetime : public LuaFixture {
protected:
    void SetUp() override {
        LuaFixture::SetUp();
        Life::Register(*state);
    }
    // The error text of a snippet that must fail.
    std::string ErrorOf(const std::string& code) {
        try {
            Run(code);
        } catch (const LuaException& e) {
            return e.what();
        }
        return "(no error)";
    }
};

// Just the three inner handles remain when the collections run, so they must hold the rack. Covers
// a member, a list of objects and a list of numbers.
TEST_F(LuaLifetime, AMemberOfAScriptMadeObjectKeepsItsParentAlive) {
    // Without shared ownership the member's box points into the collected parent.
    Run(R"(
        local r = Life.Rack.New()
        first, items, ids = r.first, r.items, r.ids
        r = nil
        collectgarbage() collectgarbage()
        first.value = 4
        assert(first.value == 4 and items[2].value == 2 and ids[2] == 20)
        first, items, ids = nil, nil, nil
    )");
}

TEST_F(LuaLifetime, ANativeOwnedObjectThatDiesRaisesObjectWasDestroyedNamingTheClass) {
    auto rack = std::make_unique<Life::Rack>();
    state->SetGlobal("rack", rack.get());
    Run("spare = rack.spare; first = rack.first; item = rack.items[1]; assert(spare.value == 7)");
    // The spare is replaced: the script's old one is gone, the new one is another object.
    Run("rack:ReplaceSpare()");
    // The new part is built before the old one is deleted, so the two differ in address, and the
    // old handle must report its own death.
    EXPECT_NE(ErrorOf("return spare.value").find("Life.Part object was destroyed"), std::string::npos);
    Run("assert(rack.spare.value == 7 and rack.spare ~= spare)");
    // The rack itself goes: everything reached through it goes with it.
    rack.reset();
    for (const char* read : {"return rack.ids", "return first.value", "return item.value"})
        EXPECT_NE(ErrorOf(read).find("object was destroyed"), std::string::npos) << read;
    Run("rack, spare, first, item = nil, nil, nil, nil");
}

TEST_F(LuaLifetime, ObjectsForgottenByNativeCodeTakeWhatWasReachedThroughThemAlong) {
    state->SetGlobal("loose", &Life::gLoose[1]);
    Run("loose.value = 3");
    EXPECT_EQ(Life::gLoose[1].value, 3);
    // gLoose[1] itself stays in memory: this call alone makes the handle dead, and the 3 is still
    // there for the next push.
    LuaState::ObjectDestroyed(&Life::gLoose[1]);
    EXPECT_NE(ErrorOf("return loose.value").find("Life.Item object was destroyed"), std::string::npos);
    // A later push of the address is a new object with a box of its own.
    Run("fresh = Life.Item.Loose(1); assert(fresh.value == 3 and not rawequal(fresh, loose))");
    Run("loose, fresh = nil, nil");
}

// rack and rack.first share one address, so a box looked up by address alone would give the script
// the wrong class.
TEST_F(LuaLifetime, AFirstMemberAtItsParentsAddressGetsABoxOfItsOwnClass) {
    Life::Rack rack;
    state->SetGlobal("rack", &rack);
    Run(R"(
        local f = rack.first
        assert(tostring(f):find("Life.Item"), tostring(f))
        assert(tostring(rack):find("Life.Rack"))
        assert(f.value == 0 and rack.ids[1] == 10)
    )");
    state->SetGlobal("rack", nullptr);
}

TEST_F(LuaLifetime, ListsAreLiveViews) {
    Life::Rack rack;
    state->SetGlobal("rack", &rack);
    state->SetGlobal("a", &Life::gLoose[0]);
    state->SetGlobal("b", &Life::gLoose[2]);
    // ids goes from {10, 20} to {11, 20}, then with 30 and 40 appended and 5 put in front to {5,
    // 11, 20, 30, 40}. Removing 30 and the first entry leaves {11, 20, 40}, whose sum 71 is
    // counted twice, once by ipairs and once by pairs. Positions start at 1, and IndexOf gives 0
    // for a missing value.
    Run(R"(
        local ids = rack.ids
        ids[1] = 11            -- set in place
        ids[#ids + 1] = 30     -- append at n + 1
        ids:Add(40)
        ids:Insert(1, 5)
        assert(#ids == 5 and ids.Count == 5 and ids[1] == 5 and ids[5] == 40)
        assert(ids:Contains(30) and ids:IndexOf(30) == 4 and ids:IndexOf(99) == 0)
        assert(ids:Remove(30) and not ids:Remove(99))
        ids:RemoveAt(1)
        local sum = 0
        for i, v in ipairs(ids) do sum = sum + v end
        for i, v in pairs(ids) do sum = sum + v end
        assert(sum == 2 * (11 + 20 + 40), sum)
        rack.items[2].value = 22
        table.insert(rack.picked, a)
        rack.picked:Add(b)
        rack.ids = {1, 2}      -- a whole list from a table
    )");
    EXPECT_EQ(rack.ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(rack.items[1].value, 22);
    EXPECT_EQ(rack.picked, (std::vector<Life::Item*>{&Life::gLoose[0], &Life::gLoose[2]}));
    // For picked: nil entries, a repeat and a fourth item. For ids, which has two entries:
    // position 5 lies beyond the append position 3, 'x' is no integer, and positions start at 1.
    for (const char* bad : {"rack.picked:Add(nil)", "rack.picked[1] = nil", "rack.picked:Add(a)",
                            "rack.picked = {a, nil, b}", "rack.picked = {a, b, Life.Item.Loose(1), Life.Item.Loose(3)}",
                            "rack.ids[5] = 1", "rack.ids = {1, 'x'}", "rack.ids:RemoveAt(0)"})
        EXPECT_NE(ErrorOf(bad), "(no error)") << bad;
    // A refused edit changed nothing.
    EXPECT_EQ(rack.picked, (std::vector<Life::Item*>{&Life::gLoose[0], &Life::gLoose[2]}));
    EXPECT_EQ(rack.ids, (std::vector<int>{1, 2}));
    state->SetGlobal("rack", nullptr);
    state->SetGlobal("a", nullptr);
    state->SetGlobal("b", nullptr);
}

TEST_F(LuaLifetime, AnElementDiesWithItsSlot) {
    Life::Rack rack;
    state->SetGlobal("rack", &rack);
    Run("third = rack.items[3]; first = rack.items[1]; assert(third.value == 3)");
    // Cuts items to one: slots 2 and 3 end, slot 1 stays. Reading past the end gives nil, not an
    // error.
    Run("rack:Shrink()");
    EXPECT_NE(ErrorOf("return third.value").find("Life.Item object was destroyed"), std::string::npos);
    Run("assert(first.value == 1 and rack.items[3] == nil)");
    // A whole new list replaces the old elements, so the handle to slot 1 dies although the list
    // has a slot 1 again.
    Run("rack.items = {Life.Item.New(), Life.Item.New(), Life.Item.New(), Life.Item.New()}");
    EXPECT_NE(ErrorOf("return first.value").find("object was destroyed"), std::string::npos);
    Run("rack, first, third = nil, nil, nil");
}

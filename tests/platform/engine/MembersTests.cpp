/*
 * Checks two ways of describing types at run time: walking a type's listed members with their
 * names, types and attached marks, and building objects from registered type names. Shape, Circle
 * and Square feed both tests. Their static Members() tuples drive the walk, and the shared
 * polymorphic base lets the registry hand back derived objects as Shape.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Members.h"
#include "platform/engine/TypeRegistry.h"

namespace MembersTest {

struct Mark {
    int value;
};

struct Shape {
    virtual ~Shape() = default;
    int id = 0;
    static auto Members() { return std::make_tuple(Engine::Member("id", &Shape::id)); }
};

struct Circle : Shape {
    float radius = 1.0f;
    std::string label = "c";
    // The walk follows tuple order, so putting the own entries ahead of Shape::Members() is what
    // yields radius, label, id.
    static auto Members() {
        return std::tuple_cat(std::make_tuple(Engine::Member("radius", &Circle::radius),
                                              Engine::Member("label", &Circle::label, Mark{7})),
                              Shape::Members());
    }
};

struct Square : Shape {};

} // namespace MembersTest

using namespace MembersTest;

TEST(Members, AreWalkedInDeclarationOrderOwnBeforeInherited) {
    Circle c;
    c.id = 3;
    std::vector<std::string> names;
    Engine::ForEachMember<Circle>([&](const auto& m) { names.emplace_back(m.name); });
    EXPECT_EQ(names, (std::vector<std::string>{"radius", "label", "id"}));
    EXPECT_EQ(Engine::MemberCount<Circle>(), 3u);

    int marked = 0;
    Engine::ForEachMember<Circle>([&](const auto& m) {
        using M = std::decay_t<decltype(m)>;
        // if constexpr discards this branch for members without a Mark, so the accessor is
        // instantiated for label alone, whose 7 ends up in marked.
        if constexpr (M::template Has<Mark>)
            marked = m.template Mark<Mark>().value;
        if constexpr (std::is_same_v<typename M::Type, int>)
            m.Get(c) += 1; // an inherited field through the derived object
    });
    EXPECT_EQ(marked, 7);
    EXPECT_EQ(c.id, 4);

    std::vector<std::string> upTo;
    // The name is stored before the callback returns false at "label", so the list includes label,
    // the walk stops short of id, and the call itself reports false.
    EXPECT_FALSE(Engine::ForEachMemberWhile<Circle>([&](const auto& m) {
        upTo.emplace_back(m.name);
        return m.name != "label";
    }));
    EXPECT_EQ(upTo, (std::vector<std::string>{"radius", "label"}));
}

TEST(TypeRegistry, CreatesOnlyRegisteredTypesByName) {
    Engine::TypeRegistry<Shape> registry;
    registry.Register<Circle>("Assembly-CSharp");
    registry.Register<Square>("Game", "Geometry.Square");
    EXPECT_EQ(registry.Find(typeid(Circle))->fullName, "MembersTest.Circle");
    auto made = registry.Create("Geometry.Square");
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<Square*>(made.get()), nullptr);
    EXPECT_EQ(registry.FindOf(*made)->moduleName, "Game");
    EXPECT_EQ(registry.Create("MembersTest.Triangle"), nullptr);
    EXPECT_EQ(registry.Find(typeid(Shape)), nullptr);
    // Circle was registered first, yet Geometry.Square is expected first: the names come back
    // sorted, not in registration order.
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Geometry.Square", "MembersTest.Circle"}));
}

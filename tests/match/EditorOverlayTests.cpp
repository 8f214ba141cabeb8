// Table-geometry markers: what each records at an editor repaint, selected or not.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match/editor/GizmosCircle.h"
#include "match/editor/GizmosCube.h"
#include "match/editor/GizmosLine.h"
#include "match/editor/GizmosNode.h"
#include "match/editor/GizmosPocket.h"
#include "match/editor/GizmosQuad.h"
#include "match/editor/GizmosRay.h"
#include "match/editor/GizmosSphere.h"
#include "match/editor/GizmosTableArea.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Selection.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Engine::Color;
using Engine::float3;
using Engine::GameObject;
using Engine::Gizmos;
using Engine::GizmoShape;
using Kind = Engine::GizmoShape::Kind;

namespace {

// ExpectShapes compares colours exactly, so these values have to match the drawn floats digit for
// digit.
constexpr Color kWhite{1, 1, 1, 1}, kCyan{0, 1, 1, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};

// A line keeps its two ends in a and b with radius 0. Other kinds use the fields differently: the
// quad's Cube has its centre in a and its size in b.
GizmoShape Line(Color c, float3 a, float3 b) {
    return {Kind::Line, c, a, b, 0};
}

// The order of the shapes matters, as entries are compared index by index. The size check leaves
// this function on a mismatch, so the loop cannot run past the shorter list.
void ExpectShapes(const std::vector<GizmoShape>& got, const std::vector<GizmoShape>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    auto near = [](float3 a, float3 b) {
        return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
    };
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << what << " #" << i;
        EXPECT_EQ(got[i].color, want[i].color) << what << " #" << i;
        EXPECT_TRUE(near(got[i].a, want[i].a) && near(got[i].b, want[i].b)) << what << " #" << i;
        EXPECT_NEAR(got[i].radius, want[i].radius, 1e-6f) << what << " #" << i;
    }
}

class EditorOverlays : public EngineTest::EngineTest {
protected:
    // A marker object at (1, 2, 3) with world scale (2, 4, 6), unrotated.
    GameObject* Marker() {
        // The values differ per axis so that swapped axes show. The quad case, for example,
        // expects a z size of 4, which is the marker's y scale and not its z scale of 6.
        auto* go = GameObject::Create("marker");
        go->transform().SetPosition({1, 2, 3});
        go->transform().SetLocalScale({2, 4, 6});
        return go;
    }
    // Returns a reference, so use the result before the next Repaint or Clear.
    const std::vector<GizmoShape>& Repaint(GameObject* selected) {
        Engine::Selection::SetActiveGameObject(selected);
        Gizmos::Repaint();
        return Gizmos::Recorded();
    }
    // The position is set in world space after parenting. A child asked for at (0, 0, 0) is
    // therefore there even under a marker at (1, 2, 3) with scale (2, 4, 6).
    static GameObject* Child(GameObject* parent, float3 at) {
        auto* c = GameObject::Create("c", &parent->transform());
        c->transform().SetPosition(at);
        return c;
    }
};

// The always shapes are expected whatever is selected. The selected ones are expected after them,
// and only while the marker is the active object.
struct MarkerCase {
    const char* name;
    std::function<void(GameObject*)> add;
    std::vector<GizmoShape> selected;
    std::vector<GizmoShape> always;
};

TEST_F(EditorOverlays, EachMarkerDrawsItsShapesInItsColour) {
    // The circle of 4 has radius 1, half the x scale of 2. It starts on +x at (2, 2, 3), steps by
    // 90 degrees through (1, 2, 4), (0, 2, 3) and (1, 2, 2), and closes on its start. A count of
    // zero or less draws nothing.
    const std::vector<MarkerCase> cases = {
        {"circle of 4 nodes",
         [](GameObject* g) { g->AddComponent<GizmosCircle>()->nodeCounts = 4; },
         {Line(kCyan, {2, 2, 3}, {1, 2, 4}), Line(kCyan, {1, 2, 4}, {0, 2, 3}), Line(kCyan, {0, 2, 3}, {1, 2, 2}),
          Line(kCyan, {1, 2, 2}, {2, 2, 3})},
         {}},
        {"circle of no nodes", [](GameObject* g) { g->AddComponent<GizmosCircle>()->nodeCounts = 0; }, {}, {}},
        {"circle of a negative count", [](GameObject* g) { g->AddComponent<GizmosCircle>()->nodeCounts = -3; }, {}, {}},
        {"line",
         [](GameObject* g) { g->AddComponent<GizmosLine>(); },
         {Line(kBlue, {2, 2, 3}, {0, 2, 3}), Line(kBlue, {1, 2, 3}, {1, 2, -3})},
         {}},
        {"node",
         [](GameObject* g) { g->AddComponent<GizmosNode>(); },
         {{Kind::WireSphere, kYellow, {1, 2, 3}, {}, 1}},
         {}},
        {"quad",
         [](GameObject* g) { g->AddComponent<GizmosQuad>(); },
         {{Kind::Cube, kGreen, {1, 2, 3}, {2, 0, 4}, 0}},
         {}},
        {"ray", [](GameObject* g) { g->AddComponent<GizmosRay>(); }, {Line(kRed, {1, 2, 3}, {1, 2, 3.1f})}, {}},
        {"sphere",
         [](GameObject* g) { g->AddComponent<GizmosSphere>(); },
         {{Kind::Sphere, kRed, {1, 2, 3}, {}, 1}},
         {}},
        {"table area",
         [](GameObject* g) {
             // The outline follows the order of the children and closes from the last back to the
             // first, so three children give three lines. When selected, the same loop is recorded
             // a second time in blue.
             g->AddComponent<GizmosTableArea>();
             Child(g, {0, 0, 0});
             Child(g, {1, 0, 0});
             Child(g, {1, 0, 1});
         },
         {Line(kBlue, {0, 0, 0}, {1, 0, 0}), Line(kBlue, {1, 0, 0}, {1, 0, 1}), Line(kBlue, {1, 0, 1}, {0, 0, 0})},
         {Line(kYellow, {0, 0, 0}, {1, 0, 0}), Line(kYellow, {1, 0, 0}, {1, 0, 1}),
          Line(kYellow, {1, 0, 1}, {0, 0, 0})}},
    };
    for (const MarkerCase& c : cases) {
        GameObject* go = Marker();
        c.add(go);
        ExpectShapes(Repaint(nullptr), c.always, std::string(c.name) + ", not selected");
        std::vector<GizmoShape> both = c.always;
        both.insert(both.end(), c.selected.begin(), c.selected.end());
        ExpectShapes(Repaint(go), both, std::string(c.name) + ", selected");
        // Removed before the next case, since an active marker left behind would add its shapes to
        // the following repaints.
        Engine::Object::DestroyImmediate(go);
    }
}

TEST_F(EditorOverlays, CircleOfTwelveNodesAndTheCubesTwelveEdges) {
    GameObject* go = Marker();
    go->AddComponent<GizmosCircle>();
    // nodeCounts is left at its default here, which gives 12 segments.
    EXPECT_EQ(Repaint(go).size(), 12u);
    Engine::Object::DestroyImmediate(go);

    go = Marker();
    go->AddComponent<GizmosCube>();
    const auto& edges = Repaint(go);
    ASSERT_EQ(edges.size(), 12u);
    // The box is centred at (1, 2, 3) with size (2, 4, 6), so its corners have x in {0, 2}, y in
    // {0, 4} and z in {0, 6}. Ends that differ in exactly one coordinate rule out diagonals across
    // a face or through the box.
    for (const GizmoShape& e : edges) {
        EXPECT_EQ(e.color, kWhite);
        for (float3 p : {e.a, e.b}) {
            EXPECT_TRUE(p.x == 0 || p.x == 2) << p.x;
            EXPECT_TRUE(p.y == 0 || p.y == 4) << p.y;
            EXPECT_TRUE(p.z == 0 || p.z == 6) << p.z;
        }
        int differing = (e.a.x != e.b.x) + (e.a.y != e.b.y) + (e.a.z != e.b.z);
        EXPECT_EQ(differing, 1) << "an edge runs along one axis";
    }
    // The quad's offered outline: four edges and the segment back along forward.
    Gizmos::Clear();
    // Called directly instead of through a repaint. The outline lies at z = 3, and the last
    // segment runs back by the z scale: 3 - 6 = -3.
    GizmosQuad::DrawGizmosQuad(go->transform());
    ExpectShapes(Gizmos::Recorded(),
                 {Line(kWhite, {0, 0, 3}, {2, 0, 3}), Line(kWhite, {2, 0, 3}, {2, 4, 3}),
                  Line(kWhite, {2, 4, 3}, {0, 4, 3}), Line(kWhite, {0, 4, 3}, {0, 0, 3}),
                  Line(kWhite, {1, 2, 3}, {1, 2, -3})},
                 "quad outline");
}

TEST_F(EditorOverlays, PocketsJoinEachToTheNextAndWrap) {
    // The colour is static state. It is set here because the expected lines are white and an
    // earlier drawing may have left another colour.
    Gizmos::color = kWhite;
    auto* table = GameObject::Create("pockets");
    auto* pockets = table->AddComponent<GizmosPocket>();
    // Pocket 0 and 2 with mouths, pocket 1 without children.
    auto mouth = [](GameObject* p, float x) {
        // The order of these four children matters. The mouth is drawn through children 0, 1, 3, 2
        // and back to 0. The join to the next pocket leaves from child 3 and arrives at the next
        // pocket's child 1.
        Child(p, {x, 0, 0});
        Child(p, {x, 0, 1});
        Child(p, {x + 1, 0, 0});
        Child(p, {x + 1, 0, 1});
    };
    GameObject* p0 = Child(table, {0, 0, 0});
    mouth(p0, 0);
    // Without children the pocket's own position serves for both joins: (1, 0, 1) to (5, 0, 5),
    // then on to (10, 0, 1).
    Child(table, {5, 0, 5});
    GameObject* p2 = Child(table, {10, 0, 0});
    mouth(p2, 10);
    ExpectShapes(Repaint(nullptr),
                 {Line(kWhite, {0, 0, 0}, {0, 0, 1}), Line(kWhite, {0, 0, 1}, {1, 0, 1}),
                  Line(kWhite, {1, 0, 1}, {1, 0, 0}), Line(kWhite, {1, 0, 0}, {0, 0, 0}),
                  Line(kWhite, {1, 0, 1}, {5, 0, 5}), Line(kWhite, {5, 0, 5}, {10, 0, 1}),
                  Line(kWhite, {10, 0, 0}, {10, 0, 1}), Line(kWhite, {10, 0, 1}, {11, 0, 1}),
                  Line(kWhite, {11, 0, 1}, {11, 0, 0}), Line(kWhite, {11, 0, 0}, {10, 0, 0}),
                  Line(kWhite, {11, 0, 1}, {0, 0, 1})},
                 "three pockets");
    EXPECT_EQ(pockets->pocketCount, 3);

    Engine::Object::DestroyImmediate(table);
    table = GameObject::Create("one pocket");
    table->AddComponent<GizmosPocket>();
    Child(table, {2, 0, 3});
    // A pocket with too few corners for a mouth counts as one without.
    Child(table->transform().GetChild(0)->gameObject(), {9, 9, 9});
    // The next pocket after a single one is itself, which gives a line of zero length. The child
    // at (9, 9, 9) must not appear in it.
    ExpectShapes(Repaint(nullptr), {Line(kWhite, {2, 0, 3}, {2, 0, 3})}, "one pocket: to itself");
}

TEST_F(EditorOverlays, DrawersThatGoOrHideDrawNothing) {
    GameObject* a = Marker();
    a->AddComponent<GizmosTableArea>();
    Child(a, {0, 0, 0});
    GameObject* b = Marker();
    b->AddComponent<GizmosTableArea>();
    Child(b, {0, 0, 0});
    b->SetActive(false);
    // The single line is the loop of the active marker's one child, from the child to itself. The
    // inactive marker adds nothing.
    EXPECT_EQ(Repaint(nullptr).size(), 1u);
    Engine::Selection::SetActiveGameObject(a);
    Engine::Object::DestroyImmediate(a);
    EXPECT_EQ(Engine::Selection::activeGameObject(), nullptr);
    // The selection was cleared when its object was destroyed, so null is passed on here, and the
    // marker that remains is inactive.
    EXPECT_TRUE(Repaint(Engine::Selection::activeGameObject()).empty());
}

} // namespace

/*
 * Turns one parsed layout into the simulator's geometry. The layout is checked first and then
 * built in local variables: pocket listeners, then the cushion chains running from pocket to
 * pocket, then the corners, the safe area and the outline of the playing surface, which are
 * derived from those two. Only after the last check are the results moved into the controller, so
 * a layout that throws on the way leaves the previous table in place. The pocket getters read
 * these results and find nothing before an InitTable has completed.
 */
#include "physics/table/TableDataController.h"

#include <cmath>
#include <limits>
#include <string>

#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/jobs/PhyJobHelper.h"
#include "platform/engine/Debug.h"

namespace Voru::Core::Physics {

using Engine::float2;
using Engine::float3;

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw TableConfigError("table layout: " + what);
}

std::string Field(const TableData& t, const std::string& member) {
    return "TableData " + std::to_string(t.ID) + " " + member;
}

// Must hold before a layout's double is cast to float, because converting a finite value beyond
// float range is undefined behaviour in C++. NaN and infinities are refused too, as is 1e39, since
// the largest float is about 3.4e38.
bool FitsFloat(double d) {
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

void CheckPoint(const TableData& t, const JsonVector3& p, const std::string& member) {
    if (!FitsFloat(p.x) || !FitsFloat(p.y) || !FitsFloat(p.z)) {
        Fail(Field(t, member) + ": coordinate beyond float range");
    }
}

const JsonVector3& Require(const TableData& t, const std::optional<JsonVector3>& p, const std::string& member) {
    if (!p) {
        Fail(Field(t, member) + ": missing");
    }
    CheckPoint(t, *p, member);
    return *p;
}

bool Finite(float3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Everything the build reads, checked before anything is built.
void Validate(const TableData& t) {
    if (t.Pockets.empty()) {
        Fail(Field(t, "Pockets") + ": a layout needs at least one pocket");
    }
    for (size_t i = 0; i < t.Pockets.size(); ++i) {
        const PocketData& p = t.Pockets[i];
        const std::string at = "Pockets[" + std::to_string(i) + "].";
        Require(t, p.P1, at + "P1");
        Require(t, p.P2, at + "P2");
        Require(t, p.P3, at + "P3");
        Require(t, p.P4, at + "P4");
        Require(t, p.PocketCenter, at + "PocketCenter");
        if (!FitsFloat(p.Radius) || p.Radius < 0.0) {
            Fail(Field(t, at + "Radius") + ": not a usable hole radius");
        }
        if (!FitsFloat(p.OpenAngle)) {
            Fail(Field(t, at + "OpenAngle") + ": beyond float range");
        }
    }
    for (size_t i = 0; i < t.BoundaryCorners.size(); ++i) {
        Require(t, t.BoundaryCorners[i].Point, "BoundaryCorners[" + std::to_string(i) + "].Point");
    }
    Require(t, t.FootSpot, "FootSpot");
    Require(t, t.HeadSpot, "HeadSpot");
    const std::pair<const std::vector<JsonVector3>*, const char*> areas[] = {
        {&t.PermittedArea, "PermittedArea"}, {&t.FirstMoveArea, "FirstMoveArea"}, {&t.TableArea, "TableArea"}};
    for (auto [area, name] : areas) {
        for (size_t i = 0; i < area->size(); ++i) {
            CheckPoint(t, (*area)[i], std::string(name) + "[" + std::to_string(i) + "]");
        }
    }
    // An empty polygon is allowed and leaves FirstMoveFixIndex unchecked, because InitTable then
    // skips the head string step that uses it. Otherwise three points are the least for which both
    // neighbours of the moved edge lie outside it: with two points and index 0, the previous
    // vertex would be the edge's own other end.
    if (!t.FirstMoveArea.empty()) {
        const int n = static_cast<int>(t.FirstMoveArea.size());
        if (n < 3) {
            Fail(Field(t, "FirstMoveArea") + ": a polygon needs at least 3 points");
        }
        if (t.FirstMoveFixIndex < 0 || t.FirstMoveFixIndex >= n) {
            Fail(Field(t, "FirstMoveFixIndex") + ": " + std::to_string(t.FirstMoveFixIndex) +
                 " is not a vertex of FirstMoveArea (0.." + std::to_string(n - 1) + ")");
        }
    }
}

// Dereferences without a test, so use it only on members that Validate has already required.
float2 Xz(const std::optional<JsonVector3>& p) {
    return p->ToFloat2();
}

} // namespace

void TableDataController::TableConfigStr(std::string_view text) {
    TableConfigData = TableConfig::Parse(text);
}

void TableDataController::InitTable(const TableData& t, float sideF, float cornerF, float sideDist, float cornerDist) {
    Validate(t);
    const size_t n = t.Pockets.size();
    const float R = PhysicsStaticParams::BallRadius;

    // The listener's jaw points are the layout's in the order P3, P4, P1, P2.
    std::vector<PocketListener> pockets;
    pockets.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const PocketData& p = t.Pockets[i];
        // The kind of pocket follows from its position in the list alone: with six pockets, 1 and
        // 4 are side pockets and 0, 2, 3 and 5 take the corner values.
        const bool side = i == 1 || i == 4;
        pockets.emplace_back(static_cast<int>(i), Xz(p.P3), Xz(p.P4), Xz(p.P1), Xz(p.P2), p.PocketCenter->ToFloat3(),
                             static_cast<float>(p.Radius), p.AdjacentEdges, static_cast<float>(p.OpenAngle),
                             side ? sideF : cornerF, side ? sideDist : cornerDist);
    }

    // Side i: pocket i's P4, its boundary corners, pocket i+1's P2. The corners are read
    // from one running position, so they must stand grouped by side in ascending order.
    std::vector<BoardListener> sides;
    // Kept beside the listeners because the corners and the outline below read the same points
    // again. A finished chain has at least two points, one from each pocket.
    std::vector<std::vector<float2>> chains(n);
    sides.reserve(n);
    size_t next = 0;
    for (size_t i = 0; i < n; ++i) {
        std::vector<float2>& chain = chains[i];
        chain.push_back(Xz(t.Pockets[i].P4));
        // Stops at the first corner of another side, and next never goes back. On six pockets with
        // BoundaryIds 0, 2, 1, 3, side 0 takes the first, side 1 finds 2 and takes none, side 2
        // takes the second, and the 1 then blocks the later sides, so two points from index 2 stay
        // unused.
        while (next < t.BoundaryCorners.size() && t.BoundaryCorners[next].BoundaryId == static_cast<int>(i)) {
            chain.push_back(Xz(t.BoundaryCorners[next].Point));
            ++next;
        }
        chain.push_back(Xz(t.Pockets[(i + 1) % n].P2));
        sides.emplace_back(static_cast<int>(i), chain);
    }
    if (next < t.BoundaryCorners.size()) {
        Engine::Debug::LogWarning("TableData " + std::to_string(t.ID) + " BoundaryCorners: " +
                                  std::to_string(t.BoundaryCorners.size() - next) + " points from index " +
                                  std::to_string(next) + " are out of side order or name no side, and are not used");
    }

    // Two corners per side, at the chain ends.
    std::vector<CornerListener> corners;
    corners.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const std::vector<float2>& q = chains[i];
        const size_t m = q.size() - 1;
        const PocketListener& here = pockets[i];
        const PocketListener& there = pockets[(i + 1) % n];
        // A corner gets the direction arriving at it, then the one leaving it. q[0] is the
        // layout's P4, which the listener holds as P2, so here.P2 - here.P1 arrives along the jaw
        // and q[1] - q[0] leaves along the cushion. At q[m] the cushion arrives and there.P3 -
        // there.P4 leaves into the next pocket.
        corners.emplace_back(static_cast<int>(2 * i), q[0], here.P2 - here.P1, q[1] - q[0]);
        corners.emplace_back(static_cast<int>(2 * i + 1), q[m], q[m] - q[m - 1], there.P3 - there.P4);
    }

    const float3 foot = t.FootSpot->ToFloat3();
    const float3 head = t.HeadSpot->ToFloat3();

    auto toFloat3 = [](const std::vector<JsonVector3>& src) {
        std::vector<float3> out;
        out.reserve(src.size());
        for (const JsonVector3& p : src) {
            out.push_back(p.ToFloat3());
        }
        return out;
    };
    std::vector<float3> permitted = toFloat3(t.PermittedArea);
    std::vector<float3> firstMove = toFloat3(t.FirstMoveArea);
    std::vector<float3> tableArea = toFloat3(t.TableArea);

    // Head string: move the edge starting at FirstMoveFixIndex in by one ball radius
    // along its two neighbouring edges.
    if (!firstMove.empty()) {
        const size_t fn = firstMove.size();
        const size_t i = static_cast<size_t>(t.FirstMoveFixIndex);
        // Adding fn before subtracting keeps the unsigned index from wrapping at i = 0. With four
        // vertices and i = 3, prev is 2, i1 is 0 and i2 is 1.
        const size_t prev = (i + fn - 1) % fn;
        const size_t i1 = (i + 1) % fn;
        const size_t i2 = (i + 2) % fn;
        // With at least three vertices, prev and i2 are never one of the two moved ones, so the
        // second call does not depend on the first one's result.
        firstMove[i] = MathHelper::FixFirstMoveHeadSpotLineVertex(firstMove[prev], firstMove[i], R);
        firstMove[i1] = MathHelper::FixFirstMoveHeadSpotLineVertex(firstMove[i2], firstMove[i1], R);
        if (!Finite(firstMove[i]) || !Finite(firstMove[i1])) {
            Fail(Field(t, "FirstMoveArea") + ": the edges beside the head string at FirstMoveFixIndex " +
                 std::to_string(t.FirstMoveFixIndex) + " run along z or have no length");
        }
    }

    ::Voru::Core::Physics::PhysicsSafeArea safe(pockets, sides, t.NeedCheckSafeArea == 1,
                                                ::Voru::Core::Physics::PhysicsSafeArea::DefaultThreshold);

    // The playing surface with the pocket mouths.
    std::vector<float3> physicsArea;
    for (size_t i = 0; i < n; ++i) {
        const PocketListener& p = pockets[i];
        // In layout names this is P2, P1, P3, P4: in from the end of the previous side, round the
        // mouth, out at the start of side i. The chain's end points are these same jaw points, so
        // the loop below adds just the inner ones; six pockets and twelve used corners give 24 +
        // 12 = 36 points.
        for (float2 pt : {p.P4, p.P3, p.P1, p.P2}) {
            physicsArea.push_back({pt.x, 0.0f, pt.y});
        }
        const std::vector<float2>& q = chains[i];
        for (size_t j = 1; j + 1 < q.size(); ++j) {
            physicsArea.push_back({q[j].x, 0.0f, q[j].y});
        }
    }

    // The batch buffers hold a fixed number of candidates per step: refuse a layout
    // whose candidates could overflow them now, not in the middle of a shot.
    try {
        PhyJobHelper::CheckTableCapacity(
            PhyJobHelper::CountTableCandidates(pockets, sides, t.NeedCheckSafeArea == 1, safe.isAreaValid));
    } catch (const PhyJobCapacityError& e) {
        Fail(Field(t, "Pockets and BoundaryCorners") + ": " + e.what());
    }

    PocketListeners = std::move(pockets);
    BoardListeners = std::move(sides);
    CornerListeners = std::move(corners);
    FootSpot = foot;
    HeadSpot = head;
    HeadSpotLine = {head.x, 0.0f, 0.0f};
    PermittedArea = std::move(permitted);
    FirstMoveArea = std::move(firstMove);
    TableArea = std::move(tableArea);
    // Exactly 1 means on, any other number off. The safe area and the candidate count above were
    // made with the same test and have to agree with this flag.
    needCheckSafeArea = t.NeedCheckSafeArea == 1;
    PhysicsSafeArea = std::move(safe);
    needCalculateArea = t.NeedCalculateArea == 1;
    PhysicsTableArea = std::move(physicsArea);
}

namespace {
// Ids are positions in the list, as InitTable numbers them. The pointer is good only until the
// list is next replaced.
const PocketListener* FindPocket(const std::vector<PocketListener>& pockets, int id) {
    if (id < 0 || static_cast<size_t>(id) >= pockets.size()) {
        Engine::Debug::LogError("Pocket center hasn't initialized");
        return nullptr;
    }
    return &pockets[static_cast<size_t>(id)];
}
} // namespace

float3 TableDataController::GetPocketCenter(int pocketId) const {
    const PocketListener* p = FindPocket(PocketListeners, pocketId);
    return p ? p->HoleCenter : float3{};
}

float TableDataController::GetPocketRadius(int pocketId) const {
    const PocketListener* p = FindPocket(PocketListeners, pocketId);
    return p ? p->HoleRadius : 0.0f;
}

float TableDataController::GetPocketOpenAngle(int pocketId) const {
    const PocketListener* p = FindPocket(PocketListeners, pocketId);
    return p ? p->OpenAngle : 0.0f;
}

} // namespace Voru::Core::Physics

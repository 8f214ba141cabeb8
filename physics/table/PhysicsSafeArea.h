#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "physics/table/BoardListener.h"
#include "physics/table/PocketListener.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {

// One side of the safe area: edge j starts at Vertexs[j] and has direction and
// length Edges[j].
struct PhySafeAreaEdge {
    std::vector<Engine::float2> Vertexs;
    std::vector<Engine::float2> Edges;
};

// The cushion outline pulled toward the table centre so that the nearest cushion
// line moves in by the threshold: a ball inside it is far enough from every cushion
// and pocket to skip those tests in a step.
class PhysicsSafeArea {
public:
    static constexpr float DefaultThreshold = 0.16866097f;

    std::vector<PhySafeAreaEdge> AreaEdges;
    std::vector<Engine::float2> PocketCenters;
    float disThreshold = DefaultThreshold;
    Engine::float2 tableCenter;
    bool isAreaValid = false;
    // Per side, from the last test.
    std::vector<bool> isOutside;
    int outsideCount = 0;
    bool needCheck = false;
    bool drawArea = false;

    PhysicsSafeArea() = default;
    PhysicsSafeArea(std::span<const PocketListener> pocketListeners, std::span<const BoardListener> boardListeners,
                    bool needCheck, float threshold = DefaultThreshold);

    // True when pt is inside every side. Otherwise pocketId and boarderList[0] name the
    // outside side with the nearest pocket centre and boarderList[1] the side before it
    // (-1 when only one side is outside). An invalid or unchecked area gives false.
    bool IsPointInSafeArea(Engine::float3 pt, int& pocketId, std::array<int, 2>& boarderList);
    // The same answer and last-test fields, at once for a point of the inner box.
    bool IsPointInSafeAreaFast(Engine::float3 pt, int& pocketId, std::array<int, 2>& boarderList);

    // The answer for one point, kept by a caller that asks again for a point that may not
    // have moved (a resting ball). Valid for this area as long as it is not changed.
    struct Memo {
        const PhysicsSafeArea* area = nullptr; // nullptr: nothing kept
        std::uint64_t generation = 0;
        std::uint32_t xBits = 0;
        std::uint32_t zBits = 0;
        bool inside = false;
        int pocketId = -1;
        std::array<int, 2> boarderList{-1, -1};
        int outsideCount = 0;
        std::uint64_t outside = 0; // isOutside as bits
        // A cell class whose answer the fields but the point's are, or -1: set where that
        // answer is a function of the class alone (a cell without open sides, at most one
        // outside), so that a point of a cell of the same class only takes the point over.
        int cellClass = -1;
    };
    // As IsPointInSafeAreaFast; for the point memo holds (x and z bit for bit, the test
    // reads nothing else) the kept answer, else the test, kept. A kept answer leaves the
    // last-test fields alone (kept is set): a caller asking for many points in a row sets
    // them once, after its last point, with RestoreLastTest when that one was kept.
    bool IsPointInSafeAreaFast(Engine::float3 pt, int& pocketId, std::array<int, 2>& boarderList, Memo& memo,
                               bool& kept);
    // The last-test fields as the test of memo's point leaves them.
    void RestoreLastTest(const Memo& memo);
    // True when Answer may be asked: a valid, checked area of at most 64 sides.
    bool AnswersIntoMemos() const { return isAreaValid && needCheck && isOutside.size() <= 64 && hasSideOrder_; }
    // The test's answer for pt as memo then holds it (kept when memo already holds pt, or
    // an inside answer and pt lies in the inner box), leaving the last-test fields alone: a
    // caller asking for many points sets them once, from the memo of its last point, with
    // RestoreLastTest. Only where AnswersIntoMemos.
    const Memo& Answer(Engine::float3 pt, Memo& memo) const {
        if (memo.area == this && memo.generation == generation) {
            const std::uint32_t x = std::bit_cast<std::uint32_t>(pt.x);
            const std::uint32_t z = std::bit_cast<std::uint32_t>(pt.z);
            if (memo.xBits == x && memo.zBits == z) {
                return memo;
            }
            // Every inside answer holds the same fields but the point's: a point of the inner
            // box, inside, takes it over as it stands.
            if (memo.inside && InInnerBox(pt)) {
                memo.xBits = x;
                memo.zBits = z;
                return memo;
            }
        }
        return AnswerAnew(pt, memo);
    }

    // An axis-aligned box (x0, z0, x1, z1) of points that the test puts inside every side
    // whatever its rounding; set by the constructor.
    bool hasInnerBox = false;
    Engine::float4 innerBox;
    bool InInnerBox(Engine::float3 pt) const {
        return hasInnerBox && pt.x >= innerBox.x && pt.x <= innerBox.z && pt.z >= innerBox.y && pt.z <= innerBox.w;
    }
    // Tells one built area from another (an assignment carries it along), so that a kept
    // answer is never read for a different area in the same place.
    std::uint64_t generation = NextGeneration();

    static float CrossV22(Engine::float2 a, Engine::float2 b) { return a.y * b.x - a.x * b.y; }
    static float SqLength2(Engine::float2 p, Engine::float3 q) {
        float dx = p.x - q.x;
        float dz = p.y - q.z;
        return dx * dx + dz * dz;
    }

private:
    void FindInnerBox();
    void OrderSides();
    void BuildCellGrid();
    // The sides' edges back to back, each side's from sideBegin_[i] to sideBegin_[i + 1],
    // the longest first: a point is inside a side when any edge puts it inside, an answer
    // that does not depend on the order, and the longest edge decides most points.
    struct FlatEdge {
        float vx, vz, ex, ez;
    };
    std::vector<FlatEdge> flatEdges_;
    std::vector<std::uint32_t> sideBegin_;
    // The first edge of each side as lanes, four sides to a group (the rest zero).
    static constexpr size_t MaxLaneSides = 64;
    struct FirstEdges {
        alignas(16) float vx[MaxLaneSides];
        alignas(16) float vz[MaxLaneSides];
        alignas(16) float ex[MaxLaneSides];
        alignas(16) float ez[MaxLaneSides];
    };
    FirstEdges firstEdges_{};
    // Bit i set when the first edge of side i (i < sides <= 64) puts pt inside that side.
    std::uint64_t FirstEdgesInside(Engine::float3 pt, size_t sides) const;
    bool hasSideOrder_ = false;
    // A grid over the outline and around it. Each cell names the sides that the test puts
    // the point outside of, and the sides it may put either way, for every float point of
    // the cell whatever its rounding: only those are tested. Cells share their classes.
    struct CellClass {
        std::uint64_t outside = 0;
        std::uint64_t open = 0;
        int outsideCount = 0; // the bits of outside
    };
    std::vector<CellClass> cellClasses_;
    const Memo& AnswerAnew(Engine::float3 pt, Memo& memo) const;
    // The nearest pocket of a point outside of one side (its bit in outside): the loop over
    // the sides' pockets for that side alone, the side's pocket when it has one.
    int SideOnlyPocket(std::uint64_t outside) const {
        const auto i = static_cast<size_t>(std::countr_zero(outside));
        return i < PocketCenters.size() ? static_cast<int>(i) : -1;
    }
    // The sides the lanes hold (at most MaxLaneSides).
    size_t LaneSides() const { return std::min<size_t>(sideBegin_.size() - 1, MaxLaneSides); }
    // AnswerAnew for a point of an open cell (or outside the grid, cell null), and the
    // outside answer's nearest pocket and sides: out of line, off the common path.
    [[gnu::noinline]] const Memo& AnswerByEdges(Engine::float3 pt, Memo& memo, const CellClass* cell) const;
    [[gnu::noinline]] const Memo& Nearest(Engine::float3 pt, Memo& memo, std::uint64_t outside, int count) const;
    std::vector<std::uint16_t> cells_; // row-major, gridNx_ cells to a row
    int gridNx_ = 0;
    int gridNz_ = 0;
    float gridX0_ = 0.0f, gridZ0_ = 0.0f, gridX1_ = 0.0f, gridZ1_ = 0.0f;
    float gridPerX_ = 0.0f, gridPerZ_ = 0.0f; // cells per unit length
    // isOutside of the last test as bits (the first 64 sides), for the memo.
    std::uint64_t lastOutside_ = 0;
    static std::uint64_t NextGeneration() {
        static std::uint64_t counter = 0;
        return ++counter;
    }
};

} // namespace Voru::Core::Physics

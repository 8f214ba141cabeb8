#include "physics/table/PhysicsSafeArea.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "physics/detail/PhyJobMath.h"

namespace Voru::Core::Physics {

using Engine::float2;
using Engine::float3;

PhysicsSafeArea::PhysicsSafeArea(std::span<const PocketListener> pockets, std::span<const BoardListener> sides,
                                 bool needCheck_, float threshold)
    : disThreshold(threshold), needCheck(needCheck_) {
    if (!needCheck) {
        return;
    }
    const size_t n = pockets.size();
    PocketCenters.reserve(n);
    float2 sum{};
    for (const PocketListener& p : pockets) {
        float2 c = (p.P1 + p.P3) * 0.125f + (p.P2 + p.P4) * 0.375f;
        PocketCenters.push_back(c);
        sum += c;
    }
    if (n == 0) {
        if (!(threshold < -1.0f)) {
            return;
        }
    } else {
        tableCenter = sum / static_cast<float>(n);
    }

    float c = std::numeric_limits<float>::max();
    for (const BoardListener& side : sides) {
        for (const Board& b : side.Boards) {
            float2 nrm = Engine::normalizesafe(float2{b.P2.y - b.P1.y, b.P1.x - b.P2.x});
            float d = std::fabs(Engine::dot(b.P2 - tableCenter, nrm));
            if (d < c) {
                c = d;
            }
        }
    }
    if (c <= disThreshold) {
        return;
    }
    isAreaValid = true;

    const float k = (c - threshold) / c;
    AreaEdges.resize(sides.size());
    isOutside.assign(sides.size(), false);
    for (size_t i = 0; i < sides.size(); ++i) {
        const std::vector<Board>& boards = sides[i].Boards;
        PhySafeAreaEdge& edge = AreaEdges[i];
        const size_t m = boards.size();
        edge.Vertexs.resize(m);
        edge.Edges.resize(m);
        for (size_t j = 0; j < m; ++j) {
            float2 g = j == 0 && i < PocketCenters.size() ? PocketCenters[i] : boards[j].P2;
            float2 h = j + 1 == m && n > 0 ? PocketCenters[(i + 1) % n] : boards[j].P1;
            edge.Vertexs[j] = tableCenter + k * (g - tableCenter);
            edge.Edges[j] = tableCenter + k * (h - tableCenter) - edge.Vertexs[j];
        }
    }
    FindInnerBox();
    OrderSides();
    BuildCellGrid();
}

void PhysicsSafeArea::OrderSides() {
    flatEdges_.clear();
    sideBegin_.assign(1, 0);
    for (const PhySafeAreaEdge& e : AreaEdges) {
        const size_t m = std::min(e.Vertexs.size(), e.Edges.size());
        std::vector<size_t> order(m);
        for (size_t j = 0; j < m; ++j) {
            order[j] = j;
        }
        // Longest first, ties in their order: an insertion sort of the few edges, which
        // needs no buffer and is well defined whatever the lengths.
        const auto length2 = [&](size_t j) { return e.Edges[j].x * e.Edges[j].x + e.Edges[j].y * e.Edges[j].y; };
        for (size_t j = 1; j < m; ++j) {
            for (size_t k = j; k > 0 && length2(order[k]) > length2(order[k - 1]); --k) {
                std::swap(order[k], order[k - 1]);
            }
        }
        for (size_t j : order) {
            flatEdges_.push_back({e.Vertexs[j].x, e.Vertexs[j].y, e.Edges[j].x, e.Edges[j].y});
        }
        sideBegin_.push_back(static_cast<std::uint32_t>(flatEdges_.size()));
    }
    // Each side's first edge in the lanes; a side without edges gets a zero edge, whose
    // value is 0 or NaN, never above 0: no edge puts a point inside it, as in the loop.
    firstEdges_ = {};
    const size_t sides = LaneSides();
    for (size_t i = 0; i < sides; ++i) {
        if (sideBegin_[i] < sideBegin_[i + 1]) {
            const FlatEdge& e = flatEdges_[sideBegin_[i]];
            firstEdges_.vx[i] = e.vx;
            firstEdges_.vz[i] = e.vz;
            firstEdges_.ex[i] = e.ex;
            firstEdges_.ez[i] = e.ez;
        }
    }
    hasSideOrder_ = true;
}

std::uint64_t PhysicsSafeArea::FirstEdgesInside(float3 pt, size_t sides) const {
    using detail::F4;
    using detail::I4;
    const F4 px = detail::Splat4(pt.x);
    const F4 pz = detail::Splat4(pt.z);
    const F4 zero = detail::Splat4(0.0f);
    const FirstEdges& f = firstEdges_;
    std::uint64_t inside = 0;
    for (size_t g = 0; 4 * g < sides; ++g) {
        const size_t k = 4 * g;
        const I4 in = (px - detail::Load4(f.vx + k)) * detail::Load4(f.ez + k) -
                          (pz - detail::Load4(f.vz + k)) * detail::Load4(f.ex + k) >
                      zero;
        inside |= detail::LaneBits(in) << k;
    }
    return sides >= 64 ? inside : inside & ((std::uint64_t{1} << sides) - 1);
}

const PhysicsSafeArea::Memo& PhysicsSafeArea::AnswerAnew(float3 pt, Memo& memo) const {
    const bool mine = memo.area == this && memo.generation == generation;
    const auto fresh = [&](int cellClass) __attribute__((always_inline)) {
        memo.area = this;
        memo.generation = generation;
        memo.xBits = std::bit_cast<std::uint32_t>(pt.x);
        memo.zBits = std::bit_cast<std::uint32_t>(pt.z);
        memo.pocketId = -1;
        memo.boarderList = {-1, -1};
        memo.outsideCount = 0;
        memo.outside = 0;
        memo.inside = true;
        memo.cellClass = cellClass;
    };
    if (InInnerBox(pt)) {
        fresh(-1);
        return memo;
    }
    // IsPointInSafeArea's sides and nearest pocket, on the same float expressions. In the
    // grid, the point's cell names the sides it is outside of and leaves the others open;
    // a cell without open sides (most of them) answers here, the rest out of line.
    const CellClass* cell = nullptr;
    if (!cells_.empty() && pt.x >= gridX0_ && pt.x <= gridX1_ && pt.z >= gridZ0_ && pt.z <= gridZ1_) {
        // The index may be one off at a cell's border, which each cell's class covers
        // (BuildCellGrid).
        const int ix = std::min(static_cast<int>((pt.x - gridX0_) * gridPerX_), gridNx_ - 1);
        const int iz = std::min(static_cast<int>((pt.z - gridZ0_) * gridPerZ_), gridNz_ - 1);
        const int c = cells_[static_cast<size_t>(iz * gridNx_ + ix)];
        cell = &cellClasses_[static_cast<size_t>(c)];
        if (cell->open == 0) {
            // Without open sides the answer is the class's: inside, or outside of its sides;
            // of one side, the nearest pocket is that side's whatever the point (Nearest).
            const int count = cell->outsideCount;
            if (count > 1) {
                fresh(-1);
                return Nearest(pt, memo, cell->outside, count);
            }
            if (mine && memo.cellClass == c) {
                memo.xBits = std::bit_cast<std::uint32_t>(pt.x);
                memo.zBits = std::bit_cast<std::uint32_t>(pt.z);
                return memo;
            }
            fresh(c);
            if (count == 1) {
                // Nearest over a single side, without the call.
                memo.outsideCount = 1;
                memo.outside = cell->outside;
                memo.inside = false;
                memo.pocketId = SideOnlyPocket(cell->outside);
                memo.boarderList[0] = memo.pocketId;
            }
            return memo;
        }
    }
    fresh(-1);
    return AnswerByEdges(pt, memo, cell);
}

const PhysicsSafeArea::Memo& PhysicsSafeArea::AnswerByEdges(float3 pt, Memo& memo, const CellClass* cell) const {
    // A side holds the point when any of its edges does, whatever the order. In the grid,
    // only the sides the point's cell leaves open are tested; elsewhere the first edges of
    // all sides are asked at once (each lane the loop's operations in its order, unfused
    // under -ffp-contract=off, so every bit is the scalar comparison's, NaN included), the
    // other edges only for the sides their first edge leaves open. At most 64 sides here
    // (AnswersIntoMemos).
    const size_t n = LaneSides();
    const FlatEdge* edges = flatEdges_.data();
    std::uint64_t outside = 0;
    int count = 0;
    // The edges of side i from its edge `from` on; outside when none puts pt inside.
    const auto testSide = [&](size_t i, std::uint32_t from) __attribute__((always_inline)) {
        for (std::uint32_t k = sideBegin_[i] + from; k < sideBegin_[i + 1]; ++k) {
            const FlatEdge& e = edges[k];
            if ((pt.x - e.vx) * e.ez - (pt.z - e.vz) * e.ex > 0.0f) {
                return;
            }
        }
        outside |= std::uint64_t{1} << i;
        ++count;
    };
    if (cell != nullptr) {
        // The cell's known sides as they are; its open sides tested edge by edge.
        outside = cell->outside;
        count = cell->outsideCount;
        for (std::uint64_t open = cell->open; open != 0; open &= open - 1) {
            testSide(static_cast<size_t>(std::countr_zero(open)), 0);
        }
    } else {
        const std::uint64_t all = n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
        for (std::uint64_t open = all & ~FirstEdgesInside(pt, n); open != 0; open &= open - 1) {
            testSide(static_cast<size_t>(std::countr_zero(open)), 1);
        }
    }
    return count == 0 ? memo : Nearest(pt, memo, outside, count);
}

const PhysicsSafeArea::Memo& PhysicsSafeArea::Nearest(float3 pt, Memo& memo, std::uint64_t outside, int count) const {
    memo.outsideCount = count;
    memo.outside = outside;
    memo.inside = false;
    int best = -1;
    float bestD = 0.0f;
    const size_t pockets = PocketCenters.size();
    if (count == 1) {
        best = SideOnlyPocket(outside);
    } else {
        for (std::uint64_t left = outside; left != 0; left &= left - 1) {
            const size_t i = static_cast<size_t>(std::countr_zero(left));
            if (i >= pockets) {
                break;
            }
            const float d = SqLength2(PocketCenters[i], pt);
            if (best < 0 || d < bestD) {
                best = static_cast<int>(i);
                bestD = d;
            }
        }
    }
    memo.pocketId = best;
    memo.boarderList[0] = best;
    if (count > 1 && best >= 0) {
        const size_t n = LaneSides();
        memo.boarderList[1] = best == 0 ? static_cast<int>(n) - 1 : best - 1;
    }
    return memo;
}

void PhysicsSafeArea::FindInnerBox() {
    hasInnerBox = false;
    if (AreaEdges.empty()) {
        return;
    }
    double x0 = std::numeric_limits<double>::max(), x1 = -x0, z0 = x0, z1 = -x0;
    for (const PhySafeAreaEdge& e : AreaEdges) {
        for (float2 v : e.Vertexs) {
            x0 = std::min(x0, double(v.x));
            x1 = std::max(x1, double(v.x));
            z0 = std::min(z0, double(v.y));
            z1 = std::max(z1, double(v.y));
        }
    }
    const double cx = tableCenter.x;
    const double cz = tableCenter.y;
    // The largest box about the table centre, shrunk from the outline's bounds, in which
    // one edge of every side is positive at all four corners by more than the error of
    // the test's float expression: the expression is linear in the point, so it is then
    // positive for every float point of the box as the test computes it.
    for (int step = 0; step < 50; ++step) {
        const double k = 1.0 - 0.01 * step;
        const double bx0 = cx + (x0 - cx) * k, bx1 = cx + (x1 - cx) * k;
        const double bz0 = cz + (z0 - cz) * k, bz1 = cz + (z1 - cz) * k;
        const double corners[4][2] = {{bx0, bz0}, {bx0, bz1}, {bx1, bz0}, {bx1, bz1}};
        bool everySide = true;
        for (const PhySafeAreaEdge& e : AreaEdges) {
            bool sideInside = false;
            for (size_t j = 0; j < e.Vertexs.size() && !sideInside; ++j) {
                const double vx = e.Vertexs[j].x, vz = e.Vertexs[j].y;
                const double ex = e.Edges[j].x, ez = e.Edges[j].y;
                bool all = true;
                for (const auto& c : corners) {
                    const double value = (c[0] - vx) * ez - (c[1] - vz) * ex;
                    const double scale = std::fabs(c[0] - vx) * std::fabs(ez) + std::fabs(c[1] - vz) * std::fabs(ex);
                    all = all && value > 1e-5 + 1e-6 * scale;
                }
                sideInside = all;
            }
            everySide = everySide && sideInside;
        }
        if (everySide) {
            hasInnerBox = true;
            innerBox = {float(bx0), float(bz0), float(bx1), float(bz1)};
            return;
        }
    }
}

void PhysicsSafeArea::BuildCellGrid() {
    cells_.clear();
    cellClasses_.clear();
    const size_t sides = sideBegin_.size() - 1;
    if (!isAreaValid || !needCheck || !hasSideOrder_ || sides == 0 || sides > MaxLaneSides) {
        return;
    }
    double x0 = std::numeric_limits<double>::max(), x1 = -x0, z0 = x0, z1 = -x0;
    for (const FlatEdge& e : flatEdges_) {
        if (!std::isfinite(e.vx) || !std::isfinite(e.vz) || !std::isfinite(e.ex) || !std::isfinite(e.ez)) {
            return;
        }
        x0 = std::min(x0, double(e.vx));
        x1 = std::max(x1, double(e.vx));
        z0 = std::min(z0, double(e.vz));
        z1 = std::max(z1, double(e.vz));
    }
    // The outline and the band around it where the balls outside it are.
    const double span = std::max(x1 - x0, z1 - z0);
    const double pad = std::fabs(double(disThreshold)) + 0.1 * span;
    if (!(span > 0.0) || !std::isfinite(span + pad)) {
        return;
    }
    const int nx = 128;
    const int nz = std::clamp(static_cast<int>(std::lround(128.0 * (z1 - z0 + 2 * pad) / (x1 - x0 + 2 * pad))), 1, 128);
    gridX0_ = static_cast<float>(x0 - pad);
    gridZ0_ = static_cast<float>(z0 - pad);
    gridPerX_ = static_cast<float>(nx / (x1 - x0 + 2 * pad));
    gridPerZ_ = static_cast<float>(nz / (z1 - z0 + 2 * pad));
    gridX1_ = static_cast<float>(double(gridX0_) + nx / double(gridPerX_));
    gridZ1_ = static_cast<float>(double(gridZ0_) + nz / double(gridPerZ_));
    gridNx_ = nx;
    gridNz_ = nz;

    // The lookup's index of a grid point p (p >= the grid's start) is the truncation of
    // u' = fl(fl(p - start) * per), and u' differs from u = (p - start) * per by at most
    // u * 2^-23 < 128 * 1.2e-7 < 2e-5 (two roundings); the index is clamped to the last
    // cell, and p <= the grid's end puts u at most 2e-5 past it. So p lies within a cell
    // widened by 0.01 of a cell at both ends, which is what each cell is decided over.
    // Over that box the edge expression (x - vx) * ez - (z - vz) * ex is linear in the point,
    // and its float form errs by less than 1e-6 * s, s = |x - vx| |ez| + |z - vz| |ex| (three
    // roundings of 2^-24), with s convex: the bound that holds at the four corners holds
    // at every point of the box. An edge above 1e-5 + 1e-6 s at every corner puts every
    // point of the cell inside its side; a side whose every edge is below -(1e-5 + 1e-6 s)
    // at every corner has every point outside; any other side stays open and is tested.
    const auto decide = [&](double bx0, double bz0, double bx1, double bz1) {
        const double corners[4][2] = {{bx0, bz0}, {bx0, bz1}, {bx1, bz0}, {bx1, bz1}};
        CellClass c;
        for (size_t i = 0; i < sides; ++i) {
            bool inside = false;
            bool out = true;
            for (std::uint32_t k = sideBegin_[i]; k < sideBegin_[i + 1] && !inside; ++k) {
                const FlatEdge& e = flatEdges_[k];
                bool above = true;
                bool below = true;
                for (const auto& q : corners) {
                    const double value = (q[0] - e.vx) * e.ez - (q[1] - e.vz) * e.ex;
                    const double margin = 1e-5 + 1e-6 * (std::fabs(q[0] - e.vx) * std::fabs(e.ez) +
                                                         std::fabs(q[1] - e.vz) * std::fabs(e.ex));
                    above = above && value > margin;
                    below = below && value < -margin;
                }
                inside = above;
                out = out && below;
            }
            if (inside) {
                continue;
            }
            (out ? c.outside : c.open) |= std::uint64_t{1} << i;
            c.outsideCount += out ? 1 : 0;
        }
        return c;
    };
    std::vector<std::uint16_t> cells(static_cast<size_t>(nx) * static_cast<size_t>(nz));
    for (int iz = 0; iz < nz; ++iz) {
        for (int ix = 0; ix < nx; ++ix) {
            const CellClass c = decide(gridX0_ + (ix - 0.01) / gridPerX_, gridZ0_ + (iz - 0.01) / gridPerZ_,
                                       gridX0_ + (ix + 1.01) / gridPerX_, gridZ0_ + (iz + 1.01) / gridPerZ_);
            size_t k = 0;
            while (k < cellClasses_.size() &&
                   (cellClasses_[k].outside != c.outside || cellClasses_[k].open != c.open)) {
                ++k;
            }
            if (k == cellClasses_.size()) {
                cellClasses_.push_back(c);
            }
            cells[static_cast<size_t>(iz * nx + ix)] = static_cast<std::uint16_t>(k);
        }
    }
    cells_ = std::move(cells);
}

bool PhysicsSafeArea::IsPointInSafeAreaFast(float3 pt, int& pocketId, std::array<int, 2>& boarderList) {
    if (needCheck && isAreaValid && InInnerBox(pt)) {
        // What the test gives there: inside every side.
        outsideCount = 0;
        boarderList[0] = -1;
        boarderList[1] = -1;
        pocketId = -1;
        std::fill(isOutside.begin(), isOutside.end(), false);
        lastOutside_ = 0;
        return true;
    }
    return IsPointInSafeArea(pt, pocketId, boarderList);
}

bool PhysicsSafeArea::IsPointInSafeAreaFast(float3 pt, int& pocketId, std::array<int, 2>& boarderList, Memo& memo,
                                            bool& kept) {
    const std::uint32_t x = std::bit_cast<std::uint32_t>(pt.x);
    const std::uint32_t z = std::bit_cast<std::uint32_t>(pt.z);
    kept = memo.area == this && memo.generation == generation && memo.xBits == x && memo.zBits == z;
    if (kept) {
        pocketId = memo.pocketId;
        boarderList = memo.boarderList;
        return memo.inside;
    }
    const bool inside = IsPointInSafeAreaFast(pt, pocketId, boarderList);
    memo.area = isOutside.size() <= 64 ? this : nullptr;
    memo.generation = generation;
    memo.xBits = x;
    memo.zBits = z;
    memo.inside = inside;
    memo.pocketId = pocketId;
    memo.boarderList = boarderList;
    memo.outsideCount = outsideCount;
    memo.outside = lastOutside_;
    memo.cellClass = -1;
    return inside;
}

void PhysicsSafeArea::RestoreLastTest(const Memo& memo) {
    outsideCount = memo.outsideCount;
    lastOutside_ = memo.outside;
    // A kept memo covers at most 64 sides; its bits name the sides outside.
    std::fill(isOutside.begin(), isOutside.end(), false);
    const size_t n = isOutside.size();
    for (std::uint64_t left = memo.outside; left != 0; left &= left - 1) {
        const size_t i = static_cast<size_t>(std::countr_zero(left));
        if (i < n) {
            isOutside[i] = true;
        }
    }
}

bool PhysicsSafeArea::IsPointInSafeArea(float3 pt, int& pocketId, std::array<int, 2>& boarderList) {
    outsideCount = 0;
    boarderList[0] = -1;
    boarderList[1] = -1;
    pocketId = -1;
    lastOutside_ = 0;
    if (!isAreaValid || !needCheck) {
        return false;
    }
    const size_t n = AreaEdges.size();
    // The sides outside as bits (the first 64) while isOutside is written in order; the
    // nearest-pocket pass reads the bits instead of the vector where they cover it.
    std::uint64_t outside = 0;
    auto flag = isOutside.begin();
    for (size_t i = 0; i < n; ++i, ++flag) {
        const PhySafeAreaEdge& e = AreaEdges[i];
        const float2* V = e.Vertexs.data();
        const float2* E = e.Edges.data();
        const size_t m = e.Vertexs.size();
        bool inside = false;
        for (size_t j = 0; j < m; ++j) {
            if ((pt.x - V[j].x) * E[j].y - (pt.z - V[j].y) * E[j].x > 0.0f) {
                inside = true;
                break;
            }
        }
        *flag = !inside;
        if (!inside) {
            ++outsideCount;
            outside |= std::uint64_t{1} << (i & 63);
        }
    }
    lastOutside_ = outside;
    if (outsideCount == 0) {
        return true;
    }
    int best = -1;
    float bestD = 0.0f;
    const size_t pockets = PocketCenters.size();
    for (size_t i = 0; i < n; ++i) {
        const bool out = i < 64 ? (outside >> i & 1u) != 0 : static_cast<bool>(isOutside[i]);
        if (!out || i >= pockets) {
            continue;
        }
        float d = SqLength2(PocketCenters[i], pt);
        if (best < 0 || d < bestD) {
            best = static_cast<int>(i);
            bestD = d;
        }
    }
    pocketId = best;
    boarderList[0] = best;
    if (outsideCount > 1 && best >= 0) {
        boarderList[1] = best == 0 ? static_cast<int>(n) - 1 : best - 1;
    }
    return false;
}

} // namespace Voru::Core::Physics

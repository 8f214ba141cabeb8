#include "physics/table/PhysicsSafeArea.h"

#include <cmath>
#include <limits>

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
}

bool PhysicsSafeArea::IsPointInSafeArea(float3 pt, int& pocketId, std::array<int, 2>& boarderList) {
    outsideCount = 0;
    boarderList[0] = -1;
    boarderList[1] = -1;
    pocketId = -1;
    if (!isAreaValid || !needCheck) {
        return false;
    }
    const size_t n = AreaEdges.size();
    for (size_t i = 0; i < n; ++i) {
        const PhySafeAreaEdge& e = AreaEdges[i];
        bool inside = false;
        for (size_t j = 0; j < e.Vertexs.size(); ++j) {
            float2 V = e.Vertexs[j];
            float2 E = e.Edges[j];
            if ((pt.x - V.x) * E.y - (pt.z - V.y) * E.x > 0.0f) {
                inside = true;
                break;
            }
        }
        isOutside[i] = !inside;
        if (!inside) {
            ++outsideCount;
        }
    }
    if (outsideCount == 0) {
        return true;
    }
    int best = -1;
    float bestD = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (!isOutside[i] || i >= PocketCenters.size()) {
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

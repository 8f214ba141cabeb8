#pragma once

// The terrain test pass: indexes the triangles and vertices of the test terrain
// ("dixing_Test001") — which triangles use each vertex, and the vertices of each coarse
// cell of one unit. The last pass's results are kept for tools.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/math/Math.h"

class MapDataManager {
public:
    struct Trangle {
        int v[3] = {0, 0, 0};
        int id = 0;
    };

    static MapDataManager& Instance();

    void InitMapData();

    // The last pass: every mesh's vertices, normals and triangle corners joined in order.
    std::vector<Engine::float3> vertices;
    std::vector<Engine::float3> normals;
    std::vector<int> triangleIndexes;
    std::vector<Trangle> triangles;
    std::map<int, std::vector<int>> vertexTriangles;
    std::map<std::int64_t, std::vector<int>> cells;

    // A vertex's cell: x and y truncated to integers (saturating), x * 10000 + y.
    static std::int64_t CellKey(Engine::float3 v);
};

/*
 * Collects the meshes under the test terrain into joined arrays and builds two lookups over them:
 * vertex to triangles and coarse cell to vertices. InitMapData does the whole pass and replaces
 * the earlier results.
 */
#include "match/map/MapDataManager.h"

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/MeshFilter.h"

namespace {

// Toward zero, held to the 32-bit range (a NaN gives 0): no undefined conversion.
std::int64_t Truncate(float f) {
    // Has to come before the clamping: fmax drops a NaN in favour of its other argument, which
    // would turn it into the lowest integer.
    if (std::isnan(f))
        return 0;
    double t = std::trunc(static_cast<double>(f));
    t = std::fmax(t, static_cast<double>(std::numeric_limits<std::int32_t>::min()));
    t = std::fmin(t, static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int64_t>(t);
}

} // namespace

MapDataManager& MapDataManager::Instance() {
    static MapDataManager instance;
    return instance;
}

std::int64_t MapDataManager::CellKey(Engine::float3 v) {
    // For x = 12.7 and y = -3.2 the key is 12 * 10000 - 3 = 119997. The product needs 64 bits once
    // x passes 214748.
    return Truncate(v.x) * 10000 + Truncate(v.y);
}

void MapDataManager::InitMapData() {
    Engine::GameObject* terrain = Engine::GameObject::Find("dixing_Test001");
    // Without the terrain the previous results stay.
    if (!terrain)
        return;
    vertices.clear();
    normals.clear();
    triangleIndexes.clear();
    triangles.clear();
    vertexTriangles.clear();
    cells.clear();
    for (Engine::MeshFilter* filter : terrain->GetComponentsInChildren<Engine::MeshFilter>()) {
        if (!filter->mesh)
            continue;
        // Taken before this mesh's vertices are appended: after a first mesh of 100 vertices,
        // corner 5 of the second becomes 105.
        const auto offset = static_cast<int>(vertices.size());
        for (int t : filter->mesh->triangles())
            triangleIndexes.push_back(t + offset);
        const auto& v = filter->mesh->vertices();
        vertices.insert(vertices.end(), v.begin(), v.end());
        const auto& n = filter->mesh->normals();
        normals.insert(normals.end(), n.begin(), n.end());
    }
    for (size_t k = 0; k + 2 < triangleIndexes.size(); k += 3) {
        Trangle t;
        t.id = static_cast<int>(k / 3);
        for (int c = 0; c < 3; ++c) {
            t.v[c] = triangleIndexes[k + static_cast<size_t>(c)];
            vertexTriangles[t.v[c]].push_back(t.id);
        }
        triangles.push_back(t);
    }
    for (size_t i = 0; i < vertices.size(); ++i)
        cells[CellKey(vertices[i])].push_back(static_cast<int>(i));
}

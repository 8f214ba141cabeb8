#pragma once

// Low-level render state the game switches around a render, and immediate-mode drawing
// (lines, triangles, quads between Begin and End): headless it is recorded. Each End
// keeps one draw with its vertices, their colours, the material whose pass was set last
// and whether the projection was the unit orthographic one; clears are kept too.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/math/Math.h"

namespace Engine {

class Material;

struct GLDraw {
    int mode = 0;
    std::vector<float3> vertices;
    std::vector<Color> colors;
    const Material* material = nullptr;
    bool ortho = false;
};

struct GLClear {
    bool clearDepth = false;
    bool clearColor = false;
    Color backgroundColor;
};

struct GL {
    static constexpr int LINES = 1;
    static constexpr int TRIANGLES = 4;
    static constexpr int QUADS = 7;

    // Front and back faces swap (mirrored renders); false at start and after a reset.
    static inline bool invertCulling = false;

    static void PushMatrix();
    // A PopMatrix without its push is ignored.
    static void PopMatrix();
    // Coordinates from (0, 0) at the bottom left to (1, 1) at the top right.
    static void LoadOrtho();
    static void Begin(int mode);
    static void Color(Engine::Color c);
    static void Vertex(float3 v);
    static void Vertex3(float x, float y, float z) { Vertex({x, y, z}); }
    // Ends the draw Begin started (none started: nothing).
    static void End();
    static void Clear(bool clearDepth, bool clearColor, Engine::Color backgroundColor);
    // The material Material::SetPass made current.
    static void SetPassMaterial(const Material* material);

    static const std::vector<GLDraw>& draws();
    static const std::vector<GLClear>& clears();
    // Forgets what was recorded (Runtime::Reset does it too).
    static void ClearRecorded();
};

} // namespace Engine

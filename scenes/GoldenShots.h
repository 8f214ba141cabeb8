#pragma once

// The golden shots: four shots on the built-in table with the built-in physics set (a
// break, a stun shot, a cushion bank and a pot), each simulated by the shot simulator and
// hashed over every recorded frame and event. The expected hashes are the project's own
// (nothing gives frame values for them): they were produced by this code at the commit
// that added them, and every build (optimisation level, architecture) must reproduce them
// bit for bit. An intended change of the physics updates them on purpose.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "scenes/BreakScene.h"

namespace Voru::App {

struct GoldenShot {
    const char* name;
    bool isBreak;          // racked table, cue ball on the head spot, aimed at the apex
    Engine::float3 cuePos; // otherwise: the cue ball here ...
    int objectBall;        // ... and this ball (or -1) at objectPos
    Engine::float3 objectPos;
    Engine::float3 aimAt;    // the cue ball is aimed at this point
    float power, tipX, tipZ; // impulse; tip offsets in ball radii
};

struct ShotOutcome {
    int frames = 0;
    int events = 0;
    int pocketed = 0; // object balls pocketed
    bool aborted = false;
    std::uint64_t hash = 0;
};

const std::vector<GoldenShot>& GoldenShots();

// The cue vector of an aim from `from` towards `to` (table x-z), as the physics takes it.
Engine::float2 CueVector(Engine::float3 from, Engine::float3 to);

// Sets the scene up for the shot, simulates it through the resumable task and hashes it.
ShotOutcome RunGoldenShot(BreakScene& scene, const GoldenShot& shot, std::int64_t seed);

// FNV-1a over the bit patterns of every recorded frame (ball states by id) and every
// event of the last shot of sim.
std::uint64_t HashShot(PhysicsPrediction::PhysicsPredictionBase& sim);

} // namespace Voru::App

/*
 * Runs a fixed set of shots through the scene's own simulator and reduces each to counts and one
 * 64-bit hash. A shot first sets the table up, by rack or by placed balls, then runs as a task on
 * the scene root. The outcome and hash are read from the simulator's records afterwards, so they
 * hold only until its next shot.
 */
#include "scenes/GoldenShots.h"

#include <bit>

#include "physics/PhysicsStaticParams.h"
#include "physics/record/BallInfo.h"
#include "physics/record/PredictionEvent.h"
#include "physics/record/PredictionResultPerT.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Voru::App {

using Engine::float2;
using Engine::float3;

const std::vector<GoldenShot>& GoldenShots() {
    static const std::vector<GoldenShot> shots = {
        {"break", true, {}, -1, {}, {}, 3800.0f, 0.0f, 0.0f},
        {"stun", false, {-0.4f, 0.0f, 0.0f}, 1, {0.1f, 0.0f, 0.0f}, {0.1f, 0.0f, 0.0f}, 1400.0f, 0.0f, -0.2f},
        {"bank", false, {-0.3f, 0.0f, 0.1f}, -1, {}, {-0.5f, 0.0f, 0.7f}, 950.0f, 0.0f, 0.0f},
        {"pot", false, {0.4f, 0.0f, 0.0f}, 1, {0.8f, 0.0f, -0.3f}, {0.8f, 0.0f, -0.3f}, 1200.0f, 0.0f, 0.0f},
    };
    return shots;
}

// The components come back swapped, z first. The stun shot aims from x = -0.4 to x = 0.1 at z = 0,
// so d is (1, 0) and the result is (0, 1). Height is ignored.
float2 CueVector(float3 from, float3 to) {
    const float2 d = Engine::normalizesafe(float2{to.x - from.x, to.z - from.z});
    return float2{d.y, d.x};
}

namespace {

// Takes the low byte first by shifting rather than by reading memory, so the host's byte order
// cannot change the hash.
std::uint64_t Mix(std::uint64_t h, std::uint32_t bits) {
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xffu;
        h *= 1099511628211ull;
    }
    return h;
}
// Hashes the exact bits, not the value: 0.0f and -0.0f compare equal but hash differently, and a
// change in the last bit shows.
std::uint64_t Mix(std::uint64_t h, float f) {
    return Mix(h, std::bit_cast<std::uint32_t>(f));
}
std::uint64_t Mix(std::uint64_t h, int v) {
    return Mix(h, static_cast<std::uint32_t>(v));
}
std::uint64_t Mix(std::uint64_t h, float3 v) {
    return Mix(Mix(Mix(h, v.x), v.y), v.z);
}
std::uint64_t Mix(std::uint64_t h, Engine::quaternion q) {
    return Mix(Mix(Mix(Mix(h, q.x), q.y), q.z), q.w);
}

} // namespace

std::uint64_t HashShot(PhysicsPrediction::PhysicsPredictionBase& sim) {
    std::uint64_t h = 14695981039346656037ull;
    const auto& frames = sim.GetPrediction().allResults;
    h = Mix(h, sim.frameCount);
    // Stops at the shorter of the two, since the frame count and the stored list are separate
    // values.
    for (int f = 0; f < sim.frameCount && static_cast<size_t>(f) < frames.size(); ++f) {
        const auto& frame = *frames[static_cast<size_t>(f)];
        h = Mix(h, frame.frameCount);
        for (size_t id = 0; id < frame.balls.size(); ++id) {
            const auto& b = frame.balls[id];
            if (!b) {
                // A missing ball still leaves a mark, folded as 0xffffffff. Skipping it silently
                // would let the next ball's state pass for this id's.
                h = Mix(h, -1);
                continue;
            }
            h = Mix(h, b->ballIsOut ? 1 : 0);
            h = Mix(Mix(Mix(Mix(h, b->physicsPosition), b->velocity), b->w), b->rot);
        }
        for (const auto* e : frame.events) {
            h = Mix(Mix(Mix(h, e->ballId), static_cast<int>(e->eventType)), e->targetId);
            h = Mix(Mix(Mix(h, e->deltaTime), e->ball1PhysicsPos), e->ball1Velocity);
            h = Mix(Mix(h, e->ball1W), e->ball1Rot);
            // The second ball's state goes in for ball-to-ball hits alone; other events contribute
            // just the fields above.
            if (e->eventType == BallEventType::BallHitBall) {
                h = Mix(Mix(Mix(Mix(h, e->ball2PhysicsPos), e->ball2Velocity), e->ball2W), e->ball2Rot);
            }
        }
    }
    return h;
}

ShotOutcome RunGoldenShot(BreakScene& scene, const GoldenShot& shot, std::int64_t seed) {
    using P = Core::Physics::PhysicsStaticParams;
    float3 cue;
    float3 target;
    if (shot.isBreak) {
        scene.Rack();
        cue = scene.Table().HeadSpot;
        target = scene.Table().FootSpot;
    } else {
        std::vector<std::pair<int, float3>> balls{{0, shot.cuePos}};
        // An objectBall of -1, as in the bank shot, leaves the cue ball alone on the table.
        if (shot.objectBall > 0) {
            balls.emplace_back(shot.objectBall, shot.objectPos);
        }
        scene.Place(balls, true);
        cue = shot.cuePos;
        target = shot.aimAt;
    }
    auto& sim = scene.Sim();
    const float R = P::BallRadius;
    // The shot runs as the match runs it: a task on the scene root, whose first advance
    // simulates the whole shot and whose second ends it.
    scene.Root().StartCoroutine(
        sim.Predict(shot.power, shot.tipX * R, shot.tipZ * R, 0.0f, CueVector(cue, target), 0.0f, true, seed));
    // One frame gives the task its closing advance; everything read below relies on the shot
    // having ended.
    Engine::Runtime::RunFrame(0.02f);

    ShotOutcome out;
    out.frames = sim.frameCount;
    // The sum of both counters is also the bound for indexing sim.events below.
    out.events = sim.predictionEventIndex + sim.predictionEventCountPerT;
    out.aborted = sim.GetPrediction().aborted;
    for (int i = 0; i < out.events; ++i) {
        const auto& e = *sim.events[static_cast<size_t>(i)];
        // Ball 0 is the cue ball, so a scratch does not count as a pot.
        if (e.eventType == BallEventType::BallHitPocket && e.ballId != 0) {
            ++out.pocketed;
        }
    }
    out.hash = HashShot(sim);
    return out;
}

} // namespace Voru::App

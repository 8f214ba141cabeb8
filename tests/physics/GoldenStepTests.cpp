// A cue ball struck from the head spot of the built-in layout with the default set and
// stepped to rest: the number of steps and a hash of every step's bit patterns are
// pinned, so any change of rounding or operation order in the strike, the free-motion
// step or the truncation shows here (and the same values must come out of every
// optimisation level and architecture). An intended change updates them on purpose.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"

using namespace Voru::Core::Physics;
using P = PhysicsStaticParams;

namespace {

struct Golden {
    int version;
    float power, tipX, tipZ, angle, elevation;
    int steps;
    std::uint64_t hash;
};

std::uint64_t Mix(std::uint64_t h, float f) {
    h ^= std::bit_cast<std::uint32_t>(f);
    return h * 1099511628211ull;
}

class GoldenStep : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenStep, StrikeAndRollToRest) {
    const Golden& g = GetParam();
    P::ResetToDefaults();
    {
        std::ifstream in(std::string(VORU_CONTENT_DIR) + "/PhysicsParams.json");
        std::stringstream ss;
        ss << in.rdbuf();
        Engine::Debug::Capture quiet;
        P::LogToParams(ss.str());
    }
    P::PhysicsVersion = g.version;
    Physics& phy = Physics::Instance();
    phy.init1(true, true, false, true, 0, false);
    phy.setSeed(1);

    BallListener ball;
    ball.localPosition = {-0.5759164f, 0.0f, 0.0f};
    ball.PhysicsPosition = ball.localPosition;
    ball.Init();
    const float a = g.angle * Physics::k;
    ball.Shot(
        g.power, g.tipX * P::BallRadius, g.tipZ * P::BallRadius, g.elevation * Physics::k,
        {static_cast<float>(std::sin(static_cast<double>(a))), static_cast<float>(std::cos(static_cast<double>(a)))},
        0.0f, false);
    std::uint64_t h = 14695981039346656037ull;
    int steps = 0;
    while (!ball.IsSleeping(true) && steps < 5000) {
        ball.PhysicsUpdate(P::PhyInterval, true);
        ++steps;
        for (float f : {ball.PhysicsPosition.x, ball.PhysicsPosition.z, ball.v.x, ball.v.z, ball.w.x, ball.w.y,
                        ball.w.z, ball.rot.x, ball.rot.y, ball.rot.z, ball.rot.w, ball.frameMoveDistance}) {
            h = Mix(h, f);
        }
    }
    EXPECT_EQ(steps, g.steps);
    EXPECT_EQ(h, g.hash) << "hash 0x" << std::hex << h;
    P::ResetToDefaults();
    phy.init1(false, false, false, false, 0, false);
}

INSTANTIATE_TEST_SUITE_P(Shots, GoldenStep,
                         // Recorded from the build of this commit; both truncation versions agree on these shots.
                         ::testing::Values(Golden{0, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 237, 0x87971b0d14ee33edull},
                                           Golden{1, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 237, 0x87971b0d14ee33edull},
                                           Golden{0, 600.0f, 0.4f, -0.5f, 17.0f, 8.0f, 379, 0xd1b1f6ab3287f6d0ull},
                                           Golden{1, 600.0f, 0.4f, -0.5f, 17.0f, 8.0f, 379, 0xd1b1f6ab3287f6d0ull}));

} // namespace

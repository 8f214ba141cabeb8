// Golden shots: a break, a stun shot, a cushion bank and a pot on the built-in table with
// the built-in physics set, in physics versions 0 and 1, each pinned by its frame count
// and a hash of every recorded frame and event (HashShot). Nothing specifies frame values
// for these shots, so the hashes pin the project against its own regressions: they were
// produced by running this code (voru_golden_hash prints them) when the shot simulator was
// added, and must come out of every optimisation level and architecture unchanged. When a
// difference appears, find the operation that causes it (contraction, a libm call, an
// uninitialised value) and fix the code; update a value only for an intended change of
// the physics.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "physics/PhysicsStaticParams.h"
#include "scenes/GoldenShots.h"

using namespace Voru::App;

namespace {

struct Golden {
    const char* shot;
    int version;
    int frames;
    int events;
    int pocketed;
    std::uint64_t hash;
};

std::string Hex(std::uint64_t h) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

const GoldenShot& Shot(const std::string& name) {
    for (const auto& s : GoldenShots()) {
        if (name == s.name) {
            return s;
        }
    }
    throw std::out_of_range(name);
}

SceneSettings Settings(int version) {
    SceneSettings s;
    s.contentDir = VORU_CONTENT_DIR;
    s.physicsVersion = version;
    return s;
}

class GoldenShotTest : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenShotTest, FramesAndEventsHashTheSame) {
    const Golden& g = GetParam();
    BreakScene scene(Settings(g.version));
    const ShotOutcome out = RunGoldenShot(scene, Shot(g.shot), 1);
    EXPECT_FALSE(out.aborted);
    EXPECT_EQ(out.frames, g.frames);
    EXPECT_EQ(out.events, g.events);
    EXPECT_EQ(out.pocketed, g.pocketed);
    EXPECT_EQ(Hex(out.hash), Hex(g.hash))
        << g.shot << " v" << g.version << ": got " << Hex(out.hash) << ", expected " << Hex(g.hash);
}

INSTANTIATE_TEST_SUITE_P(Shots, GoldenShotTest,
                         ::testing::Values(Golden{"break", 0, 415, 63, 1, 0xd442fe6e9bb2d96full},
                                           Golden{"stun", 0, 310, 4, 0, 0x9df25ca21dfd7b74ull},
                                           Golden{"bank", 0, 329, 2, 0, 0x94b603c2db04ecf3ull},
                                           Golden{"pot", 0, 148, 2, 1, 0x8fda94436bfa1d97ull},
                                           Golden{"break", 1, 393, 51, 0, 0x122ce41f1bb5f80aull},
                                           Golden{"stun", 1, 310, 4, 0, 0x9df25ca21dfd7b74ull},
                                           Golden{"bank", 1, 329, 2, 0, 0x94b603c2db04ecf3ull},
                                           Golden{"pot", 1, 148, 2, 1, 0x8fda94436bfa1d97ull}),
                         [](const auto& info) {
                             return std::string(info.param.shot) + "_v" + std::to_string(info.param.version);
                         });

// A recorded shot replayed from its start state and seed reproduces every frame: on the
// same simulator after other shots, and on a new scene.
TEST(GoldenReplay, SameStartAndSeedGiveTheSameFrames) {
    for (int version : {0, 1}) {
        std::uint64_t first = 0;
        {
            BreakScene scene(Settings(version));
            first = RunGoldenShot(scene, Shot("break"), 77).hash;
            RunGoldenShot(scene, Shot("pot"), 5);
            RunGoldenShot(scene, Shot("bank"), 9);
            EXPECT_EQ(Hex(RunGoldenShot(scene, Shot("break"), 77).hash), Hex(first)) << "v" << version;
        }
        BreakScene fresh(Settings(version));
        RunGoldenShot(fresh, Shot("stun"), 3);
        EXPECT_EQ(Hex(RunGoldenShot(fresh, Shot("break"), 77).hash), Hex(first)) << "v" << version;
    }
}

// A version-0 shot keeps its minimum sub-step after a version-1 shot on the same
// simulator: the simulator's history does not leak into the frames.
TEST(GoldenReplay, VersionZeroAfterVersionOneGivesItsGoldenHash) {
    BreakScene scene(Settings(0));
    Voru::Core::Physics::PhysicsStaticParams::PhysicsVersion = 1;
    EXPECT_EQ(Hex(RunGoldenShot(scene, Shot("break"), 1).hash), Hex(0x122ce41f1bb5f80aull));
    Voru::Core::Physics::PhysicsStaticParams::PhysicsVersion = 0;
    EXPECT_EQ(Hex(RunGoldenShot(scene, Shot("break"), 1).hash), Hex(0xd442fe6e9bb2d96full));
}

// A different seed is a different break: the hash really covers the generator's draws.
TEST(GoldenReplay, AnotherSeedGivesAnotherBreak) {
    BreakScene scene(Settings(0));
    EXPECT_NE(RunGoldenShot(scene, Shot("break"), 1).hash, RunGoldenShot(scene, Shot("break"), 2).hash);
}

} // namespace

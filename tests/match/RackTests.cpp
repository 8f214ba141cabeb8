// The scene root, the base match manager, the table it loads and the rack it builds.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>

#include "match/BaseVoruGameManager.h"
#include "match/GameManager.h"
#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "scenes/BreakScene.h"
#include "simulation/IPredictionSceneRoot.h"

using namespace Voru::App;
using Engine::float3;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

// The version selects the physics variant and also how positions are truncated, so tests that
// compare positions pass the same version to the truncation helper.
SceneSettings Settings(int version = 0) {
    SceneSettings s;
    s.contentDir = VORU_CONTENT_DIR;
    s.physicsVersion = version;
    return s;
}

TEST(SceneRoot, InstanceIsNothingWithoutAScene) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(PhysicsPrediction::IPredictionSceneRoot::Current(), nullptr);
    {
        // The inner block ends the scene's life before the last checks, which show that both ways
        // to reach the root are cleared along with it.
        BreakScene scene(Settings());
        EXPECT_EQ(GameManager::Instance(), &scene.Root());
        EXPECT_EQ(PhysicsPrediction::IPredictionSceneRoot::Current(), &scene.Root());
        EXPECT_EQ(scene.Root().GetBallCount(), 16);
        EXPECT_NE(scene.Root().GetGame(), nullptr);
    }
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(PhysicsPrediction::IPredictionSceneRoot::Current(), nullptr);
}

// Row r of the triangle starts at slot r(r+1)/2, so the rows start at 0, 1, 3, 6 and 10. Slot 4 is
// therefore the middle of the third row, and slots 10 and 14 are the two ends of the last row.
// Many seeds are tried because a single random rack could meet the rule by chance.
TEST(Rack, EveryRackHasTheBlackInTheMiddleAndOneOfEachGroupInTheBackCorners) {
    BaseVoruGameManager game;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        Engine::Random::InitState(seed);
        const std::vector<int> rack = game.GenerateRamdomBallArray();
        ASSERT_EQ(rack.size(), 15u);
        EXPECT_EQ(rack[4], 8);
        // Either group may take either corner, so the two are ordered before their ranges are
        // checked. Corners 12 and 3 give a = 3 and b = 12, which passes; 3 and 5 fail on b.
        const int a = std::min(rack[10], rack[14]);
        const int b = std::max(rack[10], rack[14]);
        EXPECT_TRUE(a >= 1 && a <= 7 && b >= 9 && b <= 15) << rack[10] << " " << rack[14];
        std::vector<int> sorted = rack;
        std::sort(sorted.begin(), sorted.end());
        // Once sorted, the rack must read 1 to 15, which rules out both a repeated ball and a
        // missing one.
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(sorted[static_cast<size_t>(i)], i + 1);
        }
    }
}

TEST(Rack, TheSameSeedGivesTheSameRackAndSpins) {
    BaseVoruGameManager game;
    Engine::Random::InitState(42);
    const auto r1 = game.GenerateRamdomBallArray();
    const auto e1 = BaseVoruGameManager::GenerateRamdomBallEulerRotArray();
    // Both calls draw from the one shared generator, so repeating the result takes the same seed
    // and the same order: rack first, spins second.
    Engine::Random::InitState(42);
    EXPECT_EQ(game.GenerateRamdomBallArray(), r1);
    const auto e2 = BaseVoruGameManager::GenerateRamdomBallEulerRotArray();
    ASSERT_EQ(e1.size(), 15u); // no scene root: sixteen balls
    for (size_t i = 0; i < e1.size(); ++i) {
        EXPECT_EQ(e1[i], e2[i]);
        for (float c : {e1[i].x, e1[i].y, e1[i].z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f * 0.017453292f);
            // Each angle is a whole number of degrees turned into radians. Dividing by the factor,
            // adding 0.5 and cutting off the fraction finds that number, and multiplying again
            // must give exactly the same float. An angle of 90 degrees is stored as about 1.5708
            // and comes back as 90; one of 90.4 degrees would also come back as 90 and fail.
            EXPECT_EQ(static_cast<float>(static_cast<int>(c / 0.017453292f + 0.5f)) * 0.017453292f, c);
        }
    }
}

// The triangle: the apex slot on the foot spot (truncated like every rack position), rows along +x at d·√3/2, columns
// at d/2, with d = 2R plus the version's gap; the same truncated positions in both versions up to that gap.
TEST(Rack, TriangleStandsOnTheFootSpot) {
    for (int version : {0, 1}) {
        BreakScene scene(Settings(version));
        scene.Rack();
        auto& game = scene.Game();
        const float3 foot = Voru::Core::Physics::MathHelper::FloatTruncation(scene.Table().FootSpot, version);
        // The rack order maps a slot to a ball number, while the position array is indexed by ball
        // number, so each slot is looked up through the order first.
        const int apex = scene.rackOrder[0];
        EXPECT_EQ(game._positions[static_cast<size_t>(apex)], foot);
        const int back = scene.rackOrder[14]; // slot (4, 4)
        const float d = 2.0f * P::BallRadius + (version != 0 ? 0.00001f : 0.0f);
        // The last slot is four rows behind the apex and four columns across: 4 · d · √3/2 along x
        // and 4 · d/2 along z. The tolerance leaves room for the truncation.
        EXPECT_NEAR(game._positions[static_cast<size_t>(back)].x, foot.x + 4.0f * d * 0.8660254f, 1e-4f);
        EXPECT_NEAR(game._positions[static_cast<size_t>(back)].z, foot.z + 4.0f * d * 0.5f, 1e-4f);
        // Neighbours in a row touch (within the truncation) but do not overlap.
        const int s3 = scene.rackOrder[3], s4 = scene.rackOrder[4];
        // Slots 3 and 4 are side by side in the third row. Their squared distance is compared with
        // a squared limit, which avoids a root, and the factor 0.9999 allows for what truncation
        // may take off.
        const float3 g = game._positions[static_cast<size_t>(s3)] - game._positions[static_cast<size_t>(s4)];
        EXPECT_GE(g.x * g.x + g.z * g.z, P::d_2 * 0.9999f);
        // Ball 0 is not part of the triangle, so it gets no random spin.
        EXPECT_EQ(game._quaternions[0], Engine::quaternion::identity());
    }
}

TEST(Rack, EmptyStaticRackPutsEveryObjectBallOnTheFootSpot) {
    BreakScene scene(Settings());
    auto& game = scene.Game();
    // The rack arrays are static and may still hold another test's rack, so they are set to length
    // 0 before the match sets up its own arrays and reads them.
    BaseVoruGameManager::InitStartBallParamsStaticArray(0);
    game.InitStartBallParamsArray();
    game.SetStartBallTriangleDataFromNetwork();
    for (int i = 1; i <= 15; ++i) {
        EXPECT_EQ(game._positions[static_cast<size_t>(i)],
                  Voru::Core::Physics::MathHelper::FloatTruncation(scene.Table().FootSpot, 0))
            << i;
    }
}

// A rack received from the network with a bad entry is refused with the array named.
TEST(Rack, BadNetworkRackIsRefused) {
    BreakScene scene(Settings());
    auto& game = scene.Game();
    BaseVoruGameManager::InitStartBallParamsStaticArray(15);
    for (int i = 0; i < 15; ++i) {
        BaseVoruGameManager::BallOrder[static_cast<size_t>(i)] = i + 1;
    }
    // Ball numbers in a rack run from 1 to 15, so 16 is the first one above the range. The other
    // entries are valid, which leaves slot 3 as the only possible cause.
    BaseVoruGameManager::BallOrder[3] = 16;
    try {
        game.SetStartBallTriangleDataFromNetwork();
        FAIL() << "accepted ball number 16";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("BallOrder[3]"), std::string::npos) << e.what();
    }
    // The order is made valid again, so the second refusal can only come from the rotation array
    // being one entry shorter than the order.
    BaseVoruGameManager::BallOrder[3] = 4;
    BaseVoruGameManager::BallEulerRot.resize(14);
    EXPECT_THROW(game.SetStartBallTriangleDataFromNetwork(), std::out_of_range);
}

// A rack with one bad entry anywhere writes nothing: the checks run over the whole rack first.
TEST(Rack, BadEntryLateInTheRackWritesNothing) {
    BreakScene scene(Settings());
    auto& game = scene.Game();
    // Copies taken before the first case. Both cases compare with them, so a write made by either
    // one shows up.
    const auto delta = game._delta;
    const auto positions = game._positions;
    struct Case {
        const char* name;
        bool nan;
        const char* expect;
    };
    for (const Case c : {Case{"ball number 0 on the last slot", false, "BallOrder[14]"},
                         Case{"a rotation that is not finite", true, "BallEulerRot[14]"}}) {
        // Sizes the static arrays anew for each case, so the second does not inherit the bad ball
        // number of the first.
        BaseVoruGameManager::InitStartBallParamsStaticArray(15);
        for (int i = 0; i < 15; ++i) {
            // The order runs from 15 down to 1, so fourteen good entries come before the bad one.
            // A loader that checked each entry just before writing it would have placed those
            // balls already.
            BaseVoruGameManager::BallOrder[static_cast<size_t>(i)] = 15 - i;
        }
        if (c.nan) {
            // The ball order stays valid here, so the message has to name the rotation array.
            BaseVoruGameManager::BallEulerRot[14].y = std::numeric_limits<float>::quiet_NaN();
        } else {
            BaseVoruGameManager::BallOrder[14] = 0;
        }
        try {
            game.SetStartBallTriangleDataFromNetwork();
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << c.name << ": " << e.what();
        }
        EXPECT_EQ(game._delta, delta) << c.name;
        EXPECT_EQ(game._positions, positions) << c.name;
    }
}

// A stored table id that names no layout falls back to the first layout, with a warning.
TEST(Table, UnknownStoredTableIdUsesTheFirstLayout) {
    BreakScene scene(Settings());
    // Stored after the scene has loaded its table, so only the reload below meets the unknown id.
    Engine::PlayerPrefs::SetInt("TableId", 999);
    Engine::Debug::Capture log;
    scene.Game().LoadTableConfig();
    EXPECT_TRUE(log.Contains("\"TableId\" 999"));
    // The table is loaded for the second time here. A count of 6 in both places also shows that
    // the listeners are replaced, not added to the earlier ones, which would make 12.
    EXPECT_EQ(scene.Table().PocketListeners.size(), 6u);
    EXPECT_EQ(scene.Game().GameLogic->PocketListeners.size(), 6u);
}

} // namespace

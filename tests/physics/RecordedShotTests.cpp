#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "physics/BallListener.h"
#include "physics/record/BallInfo.h"
#include "physics/record/IPhysicsPrediction.h"
#include "physics/record/PredictionEvent.h"
#include "physics/record/PredictionResult.h"
#include "physics/record/PredictionResultPerT.h"

using namespace Voru::Core::Prediction;
using Engine::float3;
using Engine::quaternion;
using Voru::Core::Physics::BallListener;

namespace {

// The owner side of a recorded shot, as a simulator keeps it.
class Owner : public IPhysicsPrediction {
public:
    explicit Owner(int maxBalls) {
        MaxBallCount = maxBalls;
        balls.resize(static_cast<size_t>(maxBalls));
        for (int i = 0; i < maxBalls; ++i) {
            balls[static_cast<size_t>(i)].ID = i;
            balls[static_cast<size_t>(i)].PhysicsPosition = {0.1f * static_cast<float>(i), 0.0f, 0.0f};
        }
    }

    // The balls still in play, in id order.
    std::vector<BallListener*> List(std::initializer_list<int> ids) {
        std::vector<BallListener*> out;
        for (int id : ids) {
            out.push_back(&balls[static_cast<size_t>(id)]);
        }
        return out;
    }

    // Appends events to the simulator's list and makes them the current frame's slice.
    void OpenFrameEvents(int count) {
        predictionEventIndex += predictionEventCountPerT;
        predictionEventCountPerT = 0;
        for (int i = 0; i < count; ++i) {
            events.push_back(
                std::make_unique<PredictionEvent>(0, BallEventType::BallHitBall, 1, 0.01f, &balls[0], &balls[1]));
            ++predictionEventCountPerT;
        }
    }

    std::vector<BallListener> balls;
    PredictionResultPerT::EventList events;
};

} // namespace

TEST(BallInfo, FieldsAndSleep) {
    BallListener b;
    b.ballIsOut = true;
    b.PhysicsPosition = {1, 0, 2};
    b.v = {0, 0.5f, 0};
    b.w = {3, 4, 5};
    b.rot = quaternion(0, 1, 0, 0);
    BallInfo info(b);
    EXPECT_TRUE(info.ballIsOut);
    EXPECT_EQ(info.physicsPosition, b.PhysicsPosition);
    EXPECT_EQ(info.velocity, b.v);
    EXPECT_EQ(info.w, b.w);
    EXPECT_EQ(info.rot, b.rot);
    EXPECT_FALSE(info.IsSleep()); // a vertical velocity alone keeps it awake

    info.Update({2, 0, 2}, quaternion::identity(), float3{}, float3{});
    EXPECT_TRUE(info.ballIsOut); // the four-field form leaves the out flag
    EXPECT_TRUE(info.IsSleep());
    info.w = {0, 1e-30f, 0}; // its square underflows, it is still motion
    EXPECT_FALSE(info.IsSleep());

    BallInfo target;
    info.CopyTo(target);
    EXPECT_EQ(target, info);
}

TEST(PredictionEvent, MissingBallKeepsItsLastState) {
    BallListener a, c;
    a.PhysicsPosition = {1, 0, 1};
    a.v = {2, 0, 0};
    c.PhysicsPosition = {5, 0, 5};
    PredictionEvent e(3, BallEventType::BallHitBall, 4, 0.005f, &a, &c);
    e.haveShow = true;
    e.Update(3, BallEventType::BallHitBoundary, 1, 0.01f, &a, nullptr);
    EXPECT_EQ(e.eventType, BallEventType::BallHitBoundary);
    EXPECT_EQ(e.targetId, 1);
    EXPECT_EQ(e.deltaTime, 0.01f);
    EXPECT_EQ(e.ball1Velocity, a.v);
    EXPECT_EQ(e.ball2PhysicsPos, c.PhysicsPosition); // from its previous use
    EXPECT_FALSE(e.haveShow);
}

TEST(PredictionResult, RecordingAFrameTwiceRefillsIt) {
    Owner owner(4);
    PredictionResult result(&owner);
    owner.OpenFrameEvents(1);
    result.AddResults(0, owner.List({0, 1, 2}), owner.events);
    ASSERT_EQ(result.allResults.size(), 1u);
    PredictionResultPerT* frame = result.allResults[0].get();
    BallInfo* cueRecord = frame->balls[0].get();
    EXPECT_EQ(frame->balls.size(), 4u);
    EXPECT_EQ(frame->balls[3], nullptr);
    EXPECT_EQ(frame->events.size(), 1u);

    // A sub-step of the same frame: same objects, the end state, the events of all sub-steps.
    owner.balls[0].PhysicsPosition = {9, 0, 9};
    owner.events.push_back(std::make_unique<PredictionEvent>());
    owner.predictionEventCountPerT += 1;
    result.AddResults(0, owner.List({0, 1, 2}), owner.events);
    ASSERT_EQ(result.allResults.size(), 1u);
    EXPECT_EQ(result.allResults[0].get(), frame);
    EXPECT_EQ(frame->balls[0].get(), cueRecord);
    EXPECT_EQ(frame->balls[0]->physicsPosition, (float3{9, 0, 9}));
    ASSERT_EQ(frame->events.size(), 2u);
    EXPECT_EQ(frame->events[0], owner.events[0].get()); // shared, not copied
    EXPECT_EQ(frame->events[1], owner.events[1].get());
}

TEST(PredictionResult, AbsentBallsReturnTheirRecordToThePool) {
    Owner owner(16);
    PredictionResult result(&owner);
    std::vector<BallListener*> all = owner.List({0, 1, 2, 3, 4, 5, 6, 7});
    for (int f = 0; f <= 5; ++f) {
        owner.OpenFrameEvents(0);
        result.AddResults(f, all, owner.events);
    }
    BallInfo* fiveRecord = result.allResults[5]->balls[5].get();
    ASSERT_NE(fiveRecord, nullptr);

    // Frame 6 comes from the frame pool (a spare from an earlier shot).
    owner.list_predictionResultPerT.push_back(
        std::make_unique<PredictionResultPerT>(&owner, 99, owner.List({5, 9}), owner.events));
    PredictionResultPerT* spare = owner.list_predictionResultPerT.back().get();
    BallInfo* spareFive = spare->balls[5].get();
    BallInfo* spareNine = spare->balls[9].get();
    std::vector<BallListener*> withoutFive = owner.List({0, 1, 2, 3, 4, 6, 7});
    result.AddResults(6, withoutFive, owner.events);
    ASSERT_EQ(result.allResults.size(), 7u);
    EXPECT_EQ(result.allResults[6].get(), spare);
    EXPECT_TRUE(owner.list_predictionResultPerT.empty());
    EXPECT_EQ(spare->frameCount, 6);
    EXPECT_EQ(spare->balls[5], nullptr);
    EXPECT_EQ(spare->balls[9], nullptr);
    ASSERT_EQ(owner.list_ballInfo.size(), 2u); // both unlisted records, in id order
    EXPECT_EQ(owner.list_ballInfo[0].get(), spareFive);
    EXPECT_EQ(owner.list_ballInfo[1].get(), spareNine);
    EXPECT_EQ(result.allResults[5]->balls[5].get(), fiveRecord); // frame 5 keeps its record

    // Refilling frame 5 without ball 5 returns that record too; ball 0 then comes back
    // into frame 6 from the pool's first record.
    result.AddResults(5, withoutFive, owner.events);
    EXPECT_EQ(result.allResults[5]->balls[5], nullptr);
    ASSERT_EQ(owner.list_ballInfo.size(), 3u);
    EXPECT_EQ(owner.list_ballInfo[2].get(), fiveRecord);
    spare->balls[0].reset();
    result.AddResults(6, withoutFive, owner.events);
    EXPECT_EQ(spare->balls[0].get(), spareFive);
    EXPECT_EQ(spare->balls[0]->physicsPosition, owner.balls[0].PhysicsPosition);
    EXPECT_EQ(owner.list_ballInfo.size(), 2u);
}

TEST(PredictionResultPerT, CopyBallsInfoToKeepsTheTargetObjects) {
    Owner owner(4);
    owner.balls[1].v = {1, 0, 0};
    PredictionResultPerT frame(&owner, 0, owner.List({0, 1}), owner.events);

    std::vector<std::unique_ptr<BallInfo>> target(5);
    target[0] = std::make_unique<BallInfo>();
    target[2] = std::make_unique<BallInfo>();
    BallInfo* kept = target[0].get();
    frame.CopyBallsInfoTo(target);
    EXPECT_EQ(target[0].get(), kept);
    EXPECT_EQ(*target[0], *frame.balls[0]);
    ASSERT_NE(target[1], nullptr);
    EXPECT_NE(target[1].get(), frame.balls[1].get()); // a copy, not the frame's record
    EXPECT_EQ(target[1]->velocity, (float3{1, 0, 0}));
    EXPECT_EQ(target[2], nullptr); // absent from the frame
    EXPECT_EQ(target[4], nullptr); // past the frame: untouched
}

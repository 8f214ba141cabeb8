/*
 * Plays timelines by hand: a helper sets the director's time, calls Evaluate once and reads the
 * actor's position, so no frame loop is involved. The first fixture runs animation clips on an
 * object bound to their track; the derived one runs a move clip that finds its two transforms by
 * exposed name. RebuildGraph fills in derived values on the clips, such as start and end times or
 * positions, so tests that read or change those values rebuild first.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/timeline/PlayableDirector.h"
#include "ui/motion/MoveAnimBehaviour.h"
#include "ui/motion/MoveAnimClip.h"
#include "ui/motion/MoveAnimTrack.h"
#include "ui/motion/VelmoAnimationClip.h"
#include "ui/motion/VelmoAnimationTrack.h"

using namespace Engine;

namespace {

// A clip that moves x from `from` to `to` over one second.
std::shared_ptr<AnimationClip> Slide(float from, float to) {
    auto clip = std::make_shared<AnimationClip>("slide");
    clip->length = 1.0f;
    // The slope at both keys is to - from, which over one second makes the curve a straight line:
    // Slide(30, 40) gives 32.5 at 0.25 s.
    clip->curves.push_back({"", "localPosition.x",
                            AnimationCurve({{0.0f, from, to - from, to - from}, {1.0f, to, to - from, to - from}})});
    return clip;
}

class Timeline : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime is shared by the whole process, so it is reset before the objects are made
        // and again in TearDown.
        Runtime::Reset();
        director = GameObject::Create("Director")->AddComponent<PlayableDirector>();
        director->playableAsset = std::make_shared<TimelineAsset>();
        actor = GameObject::Create("Actor");
    }
    void TearDown() override { Runtime::Reset(); }
    // Seeks straight to t seconds without playing what lies between, and returns local x, the one
    // property Slide animates.
    float At(double t) {
        director->time = t;
        director->Evaluate();
        return actor->transform().localPosition().x;
    }
    PlayableDirector* director = nullptr;
    GameObject* actor = nullptr;
};

TEST_F(Timeline, AnimationClipsHoldTheirPosesBetweenAndAfterThem) {
    auto track = std::make_shared<VelmoAnimationTrack>();
    // The clip starting at 3.0 is added before the one at 1.0, so the expected poses depend on
    // start times and not on list order.
    for (auto [start, clip] : {std::pair{3.0, Slide(30.0f, 40.0f)}, std::pair{1.0, Slide(10.0f, 20.0f)}}) {
        auto asset = std::make_shared<VelmoAnimationClip>();
        asset->animationClip = clip;
        // The length is read after animationClip is set, because it comes from that clip: 3.0 plus
        // one second gives the End of 4.0 checked below.
        track->clips.push_back({start, asset->duration(), asset});
    }
    director->playableAsset->tracks.push_back(track);
    director->SetGenericBinding(track.get(), actor);
    director->RebuildGraph();
    // Index 0 is still the clip at 3.0: the rebuild writes the times into the asset but leaves the
    // track's list in its given order.
    EXPECT_EQ(static_cast<VelmoAnimationClip*>(track->clips[0].asset.get())->Start, 3.0);
    EXPECT_EQ(static_cast<VelmoAnimationClip*>(track->clips[0].asset.get())->End, 4.0);
    EXPECT_FLOAT_EQ(At(0.5), 10.0f) << "before every clip: the first clip's first pose";
    EXPECT_FLOAT_EQ(At(1.5), 15.0f);
    EXPECT_FLOAT_EQ(At(2.5), 20.0f) << "between: the earlier clip's last pose";
    EXPECT_FLOAT_EQ(At(3.25), 32.5f);
    EXPECT_FLOAT_EQ(At(5.0), 40.0f) << "after: the last clip's last pose";
}

TEST_F(Timeline, OverlappingClipsPlayTheEarliestStarting) {
    auto track = std::make_shared<VelmoAnimationTrack>();
    // The spans are 1.5 to 2.5 and 1.0 to 2.0. At 1.75 the earlier clip is 0.75 s in and gives
    // 17.5, where the later one would give 52.5.
    for (auto [start, clip] : {std::pair{1.5, Slide(50.0f, 60.0f)}, std::pair{1.0, Slide(10.0f, 20.0f)}}) {
        auto asset = std::make_shared<VelmoAnimationClip>();
        asset->animationClip = clip;
        track->clips.push_back({start, 1.0, asset});
    }
    director->playableAsset->tracks.push_back(track);
    director->SetGenericBinding(track.get(), actor);
    // No RebuildGraph comes before this, so the first Evaluate has to work on a graph nobody built
    // explicitly.
    EXPECT_FLOAT_EQ(At(1.75), 17.5f);
    EXPECT_FLOAT_EQ(At(2.25), 57.5f) << "once the first has ended";
}

// A move clip of `actor` towards "Target" at (10, 0, 0), linear progress over two seconds.
class MoveTrack : public Timeline {
protected:
    void SetUp() override {
        Timeline::SetUp();
        target = GameObject::Create("Target");
        target->transform().SetPosition({10.0f, 0.0f, 0.0f});
        clip = std::make_shared<MoveAnimClip>();
        // The clip stores names, not objects. The director's reference table, filled at the end of
        // this method, maps them to the actor and the target.
        clip->moveTran.exposedName = "mover";
        clip->targetTran.exposedName = "target";
        clip->curve = AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
        track = std::make_shared<MoveAnimTrack>();
        track->clips.push_back({1.0, 3.0, clip}); // one second longer than the move
        director->playableAsset->tracks.push_back(track);
        director->SetReferenceValue("mover", actor);
        director->SetReferenceValue("target", target);
    }
    // Like At, but returns the whole world position, since a move can change more than x.
    float3 Pos(double t) {
        director->time = t;
        director->Evaluate();
        return actor->transform().position();
    }
    GameObject* target = nullptr;
    std::shared_ptr<MoveAnimClip> clip;
    std::shared_ptr<MoveAnimTrack> track;
};

TEST_F(MoveTrack, APathPointShapesTheWayToTheTarget) {
    clip->pathPoints = {{0.5f, 0.5f}};
    director->RebuildGraph();
    // The clip was never given an end; the rebuild took it from the target's transform.
    EXPECT_EQ(clip->endPos, (float3{10.0f, 0.0f, 0.0f}));
    const std::vector<float3> path = MoveAnimBehaviour::BuildPath({}, {10.0f, 0.0f, 0.0f}, clip->pathPoints, {});
    ASSERT_EQ(path.size(), 3u);
    // A path point is relative to the line from start to end: 0.5 of the 10 units along it and 0.5
    // of its length to the side give (5, 5).
    EXPECT_EQ(path[1], (float3{5.0f, 5.0f, 0.0f}));
    actor->transform().SetPosition({0.0f, 0.0f, 7.0f});
    EXPECT_EQ(Pos(0.5), (float3{0.0f, 0.0f, 7.0f})) << "not playing yet: at the start of its path";
    // Time 2.0 is one second into a two-second move. With start (0, 0), control (5, 5) and end
    // (10, 0), the weights 0.25, 0.5 and 0.25 give (5, 2.5).
    const float3 mid = Pos(2.0); // halfway: the quadratic at 0.5
    EXPECT_NEAR(mid.x, 5.0f, 1e-5f);
    EXPECT_NEAR(mid.y, 2.5f, 1e-5f);
    EXPECT_EQ(Pos(3.5), (float3{10.0f, 0.0f, 0.0f})) << "past its duration: at the target";
}

TEST_F(MoveTrack, TheAxisOfSymmetryMirrorsThePathAndOtherCountsStayPut) {
    const std::vector<float3> up = MoveAnimBehaviour::BuildPath({}, {10.0f, 0.0f, 0.0f}, {{0.5f, 0.5f}}, {0.0f, 1.0f});
    const std::vector<float3> down =
        MoveAnimBehaviour::BuildPath({}, {10.0f, 0.0f, 0.0f}, {{0.5f, 0.5f}}, {0.0f, -1.0f});
    EXPECT_EQ(up[1].y, 5.0f);
    EXPECT_EQ(down[1].y, -5.0f);

    // Start and end are added to these three points, which makes five; the other tests use three
    // or four.
    clip->pathPoints = {{0.2f, 0.1f}, {0.5f, 0.2f}, {0.8f, 0.1f}};
    actor->transform().SetPosition({3.0f, 4.0f, 0.0f});
    director->RebuildGraph();
    EXPECT_EQ(Pos(2.0), (float3{3.0f, 4.0f, 0.0f})) << "five path points: no curve to follow";
}

TEST_F(MoveTrack, AStartWithXZeroIsTakenFromTheTransform) {
    clip->pathPoints = {{0.25f, 0.0f}, {0.75f, 0.0f}};
    actor->transform().SetPosition({0.0f, 2.0f, 0.0f});
    director->RebuildGraph();
    EXPECT_EQ(clip->startPos, (float3{0.0f, 2.0f, 0.0f}));
    // The move ends at 3.0, so this samples the curve at 1.999 / 2 = 0.9995, just short of the
    // target, hence the tolerances.
    const float3 end = Pos(2.999);
    EXPECT_NEAR(end.x, 10.0f, 0.02f);
    EXPECT_NEAR(end.y, 0.0f, 0.01f);
    clip->startPos = {1.0f, 1.0f, 1.0f};
    director->RebuildGraph();
    // Nothing is evaluated after the second rebuild, so it is RebuildGraph itself that moves the
    // actor when the start's x is not zero.
    EXPECT_EQ(actor->transform().position(), (float3{1.0f, 1.0f, 1.0f})) << "a set start places the transform";
}

} // namespace

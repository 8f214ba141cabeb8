/*
 * Checks timed sequences of tweens and callbacks, then the playback of timelines by a director.
 * Time moves only through Frames(count, step), so each expected value follows from the steps added
 * up. The sequence tests place steps at given times and watch a captured variable and a log,
 * covering long frames, killing, exceptions and odd start times. The director test counts stop
 * events and reads the playback time.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Tween.h"
#include "platform/engine/timeline/PlayableDirector.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class Sequences : public EngineTest::EngineTest {};

TEST_F(Sequences, PlacedTweensStartFromWhereTheValueIsWhenReachedEvenInOneLongFrame) {
    // The getter and setter share this variable, so a tween created with both takes its start
    // value from whatever y holds when the tween is reached.
    float y = 0.0f;
    auto get = [&] { return y; };
    auto set = [&](float v) { y = v; };
    std::vector<std::string> log;
    Engine::Sequence seq = Engine::Sequence::Create();
    // Inserted out of order: the second key is placed where the first ends.
    seq.Insert(0.1f, Engine::Tweens::To(get, set, 4.0f, 0.1f).SetEase(Engine::Ease::Linear));
    seq.Insert(0.0f, Engine::Tweens::To(get, set, 10.0f, 0.1f).SetEase(Engine::Ease::Linear));
    // Appending puts the callback at the current end, 0.2 s, so it has to be called after both
    // inserts.
    seq.AppendCallback([&] { log.push_back("end:" + std::to_string(static_cast<int>(y))); });
    seq.InsertCallback(0.05f, [&] { log.push_back("mid"); });
    seq.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.duration(), 0.2f);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0) << "placed tweens leave the runner";

    // Halfway through the first key, 0 to 10 in 0.1 s, gives 5. The callback at 0.05 s is due in
    // this frame as well.
    Frames(1, 0.05f);
    EXPECT_NEAR(y, 5.0f, 1e-4f);
    // The total is now 0.15 s. The first key finishes at 10, and the second is halfway from 10 to
    // 4, which gives 7. Had it read its start value on insertion, it would run from 0 and give 2.
    Frames(1, 0.1f); // past the first key's end and into the second
    EXPECT_NEAR(y, 10.0f + (4.0f - 10.0f) * 0.5f, 1e-4f) << "the second key starts from the first's end";
    Frames(1, 5.0f);
    EXPECT_EQ(y, 4.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "end:4", "done"}));
    EXPECT_FALSE(seq.IsActive());

    // One frame over the whole of it does every step in order.
    y = 0.0f;
    log.clear();
    Engine::Sequence once = Engine::Sequence::Create();
    once.Insert(0.0f, Engine::Tweens::To(get, set, 10.0f, 0.1f));
    once.Insert(0.1f, Engine::Tweens::To(get, set, 4.0f, 0.1f));
    // A single 1 s frame finishes each step before the next. The tween that starts at 0.1 s is
    // taken to its end before this callback at 0.15 s runs, so the log shows 4 and not the value
    // halfway.
    once.InsertCallback(0.15f, [&] { log.push_back("mid:" + std::to_string(static_cast<int>(y))); });
    Frames(1, 1.0f);
    EXPECT_EQ(y, 4.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"mid:4"}));
}

TEST_F(Sequences, KilledOrFailingSequencesSetNothingMore) {
    float a = 0.0f;
    Engine::Sequence seq = Engine::Sequence::Create();
    seq.Insert(0.0f, Engine::Tweens::To([&](float v) { a = v; }, 0.0f, 1.0f, 1.0f));
    int calls = 0;
    seq.AppendCallback([&] { ++calls; });
    Frames(1, 0.5f);
    // Remembered instead of computed, because the tween's easing is left at its default and the
    // value halfway is not fixed here.
    const float seen = a;
    seq.Kill();
    // Another 1.5 s would pass the 1 s end, so a sequence still running would change a and call
    // the appended callback.
    Frames(3, 0.5f);
    EXPECT_EQ(a, seen);
    EXPECT_EQ(calls, 0);

    Engine::Debug::Capture log;
    Engine::Sequence bad = Engine::Sequence::Create();
    bad.InsertCallback(0.0f, [] { throw std::runtime_error("boom"); });
    bad.InsertCallback(0.1f, [&] { ++calls; });
    // The two frames also cover the 0.1 s callback. It must not run, since the exception at 0 s
    // ends the sequence.
    Frames(2, 0.1f);
    EXPECT_TRUE(log.Contains("Sequence failed: boom"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(calls, 0);

    // A place before the start (or none) is the start; handles without a sequence do nothing.
    Engine::Sequence early = Engine::Sequence::Create();
    early.InsertCallback(-3.0f, [&] { ++calls; }).InsertCallback(std::nanf(""), [&] { ++calls; });
    Frames(1, 0.01f);
    EXPECT_EQ(calls, 2);
    Engine::Sequence none;
    none.AppendCallback([&] { ++calls; }).Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(Sequences, DirectorsHoldOrStopAtTheEndAndTellEveryStop) {
    auto* director = Engine::GameObject::Create("Director")->AddComponent<Engine::PlayableDirector>();
    auto timeline = std::make_shared<Engine::TimelineAsset>();
    auto track = std::make_shared<Engine::TrackAsset>();
    // The clip starts at 0.5 and lasts 0.5, so the timeline's duration is the clip's end, 1.0.
    track->clips.push_back({0.5, 0.5, nullptr});
    timeline->tracks.push_back(track);
    EXPECT_EQ(timeline->duration(), 1.0);
    int stops = 0;
    director->stopped.Subscribe([&](Engine::PlayableDirector&) { ++stops; });
    director->Play(timeline);
    // 30 steps of 0.05 s make 1.5 s, well past the end at 1.0.
    Frames(30, 0.05f);
    EXPECT_TRUE(director->isPlaying()) << "Hold keeps the last frame";
    EXPECT_EQ(stops, 0);
    director->Stop();
    director->Stop();
    EXPECT_EQ(stops, 1) << "a stopped director does not stop again";

    director->extrapolationMode = Engine::DirectorWrapMode::None;
    director->Play(timeline);
    EXPECT_EQ(director->time, 0.0) << "a timeline plays from its start";
    // 19 steps reach about 0.95 s, just short of the end. Two more make about 1.05 s, so the
    // result does not depend on rounding at exactly 1.0, and the reported time is held at the
    // duration.
    Frames(19, 0.05f);
    EXPECT_TRUE(director->isPlaying());
    Frames(2, 0.05f);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(director->time, 1.0);
    EXPECT_EQ(stops, 2);
}

} // namespace

/*
 * Drives the ball path and its watcher through simulated mouse presses on a 1000 by 800 screen.
 * The watcher sorts presses by screen half, and the right left-right order fills the label text
 * that later frames draw. The engine runtime is global, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "playback/BallPath.h"
#include "playback/BallPathWatcher.h"

namespace {

using Velmo::Voru::BallPath;
using Velmo::Voru::BallPathPoint;
using Velmo::Voru::BallPathWatcher;

class BallPathRecord : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Engine::Screen::SetResolution(1000, 800);
    }
    void TearDown() override { Engine::Runtime::Reset(); }

    // One press at (x, y) played in its own frame.
    static void Press(float x, float y) {
        Engine::Input::SetMousePosition({x, y, 0.0f});
        Engine::Input::PressMouseButton(0);
        Engine::Runtime::RunFrame(0.016f);
        // The button is down for one frame; releasing it afterwards makes the next call a fresh
        // press instead of a held button.
        Engine::Input::ReleaseMouseButton(0);
    }
    static void PlaySequence() {
        Press(500, 700); // opening press
        // With the middle at x = 500, the presses read left, right, right, left, right, left, all
        // in the upper half.
        for (float x : {100.0f, 900.0f, 900.0f, 100.0f, 900.0f, 100.0f})
            Press(x, 700);
    }
};

TEST_F(BallPathRecord, OneHiddenWatcherSurvivesItsRecords) {
    { BallPath first; }
    BallPathWatcher* watcher = BallPathWatcher::instance();
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->gameObject()->name(), "BallPath");
    EXPECT_EQ(watcher->gameObject()->hideFlags(), 3);
    EXPECT_EQ(watcher->halfScreen.x, 500.0f);
    EXPECT_EQ(watcher->halfScreen.y, 400.0f);
    BallPath second;
    EXPECT_EQ(BallPathWatcher::instance(), watcher);
    // The variable second is still alive here, so its destructor runs after the watcher is gone.
    Engine::Object::DestroyImmediate(watcher->gameObject());
    EXPECT_EQ(BallPathWatcher::instance(), nullptr);
}

TEST_F(BallPathRecord, DefaultsAndPathRoutines) {
    BallPath path;
    EXPECT_EQ(path.Drop0Friction, 0.728f);
    EXPECT_TRUE(path.IsLegal);
    EXPECT_EQ(path.labelTable.size(), 58u);

    path.DropTime0 = 0.5f;
    path.DropTime1 = 0.2f;
    path.DirectionLen0 = 1.0f;
    // The interval from 0.49 to 0.51 contains DropTime0 = 0.5, so the point counts as a bounce;
    // 0.55 to 0.6 does not contain it.
    BallPathPoint p = path.GetPointAtTime(0.51f, 0.49f);
    EXPECT_TRUE(p.IsTouchGround);
    EXPECT_EQ(p.Position, (Engine::float3{}));
    EXPECT_FALSE(path.GetPointAtTime(0.6f, 0.55f).IsTouchGround);

    BallPathPoint a, b;
    a.MovedWeight = b.MovedWeight = 2.0f;
    // Equal weights give 1 in both argument orders, so 1 does not mean greater. The heavier point
    // passed first gives -1.
    EXPECT_EQ(BallPathPoint::Compare(a, b), 1);
    EXPECT_EQ(BallPathPoint::Compare(b, a), 1);
    b.MovedWeight = 3.0f;
    EXPECT_EQ(BallPathPoint::Compare(b, a), -1);

    EXPECT_FLOAT_EQ(BallPath::GetHVelocityAtTime(1.0f, 2.0f, 0.5f), 1.0f);
    // Round trip: the length reached at 0.5 is turned back into the time 0.5.
    EXPECT_FLOAT_EQ(BallPath::GetTimeAtLength(1.0f, 2.0f, BallPath::GetLengthAtTime(1.0f, 2.0f, 0.5f)), 0.5f);
    EXPECT_EQ(BallPath::GetLengthAtTime(0.3f, 2), 0.3f);
    // Searching backwards from index 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(path.ToString().rfind("startPos:(0.00, 0.00, 0.00),Drop0:", 0), 0u);
}

TEST_F(BallPathRecord, SecretSequenceShowsTheLabelOnEveryPass) {
    BallPath root;
    PlaySequence();
    BallPathWatcher* watcher = BallPathWatcher::instance();
    EXPECT_TRUE(watcher->lastResult);
    EXPECT_FALSE(watcher->path->labelText.empty());
    Engine::Runtime::RunFrame(0.016f);
    auto labels = Engine::GUI::LabelsOfLastFrame();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, watcher->path->labelText);
    EXPECT_EQ(labels[0].position, (Engine::Rect{200, 200, 300, 500}));
    EXPECT_EQ(labels[0].style.fontSize, 20);
    EXPECT_TRUE(labels[0].style.wordWrap);
}

TEST_F(BallPathRecord, WrongPressesShowNothingAndListeningEnds) {
    BallPath root;
    BallPathWatcher* watcher = BallPathWatcher::instance();
    Press(500, 700);
    // The sequence needs a left press here; the five correct presses that follow must not make up
    // for it.
    Press(900, 700); // wrong side
    for (float x : {900.0f, 900.0f, 100.0f, 900.0f, 100.0f})
        Press(x, 700);
    EXPECT_TRUE(watcher->path->labelText.empty());
    Press(500, 100); // lower half: start over
    EXPECT_EQ(watcher->pressCount, 0);
    // The limit of 20 presses keeps the test from hanging if listening never ends.
    for (int i = 0; i < 20 && !watcher->path->listeningOver; ++i)
        Press(100, 700);
    EXPECT_TRUE(watcher->path->listeningOver);
    PlaySequence(); // ignored once listening is over
    EXPECT_TRUE(watcher->path->labelText.empty());
    Engine::Runtime::RunFrame(0.016f);
    // The label list may still hold an older frame's labels, so a label passes if its frame stamp
    // is not the current one.
    EXPECT_TRUE(Engine::GUI::LabelsOfLastFrame().empty() ||
                Engine::GUI::LabelsOfLastFrame()[0].frame != Engine::Time::frameCount());
}

} // namespace

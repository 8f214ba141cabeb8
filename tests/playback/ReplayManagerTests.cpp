/*
 * Saves replays through ReplayManager and checks the result both through its getters and directly
 * in PlayerPrefs. The stored count doubles as the current replay number: saves go under it,
 * AddReplayDataCount moves it on, and deletion covers the numbers below it. The tests expect to
 * start with no stored count.
 */
#include <gtest/gtest.h>

#include "core/Tools/PlayerPrefsManager.h"
#include "playback/ReplayManager.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using BallVoru::Mechanics::ReplayManager;
using Velmo::Core::Tools::PlayerPrefsManager;

class Replays : public EngineTest::EngineTest {
protected:
    ReplayManager replays;
};

TEST_F(Replays, SavesUnderTheCurrentNumberAndKeepsTheHighestBall) {
    EXPECT_EQ(replays.GetReplayDataCount(), 0);
    replays.SaveReplay(3, "three");
    replays.SaveReplay(1, "one");
    // The highest ball number saved, not the number of saves: ball 1 came after ball 3 and the
    // value is still 3.
    EXPECT_EQ(replays.GetBallsDataCount(), 3);
    // The key holds the ball first, then the replay number.
    EXPECT_EQ(PlayerPrefsManager::GetString("ReplayData_3_0"), "three");
    EXPECT_EQ(replays.GetReplay(1, 0), "one");

    replays.SaveReplay(1, "again"); // same number: overwrites
    EXPECT_EQ(replays.GetReplay(1, 0), "again");
    replays.AddReplayDataCount();
    replays.SaveReplay(1, "next");
    EXPECT_EQ(replays.GetReplayDataCount(), 1);
    EXPECT_EQ(replays.GetReplay(1, 0), "again");
    EXPECT_EQ(replays.GetReplay(1, 1), "next");
    // A ball that was never saved reads back as an empty string.
    EXPECT_EQ(replays.GetReplay(7, 1), "");
}

TEST_F(Replays, DeleteCoversBalls0To15OfEveryNumberOnly) {
    for (int n = 0; n < 2; ++n) {
        replays.SaveReplay(0, "a");
        replays.SaveReplay(15, "b");
        replays.SaveReplay(16, "c");
        PlayerPrefsManager::SetFloat("Impulse_" + std::to_string(n), 1.5f);
        replays.AddReplayDataCount();
    }
    // The loop left the count at 2, so this goes under number 2 while deletion stops after number
    // 1.
    replays.SaveReplay(2, "beyond the count");
    replays.DeleteReplayData();
    for (int n = 0; n < 2; ++n) {
        EXPECT_FALSE(PlayerPrefsManager::HasKey(ReplayManager::ReplayKey(0, n)));
        EXPECT_FALSE(PlayerPrefsManager::HasKey(ReplayManager::ReplayKey(15, n)));
        EXPECT_TRUE(PlayerPrefsManager::HasKey(ReplayManager::ReplayKey(16, n)));
        EXPECT_FALSE(PlayerPrefsManager::HasKey("Impulse_" + std::to_string(n)));
    }
    EXPECT_TRUE(PlayerPrefsManager::HasKey(ReplayManager::ReplayKey(2, 2))); // number 2 was never counted
    EXPECT_FALSE(PlayerPrefsManager::HasKey("ReplayDataCount"));
    // The highest ball number survives the deletion.
    EXPECT_EQ(replays.GetBallsDataCount(), 16);
}

TEST_F(Replays, DeleteWithNoCountRemovesOnlyTheCountKey) {
    replays.SaveReplay(4, "kept");
    // Written explicitly so that the key exists and its removal can be seen; with a count of 0 no
    // replay number is visited.
    PlayerPrefsManager::SetInt("ReplayDataCount", 0);
    replays.DeleteReplayData();
    EXPECT_FALSE(PlayerPrefsManager::HasKey("ReplayDataCount"));
    EXPECT_EQ(replays.GetReplay(4, 0), "kept");
}

} // namespace

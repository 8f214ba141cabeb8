#pragma once

// The test match's record texts and values, apart from the match manager so that they
// are checked without a match: the room-parameter entry of "AIRoomParam.txt", the
// values folded into "AIHoleRoundResult.txt" and "AIHoleRoundIndex.txt", and the shot
// direction of the shot record.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ai/AIParamModel.h"
#include "ai/AISkillModel.h"
#include "match/AiBattleBlogShotData.h"
#include "simulation/score/TableScoreResult.h"

namespace Voru::Match::detail {

struct AiBattleRecords {
    // One of the winner's eight balls (his group and the black).
    struct HoleBall {
        int id = 0;
        bool pocketed = false;
        int round = -1; // the rule object's HoleRound
    };
    struct HoleRoundValues {
        std::vector<float> result; // 7: 1 where the run of rounds broke between two balls
        std::vector<float> index;  // 8: the pocketing player's turn number, per ball
    };

    // The entry appended to "AIRoomParam.txt" (without the trailing line break the file
    // write adds).
    static std::string RoomParamsText(const Core::AI::AIParamModel& p1, const Core::AI::AIParamModel& p2,
                                      std::int64_t randSeed, const std::string& strError);
    // None when any ball is not pocketed. The balls are ordered by round, stably, so the
    // same game always writes the same files.
    static std::optional<HoleRoundValues> HoleRounds(std::vector<HoleBall> balls,
                                                     const std::array<int, 16>& inPocketTurn);
    // The shot record's direction in degrees: arccos(pivotz / |(pivotx, pivotz)|); a
    // direction of length at most 1e-5 counts as pivotz 0 (90 degrees), never NaN.
    static float ShotDirection(float pivotx, float pivotz);
    // The shot into the shot record (the test match's SetLogShotParam): x is the side
    // spin, z the top or back spin.
    static void LogShot(AiBattleBlogShotData& shot, float pivotx, float pivotz, float power, float deviation, float x,
                        float z);
    // The shooter's and the opponent's rows into a shot or match record: ids as text, the
    // shooter's skill values.
    template <class Record>
    static void CopyRows(Record& shot, const Core::AI::AISkillModel& shooter, const Core::AI::AISkillModel& other) {
        shot.aiid = std::to_string(other.id);
        shot.user_id = std::to_string(shooter.id);
        shot.trophy = shooter.trophy;
        shot.test_power = shooter.power;
        shot.test_spin = shooter.spin;
        shot.test_line = shooter.line;
        shot.test_accuracy = shooter.accuracy;
        shot.basicScore = shooter.basicScore;
        shot.eightBall = shooter.eightBall;
        shot.bankShot = shooter.bankShot;
        shot.kickShot = shooter.kickShot;
        shot.comboShot = shooter.comboShot;
        shot.caromShot = shooter.caromShot;
        shot.kissShot = shooter.kissShot;
        shot.cornerPocket = shooter.cornerPocket;
        shot.sidePocket = shooter.sidePocket;
        shot.rating = shooter.rating;
    }
    // A break worth uploading: exactly 6 balls pocketed, both cue-ball scores at least
    // 13000, both pocket scores at least 5000, no foul.
    static bool IsGoodBreak(const Core::Score::TableScoreResult& r) {
        return r.BallInPocketCount == 6 && r.ScoreWhite2BallSolid >= 13000 && r.ScoreWhite2BallStripe >= 13000 &&
               r.ScoreBall2PocketSolid >= 5000 && r.ScoreBall2PocketStripe >= 5000 && !r.HasFoul;
    }
    // Appends text to a file (created when missing), replacing it atomically. A file that
    // exists but cannot be read is left as it is: false with the reason, naming it.
    static bool AppendText(const std::filesystem::path& file, const std::string& text, std::string& error);
};

} // namespace Voru::Match::detail

/*
 * Turns a finished test game into record text and numbers, and appends such text to a file. The
 * functions share no state and work from their arguments alone; RoomParamsText builds on
 * ParamLines and LogShot takes its direction from ShotDirection. AppendText is the one that
 * touches the disk, and it reports failure through its return value and the error string.
 */
#include "match/detail/AiBattleRecords.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Files.h"

namespace Voru::Match::detail {

namespace {

// The entries follow each other without line breaks, so a model takes one line: an id of 3 under
// prefix "p1" starts it with "p1.id = 3;".
std::string ParamLines(const char* prefix, const Core::AI::AIParamModel& p) {
    std::string out;
    auto add = [&](const char* name, std::int32_t value) {
        out += std::string(prefix) + "." + name + " = " + std::to_string(value) + ";";
    };
    add("id", p.id);
    add("aiType", p.aiType);
    add("punch", p.punch);
    add("powerAccuracy", p.powerAccuracy);
    add("spinAccuracy", p.spinAccuracy);
    add("spinPreference", p.spinPreference);
    add("avoidFoul", p.avoidFoul);
    add("deviation", p.deviation);
    add("cueFlip", p.cueFlip);
    add("ballFlip", p.ballFlip);
    add("evaluate", p.evaluate);
    return out;
}

} // namespace

std::string AiBattleRecords::RoomParamsText(const Core::AI::AIParamModel& p1, const Core::AI::AIParamModel& p2,
                                            std::int64_t randSeed, const std::string& strError) {
    return "// AIParam0:\n" + ParamLines("p1", p1) + "\n" + "// AIParam1:\n" + ParamLines("p2", p2) + "\n" +
           "rand:" + std::to_string(randSeed) + "\n" + "strError:" + strError + "\n\n" + std::string(55, '-');
}

std::optional<AiBattleRecords::HoleRoundValues> AiBattleRecords::HoleRounds(std::vector<HoleBall> balls,
                                                                            const std::array<int, 16>& inPocketTurn) {
    if (balls.empty() || std::any_of(balls.begin(), balls.end(), [](const HoleBall& b) { return !b.pocketed; })) {
        return std::nullopt;
    }
    // The gaps below compare neighbours, so rounds must ascend; balls of the same round keep the
    // caller's order.
    std::stable_sort(balls.begin(), balls.end(),
                     [](const HoleBall& a, const HoleBall& b) { return a.round < b.round; });
    HoleRoundValues v;
    // Rounds 1, 2, 4, 4 give 0, 1, 0: only a step of more than one round counts as a break.
    for (size_t i = 0; i + 1 < balls.size(); ++i) {
        v.result.push_back(balls[i + 1].round - balls[i].round > 1 ? 1.0f : 0.0f);
    }
    // Follows the sorted order, not the id order; an id outside the turn table becomes -1 instead
    // of an out-of-range read.
    for (const HoleBall& b : balls) {
        const bool known = b.id >= 0 && static_cast<size_t>(b.id) < inPocketTurn.size();
        v.index.push_back(known ? static_cast<float>(inPocketTurn[static_cast<size_t>(b.id)]) : -1.0f);
    }
    return v;
}

float AiBattleRecords::ShotDirection(float pivotx, float pivotz) {
    const float length = std::sqrt(pivotx * pivotx + pivotz * pivotz);
    if (length <= 1e-5f) {
        return 90.0f;
    }
    // Rounding can push the quotient just past 1, where acos gives NaN. Pivot (3, 4) gives 0.8,
    // about 36.9 degrees; the sign of pivotx has no effect, so results stay within 0 to 180.
    const float c = std::clamp(pivotz / length, -1.0f, 1.0f);
    return std::acos(c) * (180.0f / std::numbers::pi_v<float>);
}

void AiBattleRecords::LogShot(AiBattleBlogShotData& shot, float pivotx, float pivotz, float power, float deviation,
                              float x, float z) {
    shot.top_back_spin = z;
    shot.side_spin = x;
    shot.power = power;
    shot.deviation = deviation;
    shot.direction = ShotDirection(pivotx, pivotz);
}

bool AiBattleRecords::AppendText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::string old;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        try {
            old = Engine::Files::ReadGuarded(file);
        } catch (const std::exception& e) {
            error = file.string() + ": cannot be read (" + e.what() + "); left as it is";
            return false;
        }
    }
    std::string why;
    // The write replaces the whole file, so the old text has to go in front of the new.
    if (!Engine::Files::TryWriteAtomic(file, old + text, &why)) {
        error = file.string() + ": cannot be written (" + why + ")";
        return false;
    }
    return true;
}

} // namespace Voru::Match::detail

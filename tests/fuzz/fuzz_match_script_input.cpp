// What the match reads from scripts and device files: a shot-log record restored onto a
// set-up match (SetBallPositionForLogData: ids in and out of the table, repeated ids,
// NaN, infinities, huge values; the three flags from the input), and the star-challenge
// and barrier ball counts the scripts give (any double, NaN and infinities included).
// A record is restored whole or refused with std::out_of_range; a count is taken or the
// default holds.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "match/BallDataHelper.h"
#include "match/EightBallVoruGameManager.h"
#include "match/GameManager.h"
#include "match/MatchScriptCalls.h"
#include "match/PhyLogInfo.h"
#include "platform/engine/Debug.h"
#include "rules/PlayModeController.h"
#include "scenes/BreakScene.h"

namespace {

struct Reader {
    const std::uint8_t* data;
    size_t size;
    size_t at = 0;
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    float Float() {
        switch (Byte() % 6) {
        case 0:
            return std::numeric_limits<float>::quiet_NaN();
        case 1:
            return std::numeric_limits<float>::infinity();
        case 2:
            return 1e30f;
        default: {
            float f = 0.0f;
            std::uint8_t b[4] = {Byte(), Byte(), Byte(), Byte()};
            std::memcpy(&f, b, 4);
            return f;
        }
        }
    }
    double Double() {
        switch (Byte() % 5) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return -std::numeric_limits<double>::infinity();
        case 2:
            return static_cast<double>(static_cast<std::int8_t>(Byte()));
        default:
            return static_cast<double>(static_cast<std::int8_t>(Byte())) / 2.0;
        }
    }
};

struct Match {
    std::unique_ptr<Voru::App::BreakScene> scene;
    Match() {
        Voru::App::SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        scene = std::make_unique<Voru::App::BreakScene>(s);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Debug::SetSink([](const Engine::LogEntry&) {}), true);
    (void)quiet;
    static Match match;
    Reader in{data, size};
    if (in.Byte() % 2 == 0) {
        const double common = in.Double();
        const double barrier = in.Double();
        MatchScriptCalls::NumberCaller = [common, barrier](const std::string& name) -> std::optional<double> {
            return name == "GameLogicManager.ResetBallNumber" ? common : barrier;
        };
        Voru::Core::Rule::PlayModeController::ruleType = Voru::Core::Rule::RuleType::StarChallenge;
        const int c = BallDataHelper::GetCommonBallCount();
        const int b = BallDataHelper::GetBarrierBallCount();
        Voru::Core::Rule::PlayModeController::ruleType = Voru::Core::Rule::RuleType::EightBall;
        MatchScriptCalls::NumberCaller = nullptr;
        if (c < 1 || c > BallDataHelper::MaxBallCount || b < 0 || c + b > BallDataHelper::MaxBallCount) {
            __builtin_trap();
        }
        return 0;
    }
    auto& game = dynamic_cast<EightBallVoruGameManager&>(match.scene->Game());
    PhyLogInfo info;
    const int entries = in.Byte() % 20;
    for (int i = 0; i < entries; ++i) {
        PhyLogBallInfo b;
        b.ID = static_cast<std::int8_t>(in.Byte());
        b.pos = {in.Float(), in.Float(), in.Float()};
        b.rot.value = {in.Float(), in.Float(), in.Float(), in.Float()};
        info.ballList.push_back(b);
    }
    const std::uint8_t flags = in.Byte();
    try {
        game.SetBallPositionForLogData(info, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0);
    } catch (const std::out_of_range&) {
    }
    return 0;
}

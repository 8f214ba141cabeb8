// voru: the main job. By default it plays whole games between two computer players
// (MatchMode); --boot boots as on the phone (BootMode); --phy-test runs the physics
// check scene (PhyTestMode); --match plays a match against the computer with the shipped
// scripts and --replay replays a logged shot (ScriptedMatchMode). --break, this file's mode, racks
// the fifteen balls on the built-in table, breaks from the head spot the way the scripts
// hand a shot over (PhysicsManager.StartPhyShotFromLua), has the match manager's match
// simulator run the whole shot ahead, plays it back onto the table on the engine's frame
// loop at 60 frames a second (virtual clock, headless) printing each ball event as it is
// raised, then judges it with the eight-ball rules and prints what a player wants to
// know. The same options always give the same output (the timing line aside).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/voru/AppOptions.h"
#include "apps/voru/BootMode.h"
#include "apps/voru/MatchMode.h"
#include "apps/voru/PhyTestMode.h"
#include "apps/voru/ScriptedMatchMode.h"
#include "match/BaseVoruGameManager.h"
#include "match/GameManager.h"
#include "match/MatchSounds.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/record/PredictionEvent.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "playback/PhysicsManager.h"
#include "resources/SoundManager.h"
#include "rules/BaseGameLogic.h"
#include "rules/EightBallGameState.h"
#include "rules/PlayerController.h"
#include "scenes/BreakScene.h"
#include "scenes/GoldenShots.h"
#include "simulation/PhysicsPredictionManager.h"

using namespace Voru::Core::Physics;
using Engine::float2;
using Engine::float3;
using Voru::Core::Rule::BaseGameLogic;

namespace {

std::string Fouls(int reason) {
    static const std::pair<int, const char*> names[] = {
        {BaseGameLogic::FOUL_CUE_BALL_IN_HOLE, "cue ball pocketed"},
        {BaseGameLogic::FOUL_BREAK_FAIL, "weak break (fewer than four balls reached a cushion)"},
        {BaseGameLogic::FOUL_NO_HIT_CUSHION, "no cushion after contact"},
        {BaseGameLogic::FOUL_NOT_HIT_RIGHT_BALL, "wrong or no first contact"},
        {BaseGameLogic::FOUL_OUT_OF_TIME, "out of time"},
        {BaseGameLogic::FOUL_BLACK_BALL_IN_POCKET, "the black pocketed"},
        {BaseGameLogic::FOUL_BALL_IN_INCORRECT_POCKET, "ball in the wrong pocket"},
        {BaseGameLogic::FOUL_BALL_IN__POCKET_WITHOUT_SKILL, "ball pocketed without the required shot"},
        {BaseGameLogic::FOUL_OBJECT_BALL_IN_LOCK_POCKET, "ball in a locked pocket"},
        {BaseGameLogic::FOUL_EIGHT_BALL_IN_LOCK_POCKET, "the black in a locked pocket"},
    };
    if (reason == 0) {
        return "none";
    }
    std::string out;
    for (const auto& [code, name] : names) {
        if ((reason / code) % 10 != 0) {
            out += (out.empty() ? "" : "; ") + std::string(name) + " (" + std::to_string(code) + ")";
        }
    }
    return out;
}

std::string Player(int id) {
    return "player " + std::to_string(id + 1);
}

int Run(const Voru::App::AppOptions& o) {
    using P = PhysicsStaticParams;
    // The match scene as it is loaded; its match manager racks, places the balls and sets
    // up its three simulators, the way a match is set up.
    Voru::App::SceneSettings settings;
    settings.contentDir = o.contentDir;
    settings.tableId = o.tableId;
    settings.physicsVersion = o.physicsVersion;
    settings.rackSeed = o.RackSeed();
    Voru::App::BreakScene scene(settings);
    scene.Game().SetTurn(0); // the job's breaker is always player 1, not the match's coin
    auto& sim = *scene.Game().PhysicsPredictionManager();

    const auto& table = scene.Table();
    std::ostringstream sink;
    std::ostream& out = o.quiet ? static_cast<std::ostream&>(sink) : std::cout;
    out << "Table " << Engine::PlayerPrefs::GetInt("TableId", 0) << ": " << table.PocketListeners.size()
        << " pockets; rack from the foot spot (" << table.FootSpot.x << ", " << table.FootSpot.z << ")\n";
    out << "Rack, apex first:";
    for (int n : scene.rackOrder) {
        out << ' ' << n;
    }
    out << "\n";

    const double a = static_cast<double>(o.angleDeg) * 3.14159265358979323846 / 180.0;
    // An aim direction (x, z) goes to the physics as the cue vector (z, x).
    const float2 cue{static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))};
    const float phi = o.elevationDeg * Physics::k;
    out << "Break from the head spot: power " << o.power << ", tip (" << o.tipX << ", " << o.tipZ << ") radii, aim "
        << o.angleDeg << " deg, elevation " << o.elevationDeg << " deg, seed " << o.seed << ", physics version "
        << o.physicsVersion << "\n";

    if (o.every > 0) {
        sim._frameBeginEvent = [&sim, &out, every = o.every, printed = -1](int frame) mutable {
            if (frame % every != 0 || frame == printed) {
                return; // a re-run of the frame after a contact
            }
            printed = frame;
            int moving = 0;
            for (const auto* b : sim.NotInHoleBallsList) {
                moving += (!b->ballIsOut && (b->v.x != 0.0f || b->v.z != 0.0f)) ? 1 : 0;
            }
            const auto& c = *sim.ballsListener[0];
            out << "  frame " << frame << ": " << moving << " balls moving, cue ball at (" << c.PhysicsPosition.x
                << ", " << c.PhysicsPosition.z << ")\n";
        };
    }

    // The shot as the scripts hand it over: tip offsets in ball radii. Its task simulates
    // the whole shot at once and reports it at the next frame; the playback then starts
    // as the match manager starts it (StartPhyAnimation) and is released as the scripts
    // release it. One frame is 1/60 s of the engine's virtual clock.
    auto& playback = scene.Playback();
    constexpr float kFrame = 1.0f / 60.0f;
    auto stamp = [] {
        std::ostringstream t;
        t.precision(3);
        t << std::fixed << Engine::Time::time();
        return "  frame " + std::to_string(Engine::Time::frameCount()) + " (" + t.str() + " s): ";
    };
    auto name = [](const BallListener& b) {
        return b.ID == 0 ? std::string("cue ball") : "ball " + std::to_string(b.ID);
    };
    bool simulated = false;
    bool ended = false;
    playback.OnStartShot.Subscribe([&] {
        simulated = true;
        playback.StartPhyBallAnimation();
        playback.luaInMove = true;
        out << "\nPlayback at 60 frames a second:\n";
    });
    playback.OnBallHitBall.Subscribe(
        [&](BallListener& a, BallListener& b, bool) { out << stamp() << name(a) << " hits " << name(b) << "\n"; });
    playback.OnBallHitBoundary.Subscribe(
        [&](BallListener& a, int id, bool) { out << stamp() << name(a) << " hits cushion " << id << "\n"; });
    playback.OnBallHitCorner.Subscribe(
        [&](BallListener& a, int id, bool) { out << stamp() << name(a) << " hits cushion corner " << id << "\n"; });
    playback.OnBallHitInBoundary.Subscribe(
        [&](BallListener& a, int id, bool) { out << stamp() << name(a) << " hits pocket jaw " << id << "\n"; });
    playback.OnBallHitPocket.Subscribe([&](BallListener& a, Voru::Core::Physics::PocketListener* p, bool) {
        out << stamp() << name(a) << " drops into pocket " << p->id << "\n";
    });
    playback.OnEndShot.Subscribe([&] {
        ended = true;
        out << stamp() << "all balls stopped\n";
    });

    const auto t0 = std::chrono::steady_clock::now();
    playback.StartPhyShotFromLua(o.power, o.tipX, o.tipZ, phi, cue.x, cue.y, 0.0f, o.seed);
    const auto t1 = std::chrono::steady_clock::now();
    if (sim.frameCount == 0) {
        throw std::runtime_error("the shot was refused (see the log above)");
    }
    // A recorded step is 0.02 s, so the playback needs at most 1.2 frames per step.
    const long long maxFrames = 2LL * sim.frameCount + 120;
    for (long long f = 0; f < maxFrames && !ended; ++f) {
        Engine::Runtime::RunFrame(kFrame);
    }
    if (!simulated || !ended) {
        throw std::runtime_error("the playback did not reach the end of the shot");
    }

    const int eventCount = sim.predictionEventIndex + sim.predictionEventCountPerT;
    std::map<BallEventType, int> byKind;
    std::vector<std::string> pocketed;
    for (int i = 0; i < eventCount; ++i) {
        const auto& e = *sim.events[static_cast<size_t>(i)];
        byKind[e.eventType] += 1;
        if (e.eventType == BallEventType::BallHitPocket) {
            pocketed.push_back((e.ballId == 0 ? std::string("cue ball") : "ball " + std::to_string(e.ballId)) +
                               " (pocket " + std::to_string(e.targetId) + ")");
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    const auto& state = sim.gameState();
    auto& players = sim.playerData();

    std::cout << (o.quiet ? "" : "\n") << "Simulated " << sim.frameCount << " frames ("
              << static_cast<float>(sim.frameCount - 1) * P::PhyInterval << " s of table time), the busiest split into "
              << sim.MaxSubStepsOfShot() << " sub-steps" << (sim.GetPrediction().aborted ? "; ABORTED by a guard" : "")
              << "\n";
    std::cout << "Contacts: " << byKind[BallEventType::BallHitBall] << " ball-ball, "
              << byKind[BallEventType::BallHitBoundary] << " cushion, " << byKind[BallEventType::BallHitCorner]
              << " cushion corner, " << byKind[BallEventType::BallHitInBoundary] << " pocket jaw, "
              << byKind[BallEventType::BallHitPocket] << " pocketed\n";
    std::cout << "Pocketed: ";
    if (pocketed.empty()) {
        std::cout << "none";
    }
    for (size_t i = 0; i < pocketed.size(); ++i) {
        std::cout << (i ? ", " : "") << pocketed[i];
    }
    std::cout << "\nFouls: " << Fouls(state.foulReason) << "\n";
    if (state.playersHasBallType) {
        const auto* p0 = players.MainPlayer();
        std::cout << "Groups: " << Player(0) << " " << (p0->IsSolids() ? "solids" : "stripes") << ", " << Player(1)
                  << " " << (p0->IsSolids() ? "stripes" : "solids") << "\n";
    } else {
        std::cout << "Table: open\n";
    }
    if (state.gameIsComplete) {
        const auto* w = players.GetWinner();
        std::cout << "Game over: " << (w != nullptr ? Player(w->PlayerId) + " wins" : "no winner") << "\n";
    } else {
        const int shooter = sim.gameLogic->TurnId;
        const int next = sim.NeedToChangeTurn() ? 1 - shooter : shooter;
        std::cout << "Next: " << Player(next) << (next == shooter ? " shoots again" : " to shoot")
                  << (state.cueBallInHand ? " with the cue ball in hand" : "")
                  << (state.ResetBlackBall ? "; the black is put back on the table" : "") << "\n";
    }
    std::ostringstream timing;
    timing.precision(3);
    timing << std::fixed << ms;
    std::cout << "Simulation took " << timing.str() << " ms\n";
    if (sim.GetPrediction().aborted) {
        std::cerr << "voru: the shot was stopped by a guard before every ball came to rest\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The match's sounds go to the game's sound manager in every mode.
    MatchSounds::Player = [](const std::string& name) { SoundManager::PlaySound(name); };
    Voru::App::AppOptions options;
    try {
        // The engine's app paths take --content-dir, --data-dir and their environment
        // variables; the content folder they resolve is the one every reader uses.
        const std::vector<std::string> args = Engine::AppPaths::Configure(argc, argv);
        for (const std::string& a : args) {
            if (a == "--boot")
                return Voru::App::RunBoot(args);
            else if (a == "--phy-test")
                return Voru::App::RunPhyTest(args);
            else if (a == "--match" || a == "--replay")
                return Voru::App::RunScriptedMatch(args);
        }
        if (std::find(args.begin(), args.end(), "--break") == args.end())
            return Voru::App::RunMatch(args);
        options = Voru::App::AppOptions::Parse(args, Engine::AppPaths::ContentPath().string());
        Engine::AppPaths::SetContentPath(options.contentDir);
    } catch (const std::invalid_argument& e) {
        std::cerr << "voru: " << e.what() << "\n" << Voru::App::AppOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << Voru::App::AppOptions::Usage();
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "voru: " << e.what() << "\n";
        return 1;
    }
}

#include "apps/voru/ScriptedMatchMode.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "apps/voru/OptionReader.h"
#include "core/Lua/CustomLuaClient.h"
#include "core/Lua/LuaResLoaderUtils.h"
#include "core/Lua/LuaStateManager.h"
#include "game/GlobalManagerUtils.h"
#include "match/BaseVoruGameManager.h"
#include "match/PhyLogHelper.h"
#include "match/aibattle/AIListener.h"
#include "match/camera/Trapezoid.h"
#include "match/camera/lua/CameraController.h"
#include "match/lua/ScriptBindings.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/TimeSeededRandom.h"
#include "platform/lua/LuaState.h"
#include "rules/PlayModeController.h"
#include "scenes/BreakScene.h"

namespace Voru::App {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames of the engine's virtual clock before the job calls the match stuck: an hour of
// table time, far beyond a match of searched shots.
constexpr long long kFrameCap = 60LL * 60 * 60;
// Frames the script host may take to load the scripts.
constexpr int kLoadFrames = 600;

struct Options {
    std::string contentDir;
    std::uint32_t seed = 1;
    Core::Rule::RuleType rule = Core::Rule::RuleType::EightBall;
    bool log = false;
    // --replay: the log file (a name of the data folder) and the shot's time (empty: the last shot).
    std::string replayFile;
    std::string replayTime;
    bool quiet = false;
    bool help = false;
};

Core::Rule::RuleType RuleNamed(const std::string& name) {
    using Core::Rule::RuleType;
    static const std::pair<const char*, RuleType> kRules[] = {{"eight", RuleType::EightBall},
                                                              {"nine", RuleType::NineBall},
                                                              {"lucky", RuleType::LuckyBoomChallenge},
                                                              {"star", RuleType::StarChallenge}};
    for (const auto& [text, rule] : kRules) {
        if (name == text) {
            return rule;
        }
    }
    throw std::invalid_argument("--rule: \"" + name + "\" is not one of eight, nine, lucky, star");
}

Options Parse(const std::vector<std::string>& args, const std::string& contentDir) {
    const bool replay = std::find(args.begin(), args.end(), "--replay") != args.end();
    const bool match = std::find(args.begin(), args.end(), "--match") != args.end();
    if (replay && match) {
        throw std::invalid_argument("--match plays a match and --replay replays a shot: give one of them");
    }
    Options o;
    o.contentDir = contentDir;
    OptionReader r(args, replay ? "--replay" : "--match");
    while (r.Next()) {
        if (r.Is("--match")) {
            continue;
        }
        if (r.Is("--replay")) {
            o.replayFile = r.Value();
            o.replayTime = r.Operand();
            if (o.replayFile.empty()) {
                throw std::invalid_argument("--replay needs a shot log's file name");
            }
        } else if (r.Is("-h") || r.Is("--help")) {
            o.help = true;
        } else if (r.Is("--quiet")) {
            o.quiet = true;
        } else if (r.Is("--log") && !replay) {
            o.log = true;
        } else if (r.Is("--content")) {
            o.contentDir = r.Value();
        } else if (r.Is("--seed") && !replay) {
            o.seed = r.Seed();
        } else if (r.Is("--rule")) {
            o.rule = RuleNamed(r.Value());
        } else {
            r.Refuse();
        }
    }
    return o;
}

// The table camera the scripts frame before each shot: the view's footprint solver on a
// 40-degree camera looking down at 60 degrees, a 16:9 screen, and the script-driven
// controller that moves it. The scripts find it, with the table's pockets (points to keep
// in view), in the global "MatchCamera".
void AddTableCamera(Lua::LuaState& state, const BreakScene& scene) {
    Engine::Screen::SetResolution(1920, 1080);
    Engine::GameObject* go = Engine::GameObject::Create("TableCamera");
    go->AddComponent<Engine::Camera>()->fieldOfView = 40.0f;
    auto* trapezoid = go->AddComponent<Trapezoid>();
    trapezoid->theta = 60.0f; // the view's tilt bounds come from it
    trapezoid->InitWithScreen();
    trapezoid->InitWithCamera(*go->GetComponent<Engine::Camera>());
    trapezoid->SetTheta(60.0f);
    go->AddComponent<CameraController>();
    std::vector<Engine::float3> pockets;
    for (const auto& pocket : scene.Table().PocketListeners)
        pockets.push_back(pocket.HoleCenter);
    state.DoString("MatchCamera = {}");
    state.SetGlobal("MatchCamera.trapezoid", trapezoid);
    state.SetGlobal("MatchCamera.pockets", pockets);
}

Lua::LuaState* ScriptState() {
    Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
    return host != nullptr && host->HasInit ? host->LiveState() : nullptr;
}

} // namespace

std::string ScriptedMatchUsage() {
    return "usage: voru --match [--rule R] [--seed N] [--log] [--quiet] [--content DIR] [--data-dir DIR]\n"
           "       voru --replay FILE [TIME] [--rule R] [--quiet] [--content DIR] [--data-dir DIR]\n"
           "  --match         a match played by the shipped scripts: a line per shot, then the result\n"
           "  --rule R        eight (against the computer, the default), nine (against the computer),\n"
           "                  lucky or star (challenges of one player)\n"
           "  --seed N        the match's random sources: rack, first turn, shot seeds (default 1)\n"
           "  --log           keep the shot log (every shot as fired) in the data folder; its name is printed\n"
           "  --replay FILE [TIME]  the shot logged at TIME (\"yyyy-MM-dd HH:mm:ss\"; default: the last\n"
           "                  shot) in the data folder's shot log FILE, replayed on a fresh table of the rule R\n"
           "  --quiet         only the result\n"
           "  --content DIR   built-in content folder (scripts, table, physics set)\n";
}

namespace {

// The rule type's match on the scene until the scripts report its end; 0 with a result.
int Play(const Options& o, Lua::LuaState& host) {
    SceneSettings settings;
    settings.contentDir = o.contentDir;
    settings.rackSeed = o.seed;
    settings.playMode = Core::Rule::PlayMode::PlayerAI;
    settings.ruleType = o.rule;
    BreakScene scene(settings);
    AddTableCamera(host, scene);
    size_t printed = 0;
    for (long long frame = 0; frame < kFrameCap; ++frame) {
        Engine::Runtime::RunFrame(kFrame);
        Lua::LuaState* state = ScriptState();
        if (state == nullptr) {
            std::cerr << "voru: the script host stopped\n";
            return 1;
        }
        const Lua::LuaValue lines = state->GetValue("MatchReport.lines");
        if (const auto* list = lines.GetIf<Lua::LuaTable>()) {
            for (Lua::LuaValue line = (*list)[static_cast<int64_t>(printed + 1)]; !line.IsNil();
                 line = (*list)[static_cast<int64_t>(printed + 1)]) {
                if (!o.quiet) {
                    std::cout << line.AsText().value_or("") << "\n";
                }
                printed += 1;
            }
        }
        const Lua::LuaValue finished = state->GetValue("MatchReport.finished");
        if (finished.GetIf<bool>() != nullptr && *finished.GetIf<bool>()) {
            if (const auto error = state->GetValue("MatchReport.error").AsText()) {
                std::cerr << "voru: --replay: " << *error << "\n";
                return 1;
            }
            std::cout << state->GetValue("MatchReport.result").AsText().value_or("") << "\n";
            if (o.log && !PhyLogHelper::replayPathList.empty()) {
                std::cout << "shot log: " << PhyLogHelper::replayPathList.front() << " in "
                          << Engine::Application::persistentDataPath().string() << "\n";
            }
            // The live rules judged every shot as the match simulator had predicted it.
            const auto mismatches = state->GetValue("MatchReport.mismatches").AsInteger().value_or(0);
            if (mismatches > 0) {
                std::cout << "the live verdict and the match simulator's differed after " << mismatches << " shots\n";
                return 1;
            }
            return 0;
        }
    }
    std::cout << "no result after " << kFrameCap << " frames (" << kFrameCap / 60
              << " s of table time): the match is stuck\n";
    return 1;
}

} // namespace

int RunScriptedMatch(const std::vector<std::string>& args) {
    Options o;
    if (const auto exit = ReadModeOptions(
            o, [&] { return Parse(args, Engine::AppPaths::ContentPath().string()); }, ScriptedMatchUsage()))
        return *exit;
    Engine::AppPaths::SetContentPath(o.contentDir);
    // The first turn's coin and every other time-seeded draw follow the seed.
    Engine::TimeSeededRandom::FixSeeds(o.seed);
    const bool replay = !o.replayFile.empty();
    // The opponents search on the framework's task host and hand their shots to the
    // scripts; a replay has none, so nothing but the logged shot runs on its table.
    if (!replay) {
        BaseVoruGameManager::AIListenerFactory = [] { return std::make_unique<AIListener>(); };
    }
    // The match's own clock: the wall clock at the start, then the engine's virtual
    // clock, so the logged shots carry the table time between them.
    const std::int64_t start = Engine::DateTime::UnixTimeMilliseconds();
    Engine::DateTime::SetOverride(
        [start] { return start + static_cast<std::int64_t>(Engine::Time::timeAsDouble() * 1000.0); });
    PhyLogHelper::Enabled = o.log;

    // The registry and the script host, as start-up starts them.
    Voru::Game::RegisterScriptBindings();
    LuaResLoaderUtils::Init(LuaResLoaderUtils::DEFAULT_INIT_LIST);
    GlobalManagerUtils::Init();
    GlobalManagerUtils::AddLuaStateManager();
    for (int f = 0; f < kLoadFrames && ScriptState() == nullptr; ++f) {
        Engine::Runtime::RunFrame(kFrame);
        Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
        if (host != nullptr && host->LuaClient() != nullptr && !host->LuaClient()->LoadError().empty()) {
            std::cerr << "voru: the scripts failed to load: " << host->LuaClient()->LoadError() << "\n";
            return 1;
        }
    }
    Lua::LuaState* state = ScriptState();
    if (state == nullptr) {
        std::cerr << "voru: the script host did not start\n";
        return 1;
    }
    if (replay) {
        state->DoString("MatchReplay = {}");
        state->SetGlobal("MatchReplay.file", o.replayFile);
        if (!o.replayTime.empty()) {
            state->SetGlobal("MatchReplay.time", o.replayTime);
        }
    }
    try {
        return Play(o, *state);
    } catch (const std::exception& e) {
        std::cerr << "voru: " << e.what() << "\n";
        return 1;
    }
}

} // namespace Voru::App

#include "apps/voru/ScriptedMatchMode.h"

#include <cstdint>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "apps/voru/AppOptions.h"
#include "core/Lua/CustomLuaClient.h"
#include "core/Lua/LuaResLoaderUtils.h"
#include "core/Lua/LuaStateManager.h"
#include "game/GlobalManagerUtils.h"
#include "match/BaseVoruGameManager.h"
#include "match/aibattle/AIListener.h"
#include "match/camera/Trapezoid.h"
#include "match/camera/lua/CameraController.h"
#include "match/lua/ScriptBindings.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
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
    bool quiet = false;
    bool help = false;
};

Options Parse(const std::vector<std::string>& args, const std::string& contentDir) {
    static const std::set<std::string> kValueOptions = {"--content", "--seed"};
    Options o;
    o.contentDir = contentDir;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--match") {
            continue;
        }
        if (a == "-h" || a == "--help") {
            o.help = true;
            continue;
        }
        if (a == "--quiet") {
            o.quiet = true;
            continue;
        }
        const std::string& value = AppOptions::Value(args, i, kValueOptions);
        if (a == "--content") {
            o.contentDir = value;
        } else if (a == "--seed") {
            const long long seed = AppOptions::Integer(a, value);
            if (seed < 0 || seed > 4294967295LL) {
                throw std::invalid_argument("--seed: " + value + " is not between 0 and 4294967295");
            }
            o.seed = static_cast<std::uint32_t>(seed);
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
    return "usage: voru --match [--seed N] [--quiet] [--content DIR]\n"
           "  a match against the computer played by the shipped scripts: a line per shot, then the winner\n"
           "  --seed N      the match's random sources: rack, first turn, shot seeds (default 1)\n"
           "  --quiet       only the winner\n"
           "  --content DIR built-in content folder (scripts, table, physics set)\n";
}

int RunScriptedMatch(const std::vector<std::string>& args) {
    Options o;
    try {
        o = Parse(args, Engine::AppPaths::ContentPath().string());
    } catch (const std::invalid_argument& e) {
        std::cerr << "voru: " << e.what() << "\n" << ScriptedMatchUsage();
        return 2;
    }
    if (o.help) {
        std::cout << ScriptedMatchUsage();
        return 0;
    }
    Engine::AppPaths::SetContentPath(o.contentDir);
    // The first turn's coin and every other time-seeded draw follow the seed.
    Engine::TimeSeededRandom::FixSeeds(o.seed);
    // The opponents search on the framework's task host and hand their shots to the scripts.
    BaseVoruGameManager::AIListenerFactory = [] { return std::make_unique<AIListener>(); };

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
    if (ScriptState() == nullptr) {
        std::cerr << "voru: the script host did not start\n";
        return 1;
    }

    try {
        SceneSettings settings;
        settings.contentDir = o.contentDir;
        settings.rackSeed = o.seed;
        settings.playMode = Core::Rule::PlayMode::PlayerAI;
        settings.ruleType = Core::Rule::RuleType::EightBall;
        BreakScene scene(settings);
        AddTableCamera(*ScriptState(), scene);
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
                    const std::string text = line.AsText().value_or("");
                    if (!o.quiet || text.rfind("winner", 0) == 0) {
                        std::cout << text << "\n";
                    }
                    printed += 1;
                }
            }
            if (state->GetValue("MatchReport.winner").AsInteger()) {
                // The live rules judged every shot as the match simulator had predicted it.
                const auto mismatches = state->GetValue("MatchReport.mismatches").AsInteger().value_or(0);
                if (mismatches > 0) {
                    std::cout << "the live verdict and the match simulator's differed after " << mismatches
                              << " shots\n";
                    return 1;
                }
                return 0;
            }
        }
        std::cout << "no winner after " << kFrameCap << " frames (" << kFrameCap / 60
                  << " s of table time): the match is stuck\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "voru: " << e.what() << "\n";
        return 1;
    }
}

} // namespace Voru::App

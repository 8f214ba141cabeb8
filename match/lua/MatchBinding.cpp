/*
 * Exposes the match managers to scripts and lets the match call script functions by name. Bind
 * first fills the three callers in MatchScriptCalls, then registers BaseVoruGameManager,
 * EightBallVoruGameManager on top of it, and GameManager, from which scripts reach the running
 * game. Calls from scripts pass through AsScriptError where the match may refuse them, and writes
 * to the rack lists pass through SameSizeFinite. Calls to scripts go through Find, which asks for
 * the current host each time.
 */
#include "match/lua/MatchBinding.h"

#include "match/PhyLogInfo.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/AIBase.h"
#include "core/Lua/LuaStateManager.h"
#include "match/BaseVoruGameManager.h"
#include "match/EightBallVoruGameManager.h"
#include "match/GameManager.h"
#include "match/MatchScriptCalls.h"
#include "match/TrajectoryManager.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/LuaValue.h"
#include "playback/Ball.h"
#include "playback/PhysicsManager.h"
#include "rules/lua/RuleBindings.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "simulation/PhysicsPredictionTrajectory.h"

namespace {

// Checks of the match (a rack that does not fit, no table yet) reach the script as errors.
template <class F>
auto AsScriptError(F&& f) -> decltype(f()) {
    // Two handlers are needed because logic and runtime errors share only std::exception as a
    // base. Between them they cover std::invalid_argument, std::out_of_range and the like; only
    // the text survives. Other exceptions, such as std::bad_alloc, pass through unchanged. The
    // declared return type lets the same wrapper serve callables that return a value and those
    // that return nothing.
    try {
        return f();
    } catch (const std::logic_error& e) {
        throw Lua::LuaException(e.what());
    } catch (const std::runtime_error& e) {
        throw Lua::LuaException(e.what());
    }
}

// One overload per element type of the rack lists, chosen through V in SameSizeFinite. NaN and
// both infinities fail, and one bad component rejects the whole vector.
bool Finite(Engine::float2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(Engine::float3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The rack arrays are indexed by ball number and id: a script may edit their entries,
// not their length, and only with finite values.
template <class V, class Size>
std::function<void(BaseVoruGameManager&, const std::vector<V>&)> SameSizeFinite(const char* name, Size size) {
    // The lambda outlives this call, so it copies the size callable and keeps the name as a bare
    // pointer, which must therefore be a string literal or live as long. The length is asked of
    // the manager at each write, not at registration, so it follows a rack that was set up later.
    // With 16 positions, a list of 15 is refused with "_positions keeps its length 16".
    return [name, size](BaseVoruGameManager& g, const std::vector<V>& next) {
        if (next.size() != size(g)) {
            throw Lua::LuaException(std::string(name) + " keeps its length " + std::to_string(size(g)));
        }
        for (size_t i = 0; i < next.size(); ++i) {
            if (!Finite(next[i])) {
                // Scripts count from 1, so a bad next[0] is reported as entry [1].
                throw Lua::LuaException(std::string(name) + "[" + std::to_string(i + 1) + "] is not finite");
            }
        }
    };
}

// The running script host's function of that full name, or none.
std::unique_ptr<Lua::LuaFunction> Find(const std::string& name) {
    // Looked up on every call and never cached, so a host that was replaced or is not yet
    // initialised is noticed at once.
    Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
    if (host == nullptr || !host->HasInit) {
        return nullptr;
    }
    std::unique_ptr<Lua::LuaFunction> f = host->GetGameLuaFunction(name);
    // Both a null pointer and a function object that holds nothing count as not found, so callers
    // need a single test. The move is required because a unique_ptr cannot be copied out of the
    // conditional expression.
    return f && *f ? std::move(f) : nullptr;
}

void InstallScriptCalls() {
    // The result says only whether the function was found and run; what the function returned is
    // dropped. An error raised by the script is not caught here and travels on to whoever asked
    // for the call.
    MatchScriptCalls::Caller = [](const std::string& name) {
        std::unique_ptr<Lua::LuaFunction> f = Find(name);
        if (!f) {
            return false;
        }
        f->Call();
        return true;
    };
    // Nothing is returned both when the function is missing and when it gives something other than
    // text, so the caller cannot tell these two cases apart.
    MatchScriptCalls::TextCaller = [](const std::string& name) -> std::optional<std::string> {
        std::unique_ptr<Lua::LuaFunction> f = Find(name);
        if (!f) {
            return std::nullopt;
        }
        const Lua::LuaValue v = f->Invoke<Lua::LuaValue>();
        if (const auto* text = v.GetIf<std::string>()) {
            return *text;
        }
        return std::nullopt;
    };
    // Keeps three outcomes apart: a missing function gives nothing, a number gives its value, and
    // any other result gives NaN. A script returning 3 yields 3.0, one returning 2.5 yields 2.5,
    // and one returning a table yields NaN.
    MatchScriptCalls::NumberCaller = [](const std::string& name) -> std::optional<double> {
        std::unique_ptr<Lua::LuaFunction> f = Find(name);
        if (!f) {
            return std::nullopt;
        }
        const Lua::LuaValue v = f->Invoke<Lua::LuaValue>();
        // Lua keeps integers and floats as separate kinds, so both have to be tried; testing for
        // double alone could turn a whole count into NaN.
        if (const auto* i = v.GetIf<int64_t>()) {
            return static_cast<double>(*i);
        }
        if (const auto* d = v.GetIf<double>()) {
            return *d;
        }
        // Found, but no number: the caller refuses it like any other bad count.
        return std::numeric_limits<double>::quiet_NaN();
    };
}

// The scene roots are objects on the manager and transforms to scripts, as in the scene.
Engine::Transform* RootTransform(const Engine::Ref<Engine::GameObject>& root) {
    // An unset root has no transform to offer, so the script receives null instead of an address
    // taken through a null object.
    Engine::GameObject* object = root.Get();
    return object != nullptr ? &object->transform() : nullptr;
}

// The reverse of RootTransform: it stores the object that owns the transform. Passing nil from a
// script clears the root.
void SetRoot(Engine::Ref<Engine::GameObject>& root, Engine::Transform* t) {
    root = t != nullptr ? t->gameObject() : nullptr;
}

} // namespace

void MatchBinding::Bind(Lua::LuaState& state) {
    // The callers hold nothing of this Lua state, since they find the running host themselves.
    // They are static, so binding again simply replaces them with equal ones.
    InstallScriptCalls();
    using B = BaseVoruGameManager;
    using float2 = Engine::float2;
    using float3 = Engine::float3;
    using BL = Lua::LuaClass<B>;
    // Parts such as GameLogic have only a getter: scripts can use them but not swap them, and
    // ownership stays with the manager. The rack lists and the static arrays behave differently.
    // _delta and _positions are bound by reference, with each write checked. BallOrder and
    // BallEulerRot are handed out as copies, so changing an element of the table read has no
    // effect until the whole list is assigned back.
    BL(state, "BaseVoruGameManager")
        .Property("GameLogic", [](B& g) { return g.GameLogic.get(); })
        .Property("PlayerController", [](B& g) { return g.PlayerController_; })
        .Property("TableDataController", [](B& g) { return g.TableDataController_.get(); })
        .Property("PhysicsManager", [](B& g) { return g.GetPlayback(); })
        .Property("PhysicsPredictionManager", [](B& g) { return g.PhysicsPredictionManager(); })
        .Property("PhysicsPredictionAi", [](B& g) { return g.PhysicsPredictionAi(); })
        .Property("PhysicsPredictionTrajectory", [](B& g) { return g.PhysicsPredictionTrajectory(); })
        .Property("AiManager", [](B& g) { return g.AiManager.get(); })
        .Property("AutoAimAI", [](B& g) { return g.AutoAimAI.get(); })
        .List<float2>(
            "_delta", [](B& g) -> std::vector<float2>& { return g._delta; }, BL::ListMode::ReadWrite,
            SameSizeFinite<float2>("_delta", [](B& g) { return g._delta.size(); }))
        .List<float3>(
            "_positions", [](B& g) -> std::vector<float3>& { return g._positions; }, BL::ListMode::ReadWrite,
            SameSizeFinite<float3>("_positions", [](B& g) { return g._positions.size(); }))
        .StaticProperty(
            "BallOrder", [] { return B::BallOrder; }, [](std::vector<int> v) { B::BallOrder = std::move(v); })
        .StaticProperty(
            "BallEulerRot", [] { return B::BallEulerRot; },
            [](std::vector<float3> v) { B::BallEulerRot = std::move(v); })
        .StaticField("NeedManualStartBalls", &B::NeedManualStartBalls)
        .StaticMethod("InitStartBallParamsStaticArray", [](int len) { B::InitStartBallParamsStaticArray(len); })
        .StaticMethod("GenerateRamdomBallEulerRotArray", [] { return B::GenerateRamdomBallEulerRotArray(); })
        .Method("GenerateRamdomBallArray", [](B& g) { return g.GenerateRamdomBallArray(); })
        .Method("SetStartBallTriangleDataFromNetwork",
                [](B& g) { AsScriptError([&] { g.SetStartBallTriangleDataFromNetwork(); }); })
        .Method("SetStartBallTriangleData", [](B& g) { AsScriptError([&] { g.SetStartBallTriangleData(); }); })
        .Method("SetStartBallPositions", [](B& g) { AsScriptError([&] { g.SetStartBallPositions(); }); })
        .Method("SetTurn", [](B& g, int turnId) { g.SetTurn(turnId); })
        .Method("ChangeTurn", [](B& g) { g.ChangeTurn(); })
        .Method("StartCalculateAi", [](B& g) { g.StartCalculateAi(); })
        .Method("AllowStartAiShot", [](B& g) { g.AllowStartAiShot(); })
        .Method("StartCalculateAutoAim", [](B& g) { g.StartCalculateAutoAim(); })
        .Method("ReStartGame", [](B& g) { g.ReStartGame(); })
        .Method("StartRound", [](B& g, bool first) { g.StartRound(first); })
        .Method("CompleteGame", [](B& g) { g.CompleteGame(); })
        .Method("UpdateActiveBalls", [](B& g) { g.UpdateActiveBalls(); })
        .Method("OnOutOfTime", [](B& g) { g.OnOutOfTime(); })
        .Method("SetBallPositionForLogData",
                [](B& g, PhyLogInfo* info, bool needInit, bool needSetState, bool needSetRot) {
                    // The manager takes a reference, so a null record has to be stopped before it
                    // is dereferenced. Checks made inside the manager are turned into script
                    // errors by the wrapper below.
                    if (info == nullptr) {
                        throw Lua::LuaException("SetBallPositionForLogData: no shot record");
                    }
                    AsScriptError([&] { g.SetBallPositionForLogData(*info, needInit, needSetState, needSetRot); });
                })
        .Method("FindException",
                [](B& g, Voru::Core::Physics::BallListener* ball) {
                    // The same null check as for the shot record, because FindException also takes
                    // a reference.
                    if (ball == nullptr) {
                        throw Lua::LuaException("FindException: no ball");
                    }
                    return g.FindException(*ball);
                })
        .Method("OnDisable", [](B& g) { g.OnDisable(); });

    using E = EightBallVoruGameManager;
    // The handlers are member fields, so each manager object carries its own set, unlike the
    // static handlers of GameShotUtils. Binding by member pointer lets a script assign a function
    // directly. Everything registered for the base is available here too.
    Lua::LuaClass<E>(state, "EightBallVoruGameManager")
        .Base<B>()
        .Field("lFuncOnBeforeShot", &E::lFuncOnBeforeShot)
        .Field("lFuncOnFinishedCalculateShot", &E::lFuncOnFinishedCalculateShot)
        .Field("lFuncOnPhyBallHitBoard", &E::lFuncOnPhyBallHitBoard)
        .Field("lFuncOnPhyBallHitBall", &E::lFuncOnPhyBallHitBall)
        .Field("lFuncOnPhyBallInPocket", &E::lFuncOnPhyBallInPocket)
        .Field("lFuncOnPhyAllBallStop", &E::lFuncOnPhyAllBallStop)
        .Field("lFuncOnPlaybackStop", &E::lFuncOnPlaybackStop)
        .Field("lFuncOnPlaybackBallExitPocket", &E::lFuncOnPlaybackBallExitPocket)
        .Field("lFuncOnPlaybackPredictComplete", &E::lFuncOnPlaybackPredictComplete)
        .Method("CheckOnRoundStart", [](E& g, bool first) { g.CheckOnRoundStart(first); })
        .Method("SetRoundId", [](E& g, int id) { g.SetRoundId(id); })
        .Method("InitTurnCount", [](E& g) { g.InitTurnCount(); })
        .Method("StartCalculateAiAndAutoAim", [](E& g) { g.StartCalculateAiAndAutoAim(); })
        .Method("InitTutorialAutoAim", [](E& g) { g.InitTutorialAutoAim(); })
        .Method("CheckGuideLineBallInPocket",
                [](E& g, int ballId, int pocketId, float rotY, float rotX, float3 displacement) {
                    return g.CheckGuideLineBallInPocket(ballId, pocketId, rotY, rotX, displacement);
                })
        .Method("InitBallType", [](E& g) { g.InitBallType(); })
        .Method("RefreshBallReflection", [](E& g) { g.RefreshBallReflection(); })
        .Method("ResetBlackBall", [](E& g) { g.ResetBlackBall(); })
        .Method("SetFourPocket",
                [](E& g, const Lua::LuaTable& pocketInfo) {
                    // The table becomes plain texts before the manager is touched, so a table that
                    // fails to convert leaves the pockets as they were. Only the manager's own
                    // call needs the wrapper.
                    const auto texts = Voru::Core::Rule::RuleBindings::TableTexts(pocketInfo, "SetFourPocket");
                    AsScriptError([&] { g.SetFourPocket(texts); });
                })
        .Method("ResetBlackFourPocketBall", [](E& g) { g.ResetBlackFourPocketBall(); })
        .Method("SetFoulBlackMode", [](E& g, int mode) { g.SetFoulBlackMode(mode); })
        .Method("SetBlackFirstInHoleMode", [](E& g, int mode) { g.SetBlackFirstInHoleMode(mode); })
        .Method("SetSkillShotEndGame", [](E& g, bool isSkill) { g.SetSkillShotEndGame(isSkill); })
        .Method("SetSkillShotBallType", [](E& g, bool isAll, int ballId) { g.SetSkillShotBallType(isAll, ballId); })
        .Method("SetShotType",
                [](E& g, const Lua::LuaTable& typesInfo) {
                    const auto texts = Voru::Core::Rule::RuleBindings::TableTexts(typesInfo, "SetShotType");
                    // The manager's message is passed on as it stands, without a method name in
                    // front.
                    AsScriptError([&] { g.SetShotType(texts); });
                })
        .Method("StartPhyAnimation", [](E& g) { g.StartPhyAnimation(); })
        .Method("PlayBackPhyAnimation", [](E& g, float totalTime) { g.PlayBackPhyAnimation(totalTime); });

    using G = GameManager;
    // Instance is the scripts' way in; game and the managers are reached from it through getters.
    // balls exposes the live list read-only, while the three roots can be both read and assigned.
    // The last method accepts the call and does nothing, so a script that calls it finds the name
    // and carries on.
    Lua::LuaClass<G>(state, "GameManager")
        .StaticProperty("Instance", [] { return G::Instance(); })
        .Property("game", [](G& g) { return g.game.get(); })
        .Property("gameAiBattle", [](G& g) { return g.gameAiBattle.get(); })
        .Property("physicsManager", [](G& g) { return g.physicsManager; })
        .Property("trajectoryManager", [](G& g) { return g.trajectoryManager; })
        .List<BallVoru::Mechanics::Ball*>(
            "balls", [](G& g) -> std::vector<BallVoru::Mechanics::Ball*>& { return g.ballViews; },
            Lua::LuaClass<G>::ListMode::ReadOnly)
        .Property("ballObjects",
                  [](G& g) {
                      // A fresh table of the templates; one destroyed since reads as none.
                      std::vector<BallVoru::Mechanics::Ball*> templates;
                      // Destroyed templates keep their place as null: three templates with the
                      // second destroyed give three entries with a null in the middle, so the
                      // positions still match ballObjects. Since the list is built anew on each
                      // read, a script that changes it does not alter the manager's templates.
                      templates.reserve(g.ballObjects.size());
                      for (const auto& t : g.ballObjects)
                          templates.push_back(t.Get());
                      return templates;
                  })
        .Property(
            "shadowRoot", [](G& g) { return RootTransform(g.shadowRoot); },
            [](G& g, Engine::Transform* t) { SetRoot(g.shadowRoot, t); })
        .Property(
            "highlightRoot", [](G& g) { return RootTransform(g.highlightRoot); },
            [](G& g, Engine::Transform* t) { SetRoot(g.highlightRoot, t); })
        .Property(
            "ballsRoot", [](G& g) { return RootTransform(g.ballsRoot); },
            [](G& g, Engine::Transform* t) { SetRoot(g.ballsRoot, t); })
        .Field("applicationIsPaused", &G::applicationIsPaused)
        .Field("applicationPauseSeconds", &G::applicationPauseSeconds)
        .Field("RootPos", &G::RootPos)
        .Method("AightBallVoruGameManager_OnGameComplite", [](G&) {});
}

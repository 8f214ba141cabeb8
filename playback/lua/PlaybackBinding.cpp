/*
 * Exposes playback and the ball views to Lua and carries calls both ways. Bind registers the two
 * classes, with member pointers where script arguments fit as they are and lambdas where a ball
 * must be checked, a pocket id resolved or a token converted. AddListener wraps a script function
 * in a native handler and returns a token, which RemoveListener takes back with the same event
 * name. Ball layouts go through ReadBallsInfo, which turns the whole table into records before
 * playback is touched. Calls from a ball view to a script are queued for the main thread instead
 * of being made on the spot.
 */
#include "playback/lua/PlaybackBinding.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/Lua/LuaStateManager.h"
#include "physics/MathHelper.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/LuaValue.h"
#include "playback/Ball.h"
#include "playback/PhysicsManager.h"

namespace BallVoru::Mechanics {

using Voru::Core::Physics::MathHelper;

namespace {

// Runs f and rethrows standard logic errors, std::invalid_argument among them, as a LuaException
// with the same text. Exceptions outside that family, such as std::runtime_error, pass through
// unchanged.
template <class F>
void AsScriptError(F&& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        throw Lua::LuaException(e.what());
    } catch (const std::logic_error& e) {
        throw Lua::LuaException(e.what());
    }
}

// A script value read as text and parsed as a plain decimal integer (optional minus, digits).
int ReadDecimal(const Lua::LuaTable& element, const char* key, int64_t index) {
    const Lua::LuaValue value = element[key];
    // The value is taken as text, so the check below covers the whole spelling and not just a
    // number that happens to convert.
    const std::optional<std::string> text = value.AsText();
    int result = 0;
    if (text && !text->empty()) {
        const char* first = text->data();
        const char* last = first + text->size();
        auto [ptr, ec] = std::from_chars(first, last, result);
        // Both conditions matter. For "12a" from_chars succeeds with 12 but stops at the "a", so
        // ptr differs from last; a number too large for int sets ec. Leading blanks, a plus sign
        // and "3.0" are refused as well.
        if (ec == std::errc() && ptr == last)
            return result;
    }
    // Reached for a missing value, empty text and text that does not parse. The message tells
    // these apart by printing "no value" or the quoted text, and index is the element's Lua
    // position, counted from 1.
    throw std::invalid_argument("SyncBallsInfo: element " + std::to_string(index) + " key \"" + key +
                                "\" is not a decimal integer (" + (text ? "\"" + *text + "\"" : "no value") +
                                "); nothing was synced");
}

// Queues a call of a script function with this view for the main-thread queue; it runs
// only when the script host is up and the function exists.
void QueueScriptCall(const char* function, Ball* view) {
    // Without an initialised manager there is no queue to use, so the call is dropped and not kept
    // for later.
    Velmo::Core::GameManager* registry = Velmo::Core::GameManager::Existing();
    if (!registry || !registry->Initialized())
        return;
    // The view may be destroyed before the queued action runs, so the action holds a Ref and asks
    // it again then, where a raw pointer could dangle.
    Engine::Ref<Ball> ref(view);
    // The name is captured as a bare pointer, not as a copy of its text, so callers must pass a
    // string that outlives the queue, such as a literal.
    registry->DoActionInMainThread([function, ref] {
        Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
        Ball* target = ref.Get();
        // Checked when the action runs, not when it was queued, because the script host and the
        // view can both go away in between.
        if (!host || !host->HasInit || !target)
            return;
        if (auto f = host->GetGameLuaFunction(function))
            f->Call(target);
    });
}

using Token = Engine::Event<>::Token;

// Script subscribers get plain values: ball ids, the cushion, corner or pocket id, the
// in-move flag, positions and velocities as float3.
Token AddListener(PhysicsManager& p, const std::string& name, const Lua::LuaFunction& fn) {
    using BL = Voru::Core::Physics::BallListener;
    using PL = Voru::Core::Physics::PocketListener;
    // Handlers can be given a null pocket; scripts then see −1, the same value PocketOf turns back
    // into no pocket.
    auto pocketId = [](const PL* pocket) { return pocket ? pocket->id : -1; };
    // Names are compared exactly, case included. Each handler captures its own copy of fn, so the
    // subscription does not depend on the caller's reference, which ends with this call.
    if (name == "OnBallMove")
        return p.OnBallMove.Subscribe(
            [fn](int id, Engine::float3 pos, Engine::float3 v, Engine::float3 w) { fn.Call(id, pos, v, w); });
    if (name == "OnBallSleep")
        return p.OnBallSleep.Subscribe([fn](int id, Engine::float3 pos) { fn.Call(id, pos); });
    if (name == "OnStartShot")
        return p.OnStartShot.Subscribe([fn] { fn.Call(); });
    if (name == "OnPredictEnd")
        return p.OnPredictEnd.Subscribe([fn] { fn.Call(); });
    if (name == "OnBeforeShot")
        return p.OnBeforeShot.Subscribe([fn] { fn.Call(); });
    // The cue offset is split into two numbers, so the script function takes seven arguments: I,
    // x, z, phi, the cue's x and y, and the seed.
    if (name == "OnSaveEndStartReplay")
        return p.OnSaveEndStartReplay.Subscribe([fn](float I, float x, float z, float phi, Engine::float2 cue,
                                                     std::int64_t seed) { fn.Call(I, x, z, phi, cue.x, cue.y, seed); });
    if (name == "OnEndShot")
        return p.OnEndShot.Subscribe([fn] { fn.Call(); });
    if (name == "OnPlaybackEnd")
        return p.OnPlaybackEnd.Subscribe([fn] { fn.Call(); });
    if (name == "OnBallHitBall")
        return p.OnBallHitBall.Subscribe([fn](BL& a, BL& b, bool inMove) { fn.Call(a.ID, b.ID, inMove); });
    if (name == "OnBallHitBoundary")
        return p.OnBallHitBoundary.Subscribe([fn](BL& a, int id, bool inMove) { fn.Call(a.ID, id, inMove); });
    if (name == "OnBallHitCorner")
        return p.OnBallHitCorner.Subscribe([fn](BL& a, int id, bool inMove) { fn.Call(a.ID, id, inMove); });
    if (name == "OnBallHitInBoundary")
        return p.OnBallHitInBoundary.Subscribe([fn](BL& a, int id, bool inMove) { fn.Call(a.ID, id, inMove); });
    if (name == "OnBallHitPocket")
        return p.OnBallHitPocket.Subscribe(
            [fn, pocketId](BL& a, PL* pocket, bool inMove) { fn.Call(a.ID, pocketId(pocket), inMove); });
    if (name == "OnPlaybackBallExitPocket")
        return p.OnPlaybackBallExitPocket.Subscribe(
            [fn, pocketId](BL& a, PL* pocket, bool inMove) { fn.Call(a.ID, pocketId(pocket), inMove); });
    if (name == "OnBallExitFromPocket")
        return p.OnBallExitFromPocket.Subscribe([fn, pocketId](BL& a, PL* pocket, BallExitType type, bool inMove) {
            // The exit type travels as its integer value, so changing the numbering of
            // BallExitType changes what scripts receive.
            fn.Call(a.ID, pocketId(pocket), static_cast<int>(type), inMove);
        });
    // An unknown name is an error and not a silent no-op, so a misspelt event shows up at the
    // subscribing line of the script.
    throw Lua::LuaException("PhysicsManager.AddEventListener: no event named \"" + name + "\"");
}

// Looks for the token only in the event that name selects, so the script must pass the name it
// subscribed with. The branches mirror those of AddListener: an event added there needs one here
// too, or removing its listener throws. The result is whatever that event's Unsubscribe reports.
bool RemoveListener(PhysicsManager& p, const std::string& name, Token token) {
    if (name == "OnBallMove")
        return p.OnBallMove.Unsubscribe(token);
    if (name == "OnBallSleep")
        return p.OnBallSleep.Unsubscribe(token);
    if (name == "OnStartShot")
        return p.OnStartShot.Unsubscribe(token);
    if (name == "OnPredictEnd")
        return p.OnPredictEnd.Unsubscribe(token);
    if (name == "OnBeforeShot")
        return p.OnBeforeShot.Unsubscribe(token);
    if (name == "OnSaveEndStartReplay")
        return p.OnSaveEndStartReplay.Unsubscribe(token);
    if (name == "OnEndShot")
        return p.OnEndShot.Unsubscribe(token);
    if (name == "OnPlaybackEnd")
        return p.OnPlaybackEnd.Unsubscribe(token);
    if (name == "OnBallHitBall")
        return p.OnBallHitBall.Unsubscribe(token);
    if (name == "OnBallHitBoundary")
        return p.OnBallHitBoundary.Unsubscribe(token);
    if (name == "OnBallHitCorner")
        return p.OnBallHitCorner.Unsubscribe(token);
    if (name == "OnBallHitInBoundary")
        return p.OnBallHitInBoundary.Unsubscribe(token);
    if (name == "OnBallHitPocket")
        return p.OnBallHitPocket.Unsubscribe(token);
    if (name == "OnPlaybackBallExitPocket")
        return p.OnPlaybackBallExitPocket.Unsubscribe(token);
    if (name == "OnBallExitFromPocket")
        return p.OnBallExitFromPocket.Unsubscribe(token);
    throw Lua::LuaException("PhysicsManager.RemoveEventListener: no event named \"" + name + "\"");
}

using BallRef = Voru::Core::Physics::BallListener*;

// A ball handed in by a script; nil is a script error naming the operation.
Voru::Core::Physics::BallListener& NeedBall(BallRef ball, const char* what) {
    // The native calls take references, so a null pointer has to be stopped before it is
    // dereferenced.
    if (!ball)
        throw Lua::LuaException(std::string("PhysicsManager.") + what + ": the ball is nil");
    return *ball;
}

// Scripts name pockets by id, as the pocket events hand them out; −1 or an id outside
// the match table's pockets passes no pocket.
Voru::Core::Physics::PocketListener* PocketOf(PhysicsManager& p, int pocketId) {
    Voru::Core::Physics::TableDataController* table = p.Table();
    // The id serves directly as an index, so the pocket with id 2 must sit at position 2. With six
    // pockets, 0 to 5 resolve, while −1 and 6 give null.
    if (!table || pocketId < 0 || static_cast<size_t>(pocketId) >= table->PocketListeners.size())
        return nullptr;
    // Points into the table's own list, so the result is meant for the call at hand and not for
    // keeping.
    return &table->PocketListeners[static_cast<size_t>(pocketId)];
}

} // namespace

// Registers both script classes in the given state. The strings are the names scripts use, so
// changing one breaks the scripts that use it even though the native code still builds.
void PlaybackBinding::Bind(Lua::LuaState& state) {
    // The hook is static and so shared by all ball views; binding a further state just sets the
    // same function again.
    Ball::ScriptCall = [](const char* function, Ball& view) { QueueScriptCall(function, &view); };
    using P = PhysicsManager;
    Lua::LuaClass<P>(state, "BallVoru.Mechanics.PhysicsManager")
        .Base<Engine::Component>()
        .StaticField("ballMaxAngularVelocity", &P::ballMaxAngularVelocity)
        .StaticField("currentFrameIsManualSimulate", &P::currentFrameIsManualSimulate)
        .Field("luaInMove", &P::luaInMove)
        .Field("inMove", &P::inMove)
        .Field("playBack", &P::playBack)
        .Field("playBackInterval", &P::playBackInterval)
        .Field("trailAlpha", &P::trailAlpha)
        .Field("AllIsSleeping", &P::AllIsSleeping)
        .Field("IsSyncingWhiteBall", &P::IsSyncingWhiteBall)
        .Property("InMove", [](P& p) { return p.InMove(); })
        .Property("ballMass", [](P& p) { return p.ballMass(); })
        .Field("NotInHoleBallsList", &P::NotInHoleBallsList)
        // The live balls, a view: a ball that playback replaces reads as destroyed.
        .List<std::unique_ptr<Voru::Core::Physics::BallListener>>(
            "ballsListener",
            [](P& p) -> std::vector<std::unique_ptr<Voru::Core::Physics::BallListener>>& { return p.ballsListener; },
            Lua::LuaClass<P>::ListMode::ReadOnly)
        .Method("StartPhyShotFromLua", &P::StartPhyShotFromLua)
        .Method("StartPhyPredictFromLua", &P::StartPhyPredictFromLua)
        .Method("StartPhyBallAnimation", &P::StartPhyBallAnimation)
        .Method("StartPlaybackPhyBallAnimation", &P::StartPlaybackPhyBallAnimation)
        .Method("ResetParamsBeforeShowPrediction", &P::ResetParamsBeforeShowPrediction)
        .Method("StopMove", &P::StopMove)
        .Method("SetBallStopMoveFromNetwork", &P::SetBallStopMoveFromNetwork)
        .Method("WaitAndStopMoveFromNetwork", &P::WaitAndStopMoveFromNetwork)
        .Method("SyncBallsInfo",
                [](P& p, const Lua::LuaTable& ballsInfo, bool beforeAiCal) {
                    // The unqualified name finds PlaybackBinding's own function, not the method of
                    // p. The wrapper spans both reading the table and applying it, so logic errors
                    // from either step reach the script.
                    AsScriptError([&] { SyncBallsInfo(p, ballsInfo, beforeAiCal); });
                })
        .Method(
            "SyncBallsInfoForPredict",
            [](P& p, const Lua::LuaTable& ballsInfo) { AsScriptError([&] { SyncBallsInfoForPredict(p, ballsInfo); }); })
        .Method("CallBallSleep", &P::CallBallSleep)
        .Method("CallBallMove", &P::CallBallMove)
        .Method("CallBallHitBall",
                [](P& p, BallRef ball, BallRef hitBall, bool inReplay) {
                    // Both balls are checked before the native call starts. The message is the
                    // same for either one, so it does not tell which was nil.
                    p.CallBallHitBall(NeedBall(ball, "CallBallHitBall"), NeedBall(hitBall, "CallBallHitBall"),
                                      inReplay);
                })
        .Method("CallBallHitBoundary",
                [](P& p, BallRef ball, int boundaryId, bool inReplay) {
                    p.CallBallHitBoundary(NeedBall(ball, "CallBallHitBoundary"), boundaryId, inReplay);
                })
        .Method("CallBallHitCorner",
                [](P& p, BallRef ball, int cornerId, bool inReplay) {
                    p.CallBallHitCorner(NeedBall(ball, "CallBallHitCorner"), cornerId, inReplay);
                })
        .Method("CallBallHitInBoundary",
                [](P& p, BallRef ball, int boundaryId, bool inReplay) {
                    p.CallBallHitInBoundary(NeedBall(ball, "CallBallHitInBoundary"), boundaryId, inReplay);
                })
        .Method("CallOnBallHitPocket",
                [](P& p, BallRef ball, int pocketId, bool inReplay) {
                    // The two arguments are treated differently: a nil ball raises a script error,
                    // whereas an id that matches no pocket goes on as a null pocket.
                    p.CallOnBallHitPocket(NeedBall(ball, "CallOnBallHitPocket"), PocketOf(p, pocketId), inReplay);
                })
        .Method("CallOnPlaybackHitPocket",
                [](P& p, BallRef ball, int pocketId, bool inReplay) {
                    p.CallOnPlaybackHitPocket(NeedBall(ball, "CallOnPlaybackHitPocket"), PocketOf(p, pocketId),
                                              inReplay);
                })
        .Method("CallOnBallExitFromPocket",
                [](P& p, BallRef ball, int pocketId, bool inReplay) {
                    p.CallOnBallExitFromPocket(NeedBall(ball, "CallOnBallExitFromPocket"), PocketOf(p, pocketId),
                                               inReplay);
                })
        .Method(
            "ResetBlackBall",
            [](P& p, bool reset, BallRef blackBall, const std::vector<BallRef>& notInHoleBalls, Engine::float3 pos) {
                p.ResetBlackBall(reset, NeedBall(blackBall, "ResetBlackBall"), notInHoleBalls, pos);
            })
        .Method("PointInSpaceForLua", &P::PointInSpaceForLua)
        .Method("LIsCircleInSpace", &P::LIsCircleInSpace)
        .Method(
            "LClampCircleInSpace",
            [](P& p, Engine::float3 pos, Voru::Core::Physics::AreaEnum area,
               const std::vector<BallRef>& notInHoleList) { return p.LClampCircleInSpace(pos, area, notInHoleList); })
        .StaticMethod("FloatFix", &P::FloatFix)
        .Method("AddEventListener",
                [](P& p, const std::string& name, const Lua::LuaFunction& fn) {
                    // The token is widened to a plain integer that a script can store;
                    // RemoveEventListener casts it back.
                    return static_cast<std::int64_t>(AddListener(p, name, fn));
                })
        .Method("RemoveEventListener", [](P& p, const std::string& name, std::int64_t token) {
            return RemoveListener(p, name, static_cast<Token>(token));
        });

    Lua::LuaClass<Ball>(state, "BallVoru.Mechanics.Ball")
        .Base<Engine::Component>()
        .Field("id", &Ball::id)
        .Field("ballNumber", &Ball::ballNumber)
        .Field("HasCurrentFrameMoved", &Ball::HasCurrentFrameMoved)
        .Field("IsPlayingPocketPhy", &Ball::IsPlayingPocketPhy)
        .Property(
            "inPocket", [](Ball& b) { return b.inPocket(); }, [](Ball& b, bool v) { b.SetInPocket(v); })
        .Property(
            "pocketId", [](Ball& b) { return b.pocketId(); }, [](Ball& b, int v) { b.SetPocketId(v); })
        .Method("OnState", [](Ball& b, int s) {
            // The cast below would accept any integer, so the range is checked first. The test
            // follows EndMove, which must stay the last state, but the 9 in the message is fixed
            // text and has to be updated by hand if the enum grows.
            if (s < 0 || s > static_cast<int>(BallState::EndMove))
                throw Lua::LuaException("Ball.OnState: state " + std::to_string(s) + " is not 0 to 9");
            b.OnState(static_cast<BallState>(s));
        });
}

// Turns the script's layout table into one entry per position from 1 to its length. The first key
// that does not read throws, so the caller gets either the complete list or nothing.
// pocketedPositions decides whether balls in a pocket must carry a position and rotation too.
std::vector<std::optional<SyncBallRecord>> PlaybackBinding::ReadBallsInfo(const Lua::LuaTable& ballsInfo,
                                                                          bool pocketedPositions) {
    std::vector<std::optional<SyncBallRecord>> out;
    const int64_t n = ballsInfo.Length();
    // Clamped at 0 because a negative length cast to size_t would ask for an enormous reservation.
    out.reserve(static_cast<size_t>(std::max<int64_t>(n, 0)));
    for (int64_t i = 1; i <= n; ++i) {
        const Lua::LuaValue value = ballsInfo[i];
        const Lua::LuaTable* element = value.GetIf<Lua::LuaTable>();
        if (!element) {
            // A position that holds no table still gets an empty entry, which keeps the order: if
            // the second of three is not a table, out[1] is empty and the third ball stays at
            // out[2].
            out.emplace_back();
            continue;
        }
        SyncBallRecord r;
        r.ballNumber = ReadDecimal(*element, "ballNumber", i);
        r.pocketId = ReadDecimal(*element, "holeNumber", i);
        r.roundId = ReadDecimal(*element, "holeRound", i);
        r.holeIndex = ReadDecimal(*element, "holeIndex", i);
        // A holeNumber of −1 marks a ball that is not in a pocket. With holeNumber 3 and
        // pocketedPositions false the record is stored here with its default position and
        // rotation, and the table may omit those keys; with true they are required.
        if (r.pocketId != -1 && !pocketedPositions) {
            out.push_back(r); // a pocketed ball's position and rotation are never read
            continue;
        }
        const int px = ReadDecimal(*element, "ballPosX", i);
        const int py = ReadDecimal(*element, "ballPosY", i);
        const int pz = ReadDecimal(*element, "ballPosZ", i);
        const int rx = ReadDecimal(*element, "ballRotX", i);
        const int ry = ReadDecimal(*element, "ballRotY", i);
        const int rz = ReadDecimal(*element, "ballRotZ", i);
        const int rw = ReadDecimal(*element, "ballRotW", i);
        // Scripts send coordinates as whole numbers, and Int2Float turns each back into a float.
        // The rotation below is filled in the order x, y, z, w.
        r.pos = {MathHelper::Int2Float(px), MathHelper::Int2Float(py), MathHelper::Int2Float(pz)};
        r.rot = {MathHelper::Int2Float(rx), MathHelper::Int2Float(ry), MathHelper::Int2Float(rz),
                 MathHelper::Int2Float(rw)};
        out.push_back(r);
    }
    return out;
}

void PlaybackBinding::SyncBallsInfo(PhysicsManager& playback, const Lua::LuaTable& ballsInfo, bool beforeAiCal) {
    // beforeAiCal plays two parts: it makes the positions of pocketed balls required while
    // reading, and it is handed on to playback. The records are complete before playback is
    // called, so a table that does not read leaves the balls as they were.
    const auto records = ReadBallsInfo(ballsInfo, beforeAiCal);
    playback.SyncBallsInfo(records, beforeAiCal);
}

void PlaybackBinding::SyncBallsInfoForPredict(PhysicsManager& playback, const Lua::LuaTable& ballsInfo) {
    // Prediction passes false, so the position and rotation keys of pocketed balls are neither
    // needed nor looked at.
    const auto records = ReadBallsInfo(ballsInfo, false);
    playback.SyncBallsInfoForPredict(records);
}

} // namespace BallVoru::Mechanics

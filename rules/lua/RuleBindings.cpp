/*
 * Publishes the rule types to Lua: the enums, the records a match is made of, the static settings
 * and the rule object, so that scripts can work with the fields and methods the rules use.
 * Register runs one step for each of these groups. Where a script value could reach an assert, an
 * index or a null pointer, a lambda checks it first and throws a LuaException that names the
 * operation. The lists of players and balls are bound read-only because rule code indexes them.
 * TableTexts turns a script table into strings for rule methods that take their numbers as text.
 */
#include "rules/lua/RuleBindings.h"

#include <string>

#include "physics/BallBase.h"
#include "physics/BallType.h"
#include "physics/record/BallEventType.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaTable.h"
#include "rules/BallRuleHelper.h"
#include "rules/BallStateData.h"
#include "rules/BallStateEvent.h"
#include "rules/BaseGameLogic.h"
#include "rules/ChalkType.h"
#include "rules/EightBallGameState.h"
#include "rules/GameRuleStaticParams.h"
#include "rules/NineBallGameLogic.h"
#include "rules/PlayModeController.h"
#include "rules/PlayerController.h"
#include "rules/PlayerGameData.h"
#include "rules/PlayerScoreData.h"
#include "rules/ShotType.h"
#include "rules/StoredScoreData.h"

namespace Voru::Core::Rule {

using Lua::LuaClass;
using Lua::LuaException;
using Lua::LuaState;
using Lua::LuaTable;
using Physics::BallBase;
using Physics::BallListener;

// Gives one text per array slot, so table element i becomes texts[i - 1]. A nil slot becomes an
// empty text to keep the later elements in place: slots "1", nil, "5" give three texts with the
// middle one empty. Only the Lua type is checked here; a string such as "abc" passes and is left
// to whoever parses the texts.
std::vector<std::string> RuleBindings::TableTexts(const LuaTable& table, std::string_view operation) {
    std::vector<std::string> texts;
    lua_State* L = table.State();
    // A handle without a Lua state counts as an empty table, not as an error.
    if (L == nullptr) {
        return texts;
    }
    // The table is not popped at the end, and the throws below leave values on the stack too. The
    // guard covers all of these exits, so it has to be created before the Push.
    Lua::LuaStackGuard guard(L);
    table.Push(L);
    // lua_rawgeti needs a real table at the given index, so this test must come before the loop.
    if (!lua_istable(L, -1)) {
        throw LuaException(std::string(operation) + ": expected a table");
    }
    // The raw length and the raw reads below bypass the __len and __index metamethods, so no
    // script code runs during the loop. For a table with nil holes Lua may report any border as
    // the length, so values after a hole can lie beyond n and be left out.
    const lua_Unsigned n = lua_rawlen(L, -1);
    for (lua_Unsigned i = 1; i <= n; ++i) {
        lua_rawgeti(L, -1, static_cast<lua_Integer>(i));
        // lua_type tells a number from a string that merely looks like one, which lua_isnumber
        // would not: 5 goes through NumberToText, while "5" is copied as it stands.
        switch (lua_type(L, -1)) {
        case LUA_TNIL:
            texts.emplace_back();
            break;
        case LUA_TNUMBER:
            texts.push_back(Lua::NumberToText(L, -1));
            break;
        case LUA_TSTRING: {
            size_t len = 0;
            // The length is passed on because a Lua string may contain zero bytes. The text is
            // copied because s points into memory owned by Lua, which may be collected once the
            // element is popped.
            const char* s = lua_tolstring(L, -1, &len);
            texts.emplace_back(s, len);
            break;
        }
        default:
            // Booleans, tables, functions and the like end here, and the texts gathered so far are
            // dropped. The message gives Lua's index, which starts at 1, so the third element is
            // reported as element 3.
            throw LuaException(std::string(operation) + ": element " + std::to_string(i) + " is a " +
                               luaL_typename(L, -1) + ", not an integer");
        }
        // Takes the element off so that the table is at -1 again for the next lua_rawgeti; without
        // it the second read would index the first element instead of the table.
        lua_pop(L, 1);
    }
    return texts;
}

namespace {

// Range check for ids that come from scripts: with 16 records, ids 0 to 15 pass, while -1 and 16
// throw. The pointer leads into the BallsState vector, so it must not be kept across a change of
// that list's size.
BallStateData* BallRecord(BaseGameLogic& rules, int id) {
    if (id < 0 || static_cast<size_t>(id) >= rules.BallsState.size()) {
        // The size becomes an int before 1 is taken off, so an empty list prints "ids 0 to -1" and
        // not a huge unsigned number.
        throw LuaException("BallsState: no ball " + std::to_string(id) + " (ids 0 to " +
                           std::to_string(static_cast<int>(rules.BallsState.size()) - 1) + ")");
    }
    return &rules.BallsState[static_cast<size_t>(id)];
}

// Walks the powers of ten up to the largest foul code and compares each with code. 1000 matches on
// the fourth turn; 0, -10 and 11 match nothing. A sum of two codes, such as 1100, is refused as
// well, so every foul has to be added by a call of its own.
bool IsFoulCode(int code) {
    for (int c = 1; c <= BaseGameLogic::FOUL_EIGHT_BALL_IN_LOCK_POCKET; c *= 10) {
        if (c == code) {
            return true;
        }
        // The largest code is 1000000000, and ten times that does not fit a 32-bit int. The loop's
        // own condition would come too late, since c *= 10 runs before it is tested, and signed
        // overflow is undefined behaviour.
        if (c == BaseGameLogic::FOUL_EIGHT_BALL_IN_LOCK_POCKET) {
            break;
        }
    }
    return false;
}

// Registers the enums under the names scripts use. The names are plain texts, so renaming a C++
// enumerator does not change what scripts see, while changing a text here breaks the scripts that
// use it. A new enumerator stays unknown to scripts until it gets its own entry.
void RegisterEnums(LuaState& state) {
    // The ball kinds the match set-up and the scripts write into the rule records.
    state.RegisterEnum<Physics::BallType>("BallType", {{"Common", Physics::BallType::Common},
                                                       {"Cue", Physics::BallType::Cue},
                                                       {"Barrier", Physics::BallType::Barrier}});
    {
        using E = BallEventType;
        // The names come from BallEventTypeName, so the Lua names cannot drift from the texts that
        // function returns.
        state.RegisterEnum<E>("BallEventType", {{BallEventTypeName(E::BallHitBall), E::BallHitBall},
                                                {BallEventTypeName(E::BallHitCushion), E::BallHitCushion},
                                                {BallEventTypeName(E::BallHitCorner), E::BallHitCorner},
                                                {BallEventTypeName(E::BallHitInBoundary), E::BallHitInBoundary},
                                                {BallEventTypeName(E::BallHitBoundary), E::BallHitBoundary},
                                                {BallEventTypeName(E::BallHitPocket), E::BallHitPocket},
                                                {BallEventTypeName(E::BallStopMove), E::BallStopMove}});
    }
    // None is included because a new StoredScoreData starts with it, and scripts need a name to
    // compare that value with.
    state.RegisterEnum<ShotType>("Voru.Core.Rule.ShotType", {{"None", ShotType::None},
                                                             {"BankShot", ShotType::BankShot},
                                                             {"KickShot", ShotType::KickShot},
                                                             {"ComboShot", ShotType::ComboShot},
                                                             {"CaromShot", ShotType::CaromShot},
                                                             {"KissShot", ShotType::KissShot}});
    // These are the values held in a player's ActiveChalks list.
    state.RegisterEnum<ChalkType>("Voru.Core.Rule.ChalkType", {{"GuideLineChalk", ChalkType::GuideLineChalk},
                                                               {"PowerChalk", ChalkType::PowerChalk},
                                                               {"KickChalk", ChalkType::KickChalk},
                                                               {"BankChalk", ChalkType::BankChalk},
                                                               {"ComboChalk", ChalkType::ComboChalk},
                                                               {"CaromChalk", ChalkType::CaromChalk}});
    // Online play covers two of these modes. A script that compares playMode with OnLine alone
    // misses AiOnline; the isOnLine property of PlayModeController tests for both.
    state.RegisterEnum<PlayMode>("Voru.Core.Rule.PlayMode", {{"PlayerAI", PlayMode::PlayerAI},
                                                             {"OnLine", PlayMode::OnLine},
                                                             {"Replay", PlayMode::Replay},
                                                             {"TwoAiBattle", PlayMode::TwoAiBattle},
                                                             {"AiOnline", PlayMode::AiOnline},
                                                             {"Custom", PlayMode::Custom}});
    // Scripts write one of these to PlayModeController.ruleType. TenBall and DailyChallenge have
    // no ball filter, so SetActiveBalls leaves a player's list empty under them.
    state.RegisterEnum<RuleType>("Voru.Core.Rule.RuleType", {{"EightBall", RuleType::EightBall},
                                                             {"NineBall", RuleType::NineBall},
                                                             {"TenBall", RuleType::TenBall},
                                                             {"StarChallenge", RuleType::StarChallenge},
                                                             {"DailyChallenge", RuleType::DailyChallenge},
                                                             {"LuckyBoomChallenge", RuleType::LuckyBoomChallenge}});
}

// Types come before the types built on them: BallBase and BallStateEvent before BallStateData,
// PlayerScoreData before PlayerGameData, and that before PlayerController. Keep to this order when
// adding a record.
void RegisterRecords(LuaState& state) {
    // The shared ball base; the physics binding may register it as well.
    LuaClass<BallBase>(state, "Voru.Core.BallBase")
        .Field("ID", &BallBase::ID)
        .Field("Number", &BallBase::Number)
        .Field("Type", &BallBase::Type);

    // Scripts have to give the event kind first and then the integer; no empty constructor is
    // bound.
    LuaClass<BallStateEvent>(state, "Voru.Core.Rule.BallStateEvent")
        .Constructor<BallEventType, int>()
        .Field("Type", &BallStateEvent::Type)
        .Field("Id", &BallStateEvent::Id);

    // ID, Number and Type come through the base and are not listed again. ClearShotFlags is not
    // among the bound methods, so a script that wants to drop a shot kind has to write the flags
    // itself. A HoleRound of -1 is what the star challenge reads as a ball still to be cleared, so
    // changing it can decide whether the game ends.
    LuaClass<BallStateData>(state, "Voru.Core.Rule.BallStateData")
        .Base<BallBase>()
        .Constructor<>()
        .Field("KickShot", &BallStateData::KickShot)
        .Field("BankShot", &BallStateData::BankShot)
        .Field("ComboShot", &BallStateData::ComboShot)
        .Field("CaromShot", &BallStateData::CaromShot)
        .Field("KissShot", &BallStateData::KissShot)
        .Field("KickShotIgFoul", &BallStateData::KickShotIgFoul)
        .Field("BankShotIgFoul", &BallStateData::BankShotIgFoul)
        .Field("ComboShotIgFoul", &BallStateData::ComboShotIgFoul)
        .Field("CaromShotIgFoul", &BallStateData::CaromShotIgFoul)
        .Field("KissShotIgFoul", &BallStateData::KissShotIgFoul)
        .Field("InPocket", &BallStateData::InPocket)
        .Field("HoleRound", &BallStateData::HoleRound)
        .Field("HoleIndex", &BallStateData::HoleIndex)
        .Field("IsObjectBall", &BallStateData::IsObjectBall)
        .Field("HolePlayer", &BallStateData::HolePlayer)
        .Field("EventList", &BallStateData::EventList)
        .Method("Reset", &BallStateData::Reset)
        .Method("ReOpen", &BallStateData::ReOpen);

    using GS = EightBallGameState;
    // The fields are the live state of the shot, so a write takes part in the verdict. If a script
    // sets cueBallHasHitSomeBall before the first contact, for example, FirstCueBallContact
    // returns null for the real one, and that contact is not judged.
    LuaClass<GS>(state, "Voru.Core.Rule.EightBallGameState")
        .Constructor<>()
        .Field("tableIsOpened", &GS::tableIsOpened)
        .Field("playersHasBallType", &GS::playersHasBallType)
        .Field("ballsHitBoardCount", &GS::ballsHitBoardCount)
        .Field("ballsHitBoardMask", &GS::ballsHitBoardMask)
        .Field("cueBallHasHitRightBall", &GS::cueBallHasHitRightBall)
        .Field("cueBallHasHitSomeBall", &GS::cueBallHasHitSomeBall)
        .Field("hasRightBallInPocket", &GS::hasRightBallInPocket)
        .Field("cueBallInHand", &GS::cueBallInHand)
        .Field("cueBallInPocket", &GS::cueBallInPocket)
        .Field("ResetBlackBall", &GS::ResetBlackBall)
        .Field("blackBallInPocketFoul", &GS::blackBallInPocketFoul)
        .Field("gameIsComplete", &GS::gameIsComplete)
        .Field("needToChangeTurn", &GS::needToChangeTurn)
        .Field("isWeakOpen", &GS::isWeakOpen)
        .Field("cleanShot", &GS::cleanShot)
        .Field("multipot", &GS::multipot)
        .Field("objectBall", &GS::objectBall)
        .Field("anyHitCushion", &GS::anyHitCushion)
        .Field("anyOtherBallHitBall", &GS::anyOtherBallHitBall)
        .Field("totalInHoleCount", &GS::totalInHoleCount)
        .Field("isBreak", &GS::isBreak)
        .Field("isBreakOnBegin", &GS::isBreakOnBegin)
        .Field("foulReason", &GS::foulReason)
        .Field("otherBallInHole", &GS::otherBallInHole)
        .Field("firstInPocketId", &GS::firstInPocketId)
        .Field("CurrentHoleIndex", &GS::CurrentHoleIndex)
        .Field("CurrentInHoleBallIsRightPocket", &GS::CurrentInHoleBallIsRightPocket)
        .Method("ReOpenTable", &GS::ReOpenTable)
        .Method("ResetState", &GS::ResetState)
        .Method("ToLog", &GS::ToLog);

    using SD = PlayerScoreData;
    // FixScore works in place on the values present at the call, so scripts load the raw numbers
    // first and call it afterwards; a value written later stays unscaled.
    LuaClass<SD>(state, "Voru.Core.Rule.PlayerScoreData")
        .Constructor<>()
        .Field("basicScore", &SD::basicScore)
        .Field("eightBall", &SD::eightBall)
        .Field("bankShot", &SD::bankShot)
        .Field("kickShot", &SD::kickShot)
        .Field("comboShot", &SD::comboShot)
        .Field("caromShot", &SD::caromShot)
        .Field("kissShot", &SD::kissShot)
        .Field("cornerPocket", &SD::cornerPocket)
        .Field("sidePocket", &SD::sidePocket)
        .Field("rating", &SD::rating)
        .Method("Reset", &SD::Reset)
        .Method("CopyFrom", &SD::CopyFrom)
        .Method("FixScore", &SD::FixScore);

    using PG = PlayerGameData;
    // The group flags are one value seen two ways.
    auto isStripes = [](PG& p) { return p.IsStripes(); };
    // The stored bool is private in PlayerGameData, so no member pointer can bind it here and
    // these accessors take its place. The same lambdas serve both spellings, which is why
    // IsStripes and isStripes always agree.
    auto setStripes = [](PG& p, bool v) { p.SetIsStripes(v); };
    auto isSolids = [](PG& p) { return p.IsSolids(); };
    // The setter stores the negation, so writing false to IsSolids makes the player stripes. There
    // is no third state for a player without a group.
    auto setSolids = [](PG& p, bool v) { p.SetIsSolids(v); };
    // A player made without an argument has PlayerId 0, the id of the local player, so scripts
    // that build an opponent pass 1 or call Init(1). In C++, GetActiveBallsIds returns a copy of
    // the list, while BallIds names the member itself.
    LuaClass<PG>(state, "Voru.Core.Rule.PlayerGameData")
        .Constructor<>()
        .Constructor<int>()
        .Field("PlayerId", &PG::PlayerId)
        .Field("Name", &PG::Name)
        .Field("BallIds", &PG::BallIds)
        .Field("IsWinner", &PG::IsWinner)
        .Field("MyTurn", &PG::MyTurn)
        .Field("IsBlack", &PG::IsBlack)
        .Field("IsCueBall", &PG::IsCueBall)
        .Property("IsStripes", isStripes, setStripes)
        .Property("IsSolids", isSolids, setSolids)
        // The match scripts spell the group flags in lower case.
        .Property("isStripes", isStripes, setStripes)
        .Property("isSolids", isSolids, setSolids)
        .Field("PlayerScoreData", &PG::PlayerScoreData)
        .Field("PlayerScore", &PG::PlayerScore)
        .Field("TargetPocketId", &PG::TargetPocketId)
        .Field("ActiveChalks", &PG::ActiveChalks)
        .Method("Init", &PG::Init)
        .Method("OnDeactivate", &PG::OnDeactivate)
        .Method("CopyFrom", &PG::CopyFrom)
        .Method("GetActiveBallsIds", &PG::GetActiveBallsIds)
        .Method("SetActiveBalls",
                [](PG& p, std::vector<BallListener*> balls, bool hasType) {
                    // The C++ method dereferences every pointer without a test. The whole list is
                    // checked before the call, so an empty entry throws while BallIds still has
                    // its old content.
                    for (const BallListener* b : balls) {
                        if (b == nullptr) {
                            throw LuaException("SetActiveBalls: the ball list has an empty entry");
                        }
                    }
                    // The explicit span type selects the overload for balls held by pointer. The
                    // span only views the local vector, which outlives the call, and the player
                    // keeps ids from it, not pointers.
                    p.SetActiveBalls(std::span<BallListener* const>(balls), hasType);
                })
        .StaticMethod("PlayerHasSomeBallType",
                      [](const PG& player, const BallBase& ball) { return PG::PlayerHasSomeBallType(player, ball); });

    using PC = PlayerController;
    // MainPlayer, OtherPlayer, CurrentPlayer and GetWinner give pointers into the Players vector.
    // They are null before InitPlayers, and the last two also when no player has the turn or has
    // won, so callers must allow for that. InitPlayers destroys the old players, so they have to
    // be fetched again after it.
    LuaClass<PC>(state, "Voru.Core.Rule.PlayerController")
        .Constructor<>()
        // Rule code indexes the players: scripts resize the list through InitPlayers only.
        .List<PlayerGameData>(
            "Players", [](PC& c) -> std::vector<PlayerGameData>& { return c.Players; },
            LuaClass<PC>::ListMode::ReadOnly)
        .StaticField("PlayersCount", &PC::PlayersCount)
        .Method("InitPlayers",
                [](PC& c, int count) {
                    // The method itself guards against a negative count with an assert, which is
                    // compiled out under NDEBUG; the count would then reach reserve as a huge
                    // size. Throwing here gives the script an error in every build.
                    if (count < 0) {
                        throw LuaException("InitPlayers: count must not be negative");
                    }
                    // Zero is accepted and leaves an empty list, with PlayersCount at 0 as well.
                    c.InitPlayers(count);
                })
        .Property("MainPlayer", [](PC& c) { return c.MainPlayer(); })
        .Property("OtherPlayer", [](PC& c) { return c.OtherPlayer(); })
        .Property("CurrentPlayer", [](PC& c) { return c.CurrentPlayer(); })
        .Method("SetTurn", &PC::SetTurn)
        .Method("GetWinner", [](PC& c) { return c.GetWinner(); })
        .Method("SetWinner", &PC::SetWinner)
        .Method("OnDeactive", &PC::OnDeactive)
        .Method("CopyFrom", &PC::CopyFrom);

    // A new record holds player 0, ball 0, no shot kind and pocket 0. Since 0 is also a real
    // player id, a zero playerId does not show whether the field was filled in.
    LuaClass<StoredScoreData>(state, "Voru.Core.Rule.StoredScoreData")
        .Constructor<>()
        .Field("playerId", &StoredScoreData::playerId)
        .Field("ballId", &StoredScoreData::ballId)
        .Field("shotType", &StoredScoreData::shotType)
        .Field("pocketId", &StoredScoreData::pocketId);
}

// Binds values that belong to no object. They are static, so what a script writes for one match is
// still there for the next until something overwrites it, and every rule object in the process
// reads the same value.
void RegisterStatics(LuaState& state) {
    using PMC = PlayModeController;
    // The is... entries have no setter: they are worked out from playMode and ruleType at each
    // read, so a script switches mode by writing those two. The rule type should be in place
    // before SetActiveBalls is called, since that picks its ball filter by it.
    LuaClass<PMC>(state, "Voru.Core.Rule.PlayModeController")
        .StaticField("playMode", &PMC::playMode)
        .StaticField("ruleType", &PMC::ruleType)
        .StaticField("NeedScore", &PMC::NeedScore)
        .StaticProperty("isEightBall", [] { return PMC::isEightBall(); })
        .StaticProperty("isNineBall", [] { return PMC::isNineBall(); })
        .StaticProperty("isTenBall", [] { return PMC::isTenBall(); })
        .StaticProperty("isStarChallenge", [] { return PMC::isStarChallenge(); })
        .StaticProperty("isLuckyBoomChallenge", [] { return PMC::isLuckyBoomChallenge(); })
        .StaticProperty("isOnLine", [] { return PMC::isOnLine(); });

    using G = GameRuleStaticParams;
    // The Lua names repeat the C++ names letter for letter, StrechCueParam included. Scripts find
    // them by text, so a corrected spelling here would have to be made in the scripts at the same
    // time.
    LuaClass<G>(state, "Voru.Core.Rule.GameRuleStaticParams")
        .StaticField("cornerHoleWidthFactor", &G::cornerHoleWidthFactor)
        .StaticField("sideHoleWidthFactor", &G::sideHoleWidthFactor)
        .StaticField("featureSideHoleDist", &G::featureSideHoleDist)
        .StaticField("featureCornerHoleDist", &G::featureCornerHoleDist)
        .StaticField("pointerAmplitude", &G::pointerAmplitude)
        .StaticField("pointerPerfectRatio", &G::pointerPerfectRatio)
        .StaticField("pointerLogarithmStraightness", &G::pointerLogarithmStraightness)
        .StaticField("pointerDragDeadzoneRange", &G::pointerDragDeadzoneRange)
        .StaticField("pointerLogarithmMaxRange", &G::pointerLogarithmMaxRange)
        .StaticField("pointerLogaMinFreq", &G::pointerLogaMinFreq)
        .StaticField("pointerLogaMaxFreq", &G::pointerLogaMaxFreq)
        .StaticField("pointerLinearGradient", &G::pointerLinearGradient)
        .StaticField("pointerDragMax", &G::pointerDragMax)
        .StaticField("freqLeastDragged", &G::freqLeastDragged)
        .StaticField("freqMaxDragged", &G::freqMaxDragged)
        .StaticField("pointerErrorMax", &G::pointerErrorMax)
        .StaticField("perfectFunctionIndex", &G::perfectFunctionIndex)
        .StaticField("strikePowerMax", &G::strikePowerMax)
        .StaticField("halfPowerScreenRatio", &G::halfPowerScreenRatio)
        .StaticField("minPowerScreenRatio", &G::minPowerScreenRatio)
        .StaticField("maxPowerScreenRatio", &G::maxPowerScreenRatio)
        .StaticField("operateTime", &G::operateTime)
        .StaticField("strikeDelay", &G::strikeDelay)
        .StaticField("breakingPowerModifier", &G::breakingPowerModifier)
        .StaticField("perfectTextDisplayTime", &G::perfectTextDisplayTime)
        .StaticField("afterDelay", &G::afterDelay)
        .StaticField("StrechCueParam", &G::StrechCueParam)
        .StaticField("StrechCueParamC", &G::StrechCueParamC)
        .StaticField("FoulTipsShowTime", &G::FoulTipsShowTime)
        .StaticField("PocketBottomHeight", &G::PocketBottomHeight)
        .StaticField("dragSpeedPixel", &G::dragSpeedPixel)
        .StaticField("dragSpeedPixelMax", &G::dragSpeedPixelMax)
        .StaticField("dragSensitivity", &G::dragSensitivity)
        .StaticField("dragSensitivityMax", &G::dragSensitivityMax)
        .StaticField("TrajectorySimplify", &G::TrajectorySimplify);

    using H = BallRuleHelper;
    // The ball tests take a BallBase, so they accept the rule records as well as the physics
    // balls, as both derive from it. The two pocket tests take a pocket id instead of a ball.
    LuaClass<H>(state, "Voru.Core.Rule.BallRuleHelper")
        .StaticMethod("isCueBall", [](const BallBase& b) { return H::isCueBall(b); })
        .StaticMethod("isBarrierBall", [](const BallBase& b) { return H::isBarrierBall(b); })
        .StaticMethod("isBlackBall", [](const BallBase& b) { return H::isBlackBall(b); })
        .StaticMethod("isNineBall", [](const BallBase& b) { return H::isNineBall(b); })
        .StaticMethod("isTenBall", [](const BallBase& b) { return H::isTenBall(b); })
        .StaticMethod("isSolidsBall", [](const BallBase& b) { return H::isSolidsBall(b); })
        .StaticMethod("isStripesBall", [](const BallBase& b) { return H::isStripesBall(b); })
        .StaticMethod("isSidePocket", [](int id) { return H::isSidePocket(id); })
        .StaticMethod("isCornerPocket", [](int id) { return H::isCornerPocket(id); });
}

// Binds the base class of the rule sets. OnAllBallStop is virtual, so when the object is really a
// star challenge or nine-ball game, the call made through this binding runs that rule set's own
// version.
void RegisterRuleObject(LuaState& state) {
    using B = BaseGameLogic;
    // AlwaysMyTurn, AutoAimSwitch and the three ball counts are static and shared by all rule
    // objects; the other fields belong to one object. Writing TurnId stores just the number: the
    // players' MyTurn flags, which CurrentPlayer searches, stay as they are.
    LuaClass<B>(state, "Voru.Core.Rule.BaseGameLogic")
        .Constructor<>()
        .StaticField("AlwaysMyTurn", &B::AlwaysMyTurn)
        .StaticField("AutoAimSwitch", &B::AutoAimSwitch)
        .StaticField("BallCount", &B::BallCount)
        .StaticField("CommonBallCount", &B::CommonBallCount)
        .StaticField("BarrierBallCount", &B::BarrierBallCount)
        .Constant("FOUL_CUE_BALL_IN_HOLE", B::FOUL_CUE_BALL_IN_HOLE)
        .Constant("FOUL_BREAK_FAIL", B::FOUL_BREAK_FAIL)
        .Constant("FOUL_NO_HIT_CUSHION", B::FOUL_NO_HIT_CUSHION)
        .Constant("FOUL_NOT_HIT_RIGHT_BALL", B::FOUL_NOT_HIT_RIGHT_BALL)
        .Constant("FOUL_OUT_OF_TIME", B::FOUL_OUT_OF_TIME)
        .Constant("FOUL_BLACK_BALL_IN_POCKET", B::FOUL_BLACK_BALL_IN_POCKET)
        .Constant("FOUL_BALL_IN_INCORRECT_POCKET", B::FOUL_BALL_IN_INCORRECT_POCKET)
        .Constant("FOUL_BALL_IN__POCKET_WITHOUT_SKILL", B::FOUL_BALL_IN__POCKET_WITHOUT_SKILL)
        .Constant("FOUL_OBJECT_BALL_IN_LOCK_POCKET", B::FOUL_OBJECT_BALL_IN_LOCK_POCKET)
        .Constant("FOUL_EIGHT_BALL_IN_LOCK_POCKET", B::FOUL_EIGHT_BALL_IN_LOCK_POCKET)
        .Field("SkillShotVersion", &B::SkillShotVersion)
        .Field("TurnId", &B::TurnId)
        .Field("NeedAddScore", &B::NeedAddScore)
        .Field("RoundId", &B::RoundId)
        .Field("TurnCount", &B::TurnCount)
        .Field("PlayerData", &B::PlayerData)
        .Field("GameState", &B::GameState)
        // Indexed by ball id: the records are writable, the list is not.
        .List<BallStateData>(
            "BallsState", [](B& r) -> std::vector<BallStateData>& { return r.BallsState; },
            LuaClass<B>::ListMode::ReadOnly)
        .Field("MaxPocketCount", &B::MaxPocketCount)
        .Field("ChoosePocketMode", &B::ChoosePocketMode)
        .Field("LockPocketIndex", &B::LockPocketIndex)
        .Field("ballInLockPocket", &B::ballInLockPocket)
        .Method("ReOpenTable", &B::ReOpenTable)
        .Method("ResetGameAndBallState", &B::ResetGameAndBallState)
        .Method("ResetState", [](B& r) { r.ResetState(); })
        .Method("OnAllBallStop", [](B& r) { return r.OnAllBallStop(); })
        .Method("OnOutOfTime", [](B& r) { r.OnOutOfTime(); })
        .Method("SetTurn", [](B& r, int turnId) { r.SetTurn(turnId); })
        .Method("ChangeTurn", [](B& r) { r.ChangeTurn(); })
        .Method("AddFoulReason",
                [](B& r, int code) {
                    // Keeps mistyped and combined codes out of the foul record: 100 is passed on,
                    // while 0 and 110 throw and leave the rule object unchanged.
                    if (!IsFoulCode(code)) {
                        throw LuaException("AddFoulReason: " + std::to_string(code) +
                                           " is not a foul code (a power of ten from 1 to 1000000000)");
                    }
                    r.AddFoulReason(code);
                })
        .Method("SetFourPocket",
                [](B& r, const LuaTable& pocketInfo) {
                    // TableTexts runs first, so a value that is not a table, or an element of a
                    // wrong type, throws before SetFourPocket is entered. Nil slots arrive there
                    // as empty texts.
                    r.SetFourPocket(RuleBindings::TableTexts(pocketInfo, "SetFourPocket"));
                })
        .Method("ChooseBlackBallTargetPocket", [](B& r) { return r.ChooseBlackBallTargetPocket(); })
        .Method("HasKickShot", &B::HasKickShot)
        .Method("HasBankShot", &B::HasBankShot)
        .Method("HasComboShot", &B::HasComboShot)
        .Method("HasCaromShot", &B::HasCaromShot)
        .Method("HasKissShot", &B::HasKissShot)
        .Method("ChangeTurnWhenNotInHole", &B::ChangeTurnWhenNotInHole)
        .Method("CheckIsBreak", &B::CheckIsBreak)
        .Method("CheckBallSkillShotById", [](B& r, int ballId, std::vector<int> list) {
            // Called only for the exception it throws on an id outside the rack; the pointer it
            // returns is not needed here.
            BallRecord(r, ballId);
            // Code −1 (any kind) is a nine-ball code; the other rule sets treat it as unknown.
            const bool anyKindCode = dynamic_cast<const NineBallGameLogic*>(&r) != nullptr;
            // The flag follows from the object's real type and not from
            // PlayModeController::ruleType, so it fits this rule object even if the static rule
            // type has been changed since the object was made.
            return r.CheckBallSkillShotById(ballId, list, anyKindCode);
        });
}

} // namespace

// Enums go first, ahead of the records and statics that have fields of those types. The rule
// object goes last because it exposes the records: PlayerData, GameState and the elements of
// BallsState.
void RuleBindings::Register(LuaState& state) {
    RegisterEnums(state);
    RegisterRecords(state);
    RegisterStatics(state);
    RegisterRuleObject(state);
}

} // namespace Voru::Core::Rule

/*
 * Each class description is one chained LuaClass expression that ties script names to C++ member
 * pointers, with BaseGameLogic as the base and a constructor without arguments. The descriptions
 * hold no state of their own; everything goes into the LuaState passed down from Register.
 * SetShotType is the one operation that needs converting: a script table becomes a list of texts
 * before the rule object sees it.
 */
#include "rules/lua/RuleSetBindings.h"

#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaTable.h"
#include "rules/BaseGameLogic.h"
#include "rules/EightBallGameLogic.h"
#include "rules/LuckyBoomChallengeGameLogic.h"
#include "rules/NineBallGameLogic.h"
#include "rules/StarChallengeGameLogic.h"
#include "rules/lua/RuleBindings.h"

namespace Voru::Core::Rule {

using Lua::LuaClass;
using Lua::LuaState;
using Lua::LuaTable;

namespace {

// SetShotType of the rule sets with required shot kinds, from a script table of texts or numbers.
template <class Logic>
void SetShotTypeFromTable(Logic& rules, const LuaTable& typesInfo) {
    // The whole table is converted before the rule object is called, so an element of an
    // unsupported kind raises its LuaException while the shot types are still as they were. For
    // example, {2, "", "5"} arrives as the texts "2", "" and "5".
    rules.SetShotType(RuleBindings::TableTexts(typesInfo, "SetShotType"));
}

void RegisterEightBall(LuaState& state) {
    using E = EightBallGameLogic;
    // SetShotType goes through the free function template, whose first parameter stands for the
    // object, because scripts pass a table where the member takes texts. The other methods are
    // bound directly, so a change to their C++ signatures changes what scripts must pass.
    LuaClass<E>(state, "Voru.Core.Rule.EightBallGameLogic")
        .Base<BaseGameLogic>()
        .Constructor<>()
        .Field("IsFoulBlackEndGame", &E::IsFoulBlackEndGame)
        .Field("IsBlackFirstInHoleFoul", &E::IsBlackFirstInHoleFoul)
        .Field("IsBlackSkillShotEndGame", &E::IsBlackSkillShotEndGame)
        .Field("IsAllBallNeedSkillShot", &E::IsAllBallNeedSkillShot)
        .Field("NeedSkillShotBallId", &E::NeedSkillShotBallId)
        .Field("NeedReset", &E::NeedReset)
        .Field("BallHasTypeInThisRound", &E::BallHasTypeInThisRound)
        .Field("NeedFoulBlackAddScore", &E::NeedFoulBlackAddScore)
        .Field("storedScoreDatas", &E::storedScoreDatas)
        .Field("typeList", &E::typeList)
        .Method("SetBlackSkillShotEndGame", &E::SetBlackSkillShotEndGame)
        .Method("SetSkillShotBallType", &E::SetSkillShotBallType)
        .Method("SetShotType", &SetShotTypeFromTable<E>)
        .Method("LogInHoleAchivement", &E::LogInHoleAchivement);
}

void RegisterNineBall(LuaState& state) {
    using N = NineBallGameLogic;
    // The script names are plain strings that the compiler can't check against the members;
    // renaming a member here leaves scripts working only if its string stays the same.
    LuaClass<N>(state, "Voru.Core.Rule.NineBallGameLogic")
        .Base<BaseGameLogic>()
        .Constructor<>()
        .Field("IsFoulNineEndGame", &N::IsFoulNineEndGame)
        .Field("IsNineSkillShotEndGame", &N::IsNineSkillShotEndGame)
        .Field("IsAllBallNeedSkillShot", &N::IsAllBallNeedSkillShot)
        .Field("NeedSkillShotBallId", &N::NeedSkillShotBallId)
        .Field("NeedReset", &N::NeedReset)
        .Field("NeedTableOpenReset", &N::NeedTableOpenReset)
        .Field("BallHasTypeInThisRound", &N::BallHasTypeInThisRound)
        .Field("typeList", &N::typeList)
        .Method("SetNineSkillShotEndGame", &N::SetNineSkillShotEndGame)
        .Method("SetSkillShotBallType", &N::SetSkillShotBallType)
        .Method("SetShotType", &SetShotTypeFromTable<N>)
        .Method("GetTargetBallId", &N::GetTargetBallId);
}

void RegisterChallenges(LuaState& state) {
    using S = StarChallengeGameLogic;
    // FOUL_NOT_POT_IN is bound as a value of the class, not through a member pointer as the fields
    // are.
    LuaClass<S>(state, "Voru.Core.Rule.StarChallengeGameLogic")
        .Base<BaseGameLogic>()
        .Constructor<>()
        .Constant("FOUL_NOT_POT_IN", S::FOUL_NOT_POT_IN);

    using L = LuckyBoomChallengeGameLogic;
    LuaClass<L>(state, "Voru.Core.Rule.LuckyBoomChallengeGameLogic")
        .Base<BaseGameLogic>()
        .Constructor<>()
        .Field("LuckyBallId", &L::LuckyBallId)
        .Field("BoomBallId", &L::BoomBallId);
}

} // namespace

void RuleSetBindings::Register(LuaState& state) {
    // The three calls don't depend on each other's order, but each names BaseGameLogic as its
    // base.
    RegisterEightBall(state);
    RegisterNineBall(state);
    RegisterChallenges(state);
}

} // namespace Voru::Core::Rule

#include "ai/lua/AIPlayersBindings.h"

#include "ai/EightBallAI.h"
#include "ai/LuckyBoomAI.h"
#include "ai/NineBallAI.h"
#include "ai/StarChallengeAI.h"
#include "ai/TutorialEightBallAI.h"
#include "platform/lua/LuaClass.h"

namespace Voru::Core::AI {

namespace {

template <class T, class B = AIBase>
void RegisterPlayer(Lua::LuaState& state, const char* name) {
    Lua::LuaClass<T>(state, name)
        .template Base<B>()
        .Method("SetTargets", [](T& p, bool littleBall) { p.SetTargets(littleBall); })
        .Method("SetTargets", [](T& p, int targetBall, int redCount) { p.SetTargets(targetBall, redCount); })
        .Method("RemoveTargets", [](T& p, int ballID) { p.RemoveTargets(ballID); })
        .Method("SetTargetPockets", [](T& p, int pocketId) { p.SetTargetPockets(pocketId); })
        .Method("RefreshTargets", [](T& p) { p.RefreshTargets(); })
        .Method("RefreshTargetPockets", [](T& p) { p.RefreshTargetPockets(); });
}

} // namespace

void AIPlayersBindings::Register(Lua::LuaState& state) {
    RegisterPlayer<EightBallAI>(state, "Voru.Core.AI.EightBallAI");
    RegisterPlayer<NineBallAI>(state, "Voru.Core.AI.NineBallAI");
    RegisterPlayer<LuckyBoomAI>(state, "Voru.Core.AI.LuckyBoomAI");
    RegisterPlayer<StarChallengeAI>(state, "Voru.Core.AI.StarChallengeAI");
    RegisterPlayer<TutorialEightBallAI, EightBallAI>(state, "Voru.Core.AI.TutorialEightBallAI");
}

} // namespace Voru::Core::AI

#pragma once

#include "ai/AISkillModel.h"

namespace Voru::Core::AI {

// The two opponents of one test match.
struct TwoAiBattleParam {
    AISkillModel ai1;
    AISkillModel ai2;
};

} // namespace Voru::Core::AI

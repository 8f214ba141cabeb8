#pragma once

#include <cstdint>
#include <string>

namespace Voru::Core::AI {

// One row of the data text "AIAbilityConfig": a named ability that points at a row of
// the parameter table.
struct AIAbilityModel {
    std::int32_t id = 0;
    std::int32_t param_idx = 0; // index into AIParamHelper::AIParams
    std::string desc;
};

} // namespace Voru::Core::AI

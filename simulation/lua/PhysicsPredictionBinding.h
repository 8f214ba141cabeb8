#pragma once

// Script binding of the shot simulator at "PhysicsPrediction.PhysicsPredictionBase": its
// operations, the fields the scripts read and write, and the first-contact record type.
// Predict starts the shot as a task on the framework's task host (the shot is simulated
// at once; the task ends at the next frame). Reference parameters come back after the
// result: local balls, mine, other = sim:EvaluateAI(turn, pos, I, x, z, phi, cue, dev, 0, 0, true, seed, false)

namespace Lua {
class LuaState;
}

namespace PhysicsPrediction {

struct PhysicsPredictionBinding {
    static void Bind(Lua::LuaState& state);
};

} // namespace PhysicsPrediction

-- The launcher's last state hands every logic step to this module.
local GameStateLuaState = {}

GameStateLuaState.enterCount = 0
GameStateLuaState.updateCount = 0

function GameStateLuaState.StateEnter()
    GameStateLuaState.enterCount = GameStateLuaState.enterCount + 1
    print("StateEnter")
end

function GameStateLuaState.StateUpdate()
    GameStateLuaState.updateCount = GameStateLuaState.updateCount + 1
end

return GameStateLuaState

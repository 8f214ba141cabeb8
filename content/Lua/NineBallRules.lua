-- Nine-ball against the computer: the diamond rack, the lowest ball first, the 9 ends
-- the game. The shot line names the next target.
local Rules = { hasOpponent = true }

function Rules.OnStart(game)
end

function Rules.Describe(rules)
    local target = rules:GetTargetBallId()
    if target >= 100 then -- no ordinary ball left
        return "target none"
    end
    return "target " .. target
end

Rules.Result = require("EightBallRules").Result

return Rules

-- Eight-ball against the computer: player 1 is the opponent; the shot line names the
-- groups, the end line the winner.
local Rules = { hasOpponent = true }

local function Group(state, player)
    if not state.playersHasBallType then
        return "open"
    elseif player.isSolids then
        return "solids"
    elseif player.isStripes then
        return "stripes"
    end
    return "open"
end

function Rules.OnStart(game)
end

function Rules.Describe(rules)
    local state = rules.GameState
    local players = rules.PlayerData
    return string.format("groups %s/%s", Group(state, players.MainPlayer), Group(state, players.OtherPlayer))
end

function Rules.Result(rules, shooter, shots)
    local winner = rules.PlayerData:GetWinner()
    local id = winner and winner.PlayerId or (1 - shooter)
    return id + 1, string.format("winner: player %d after %d shots", id + 1, shots)
end

return Rules

-- The lucky-boom challenge, one player on auto aim: the ball racked on the apex is the
-- lucky ball, the 8 in the rack's centre the boom ball. Potting the lucky ball wins,
-- potting the boom ball loses.
local Rules = { hasOpponent = false }

local BOOM = 8

function Rules.OnStart(game)
    local lucky = BaseVoruGameManager.BallOrder[1]
    game:SetLuckyBoomBall(lucky, BOOM)
    return string.format("lucky ball %d, boom ball %d", lucky, BOOM)
end

function Rules.Describe(rules)
    return nil
end

function Rules.Result(rules, shooter, shots)
    local winner = rules.PlayerData:GetWinner()
    local won = winner ~= nil and winner.PlayerId == 0
    return won and 1 or 0, string.format("challenge %s after %d shots", won and "won" or "lost", shots)
end

return Rules

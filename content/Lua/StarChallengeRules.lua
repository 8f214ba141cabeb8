-- The star challenge, one player on auto aim: ten balls laid out as a five-pointed star
-- in front of the foot spot, to be cleared, each shot after the first potting a ball.
local Rules = { hasOpponent = false }

-- The star rules' own foul shares the wrong-pocket code.
Rules.fouls = { FOUL_BALL_IN_INCORRECT_POCKET = "no ball potted" }

-- (row, half-column) rack units from the foot spot (rows along +x), the point towards
-- the foot cushion first, then the five inner corners: every two balls at least one
-- ball apart.
local STAR = {
    { x = "-1", y = "0" }, { x = "-3", y = "6" }, { x = "-7", y = "4" }, { x = "-7", y = "-4" },
    { x = "-3", y = "-6" }, { x = "-3", y = "2" }, { x = "-5", y = "3" }, { x = "-6", y = "0" },
    { x = "-5", y = "-3" }, { x = "-3", y = "-2" },
}

-- The layout the star-challenge manager racks from.
function Rules.GetStartBallPos()
    return STAR
end

-- The cue ball and one ball per star point.
function Rules.ResetBallNumber()
    return #STAR + 1
end

function Rules.OnStart(game)
    return string.format("star of %d balls", #STAR)
end

function Rules.Describe(rules)
    local left = 0
    for _, b in ipairs(GameManager.Instance.game.PhysicsManager.ballsListener) do
        if b.ID ~= 0 and not b.ballIsOut then
            left = left + 1
        end
    end
    return left .. " left"
end

Rules.Result = require("LuckyBoomRules").Result

return Rules

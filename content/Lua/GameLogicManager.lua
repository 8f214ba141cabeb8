-- The match flow of a match against the computer (PlayerAI): the scene root calls
-- OnAwake, OnStart and OnClose; the opponent's published shot arrives through AIShot.
-- Player 0 shoots what the auto-aim solver suggests, player 1 is the opponent. After
-- each shot the rule object gives the verdict and the next round starts, until a
-- player wins. What happened is kept in MatchReport (one line per shot, the winner),
-- which the main job prints.

GameLogicManager = {}

MatchReport = { lines = {}, shots = 0, winner = nil, mismatches = 0 }

local FOULS = {
    { "FOUL_CUE_BALL_IN_HOLE", "cue ball pocketed" },
    { "FOUL_BREAK_FAIL", "weak break" },
    { "FOUL_NO_HIT_CUSHION", "no cushion" },
    { "FOUL_NOT_HIT_RIGHT_BALL", "wrong ball first" },
    { "FOUL_OUT_OF_TIME", "out of time" },
    { "FOUL_BLACK_BALL_IN_POCKET", "black pocketed early" },
    { "FOUL_BALL_IN_INCORRECT_POCKET", "wrong pocket" },
    { "FOUL_BALL_IN__POCKET_WITHOUT_SKILL", "pot without the skill shot" },
    { "FOUL_OBJECT_BALL_IN_LOCK_POCKET", "ball in a locked pocket" },
    { "FOUL_EIGHT_BALL_IN_LOCK_POCKET", "black in a locked pocket" },
}

-- The match of this scene, and the shot being played.
local match = nil

local function Game()
    local root = GameManager.Instance
    return root and root.game
end

local function FoulText(reason)
    if reason == 0 then
        return "none"
    end
    local out = {}
    for _, f in ipairs(FOULS) do
        local code = Voru.Core.Rule.BaseGameLogic[f[1]]
        if code and (reason // code) % 10 ~= 0 then
            out[#out + 1] = f[2]
        end
    end
    return table.concat(out, ", ")
end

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

local function Fixed(v)
    return math.tointeger(v) or (v >= 0 and math.floor(v) or math.ceil(v))
end

-- The whole table as the scripts hand it to playback, the cue ball at (x, z).
local function TableWithCueBallAt(x, z)
    local balls = Game().PhysicsManager.ballsListener
    local layout = {}
    for i = 1, #balls do
        local b = balls[i]
        local p = b.PhysicsPosition
        local q = b.localRotation
        local out = b.ballIsOut and b.ID ~= 0
        if b.ID == 0 then
            p = { x = x, y = 0, z = z }
        end
        layout[i] = {
            ballNumber = b.ID, holeNumber = out and math.max(b.pocketId, 0) or -1, holeRound = -1, holeIndex = -1,
            ballPosX = Fixed(p.x * 100000), ballPosY = Fixed(p.y * 100000), ballPosZ = Fixed(p.z * 100000),
            ballRotX = Fixed(q.x * 100000), ballRotY = Fixed(q.y * 100000), ballRotZ = Fixed(q.z * 100000),
            ballRotW = Fixed(q.w * 100000),
        }
    end
    return layout
end

-- Frames the table camera (when the scene has one) over the balls in play and the
-- pockets; gives the framing's yaw and distance.
local function FrameCamera()
    if not MatchCamera then
        return nil
    end
    local points = {}
    for _, b in ipairs(Game().PhysicsManager.ballsListener) do
        if not b.ballIsOut then
            points[#points + 1] = b.PhysicsPosition
        end
    end
    for _, p in ipairs(MatchCamera.pockets) do
        points[#points + 1] = p
    end
    local yaw, distance = require("LCameraController").Frame(MatchCamera.trapezoid, points)
    return { yaw = yaw, distance = distance }
end

-- Fires a player's published shot; a cue ball in hand first goes where the player put
-- it (the opponent's choice, else the head spot when it was pocketed).
local function Fire(playerId, ai, power, deviation)
    local game = Game()
    local pm = game.PhysicsManager
    local rules = game.GameLogic
    local inHand = rules.GameState.cueBallInHand
    local moved = false
    if inHand and playerId == 1 and Voru.Core.AI.AIBase.aiHasCueBallNewPos then
        Voru.Core.AI.AIBase.aiHasCueBallNewPos = false
        pm:SyncBallsInfo(TableWithCueBallAt(ai.cueBallX, ai.cueBallZ), false)
        moved = true
    end
    match.shot = {
        shooter = playerId, power = power, aim = { ai.Cuex, ai.Cuey }, tip = { ai.x, ai.z },
        inHand = moved, pots = {}, hits = 0, cushions = 0, camera = FrameCamera(),
    }
    match.waiting = nil
    pm:StartPhyShotFromLua(power, ai.x, ai.z, ai.phi, ai.Cuex, ai.Cuey, deviation,
        Voru.Core.Physics.Physics.Instance.randSeedAfterShot)
end

-- A pocketed cue ball that player 0 takes in hand goes back to the head spot before
-- the auto-aim solver searches.
local function ReturnCueBall()
    local game = Game()
    local cue = game.PhysicsManager.ballsListener[1]
    if cue.ballIsOut then
        game.PhysicsManager:SyncBallsInfo(TableWithCueBallAt(match.headSpot.x, match.headSpot.z), false)
        return true
    end
    return false
end

-- The opponent's shot is published and allowed: it is fired.
function GameLogicManager.AIShot()
    local game = Game()
    if not match or not game or match.waiting ~= 1 then
        return
    end
    local ai = game.AiManager
    Fire(1, ai, ai.I, ai.luaDeviation / 100000)
end

-- A shot was simulated: it plays on the table, and the next shooter's shot is
-- searched ahead from the simulated outcome.
local function OnShotCalculated()
    local game = Game()
    game:StartPhyAnimation()
    game.PhysicsManager.luaInMove = true
    match.predictedMyTurn = game.PhysicsPredictionManager.MyTurnNext
    game:StartCalculateAiAndAutoAim()
end

-- Every ball stopped: the verdict, then the next round or the winner.
local function OnAllStopped()
    local game = Game()
    local rules = game.GameLogic
    local shot = match.shot
    game.PhysicsManager.luaInMove = false
    if not shot then
        return
    end
    match.shot = nil
    local over = rules:OnAllBallStop()
    local state = rules.GameState
    if state.needToChangeTurn then
        game:ChangeTurn()
    end
    local players = rules.PlayerData
    local winner = over and players:GetWinner() or nil
    MatchReport.shots = MatchReport.shots + 1
    local pots = #shot.pots > 0 and table.concat(shot.pots, " ") or "none"
    local next = rules.TurnId
    if not over and match.predictedMyTurn ~= nil and match.predictedMyTurn ~= (next == 0) then
        MatchReport.mismatches = MatchReport.mismatches + 1
    end
    local camera = shot.camera and string.format("; camera yaw %.1f distance %.3f", shot.camera.yaw,
        shot.camera.distance) or ""
    MatchReport.lines[#MatchReport.lines + 1] = string.format(
        "shot %d: player %d%s power %.0f aim (%.4f, %.4f) tip (%.3f, %.3f); %d hits, %d cushions; pots %s; fouls %s; groups %s/%s; next %s%s",
        MatchReport.shots, shot.shooter + 1, shot.inHand and " (ball in hand)" or "", shot.power, shot.aim[1],
        shot.aim[2], shot.tip[1], shot.tip[2], shot.hits, shot.cushions, pots, FoulText(state.foulReason), Group(state, players.MainPlayer),
        Group(state, players.OtherPlayer), over and "-" or ("player " .. (next + 1)), camera)
    if over then
        local id = winner and winner.PlayerId or (1 - shot.shooter)
        MatchReport.winner = id + 1
        MatchReport.lines[#MatchReport.lines + 1] = string.format("winner: player %d after %d shots", id + 1,
            MatchReport.shots)
        match.waiting = nil
        return
    end
    game:StartRound(false)
    match.waiting = next
end

-- The scene's match manager takes the callbacks; the auto-aim solver searches player
-- 0's shots.
function GameLogicManager.OnAwake()
    local game = Game()
    if not game then
        return
    end
    match = { waiting = nil }
    Voru.Core.Rule.BaseGameLogic.AutoAimSwitch = true
    game.lFuncOnBeforeShot = function() end
    game.lFuncOnFinishedCalculateShot = OnShotCalculated
    game.lFuncOnPhyBallHitBoard = function(ballId, eventType, cushionId)
        if match.shot then
            match.shot.cushions = match.shot.cushions + 1
        end
    end
    game.lFuncOnPhyBallHitBall = function(ballId, hitBallId)
        if match.shot then
            match.shot.hits = match.shot.hits + 1
        end
    end
    game.lFuncOnPhyBallInPocket = function(ballId, pocketId, cueBallInPocket)
        if match.shot then
            table.insert(match.shot.pots, ballId)
        end
    end
    game.lFuncOnPhyAllBallStop = OnAllStopped
    game.lFuncOnPlaybackStop = function() end
    game.lFuncOnPlaybackBallExitPocket = function(ballId, pocketId, isCueBall) end
    game.lFuncOnPlaybackPredictComplete = function() end
end

-- The first round has started (the opponent searches when it breaks).
function GameLogicManager.OnStart()
    local game = Game()
    if not game or not match then
        return
    end
    -- The cue ball stands on the head spot at the start.
    local cue = game.PhysicsManager.ballsListener[1].PhysicsPosition
    match.headSpot = { x = cue.x, z = cue.z }
    match.waiting = game.GameLogic.TurnId
end

function GameLogicManager.OnClose()
    match = nil
end

-- The barrier ball's template (none is loaded while there are no barrier balls).
function GameLogicManager.GetBarrierBallName()
    return "Ball_Barrier"
end

-- Per frame: player 0 shoots once the auto-aim solver has a shot; a round whose
-- searches were not started ahead starts them.
function GameLogicManager.Update()
    local game = Game()
    if not match or not game or match.waiting == nil or game.PhysicsManager.inMove then
        return
    end
    if match.waiting == 0 then
        local ai = game.AutoAimAI
        if ReturnCueBall() then
            game:StartCalculateAutoAim()
        elseif ai.ReadyForShot then
            local solve = ai.maxAISolve
            local power = solve.power > 0 and solve.power or ai.AI_MaxPower * 0.5
            Fire(0, ai, power, 0)
        elseif not ai.Caluculating then
            game:StartCalculateAutoAim()
        end
    else
        local ai = game.AiManager
        if not ai.HasCalculateAI then
            game:StartCalculateAi()
            game:AllowStartAiShot()
        end
    end
end

-- No barrier balls in these matches.
function GameLogicManager.SetBarrierBallNumber()
    return 0
end

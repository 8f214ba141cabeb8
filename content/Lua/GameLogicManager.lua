-- The match flow of a match against the computer (PlayerAI): the scene root calls
-- OnAwake, OnStart and OnClose; the opponent's published shot arrives through AIShot.
-- Player 0 aims through the shot helpers at the auto-aim solver's best suggestion and
-- runs the guide line for it before shooting; player 1 is the opponent, when the rule
-- type has one (a module per rule type: EightBallRules, NineBallRules, LuckyBoomRules,
-- StarChallengeRules). After each shot the rule object gives the verdict and the next
-- round starts, until the game or the challenge ends. Every shot is logged as fired
-- while shot logging is on. With MatchReplay set ({ file = log file name, time = the
-- shot's time or nil for the last shot }) the scene replays that logged shot instead.
-- What happened is kept in MatchReport (one line per shot, the result line), which
-- the main job prints.

GameLogicManager = {}

MatchReport = { lines = {}, shots = 0, winner = nil, result = nil, finished = false, mismatches = 0 }

local RULE_MODULES = {
    { "NineBall", "NineBallRules" },
    { "LuckyBoomChallenge", "LuckyBoomRules" },
    { "StarChallenge", "StarChallengeRules" },
}

-- The module of the coming match's rule type (eight-ball for any other).
local function Rules()
    local ruleType = Voru.Core.Rule.PlayModeController.ruleType
    for _, m in ipairs(RULE_MODULES) do
        if ruleType == Voru.Core.Rule.RuleType[m[1]] then
            return require(m[2])
        end
    end
    return require("EightBallRules")
end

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

-- The fouls' names; a rule module may rename a code its rules use otherwise.
local function FoulText(reason, renamed)
    if reason == 0 then
        return "none"
    end
    local out = {}
    for _, f in ipairs(FOULS) do
        local code = Voru.Core.Rule.BaseGameLogic[f[1]]
        if code and (reason // code) % 10 ~= 0 then
            out[#out + 1] = renamed and renamed[f[1]] or f[2]
        end
    end
    return table.concat(out, ", ")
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

-- The balls the shot is simulated from, index = ball id, as the shot log takes them:
-- the match simulator's (a cue ball placed by hand stands on the live table one
-- truncation further).
local function TableBalls()
    local balls = Game().PhysicsPredictionManager.ballsListener
    local list = {}
    for i = 1, #balls do
        list[i] = balls[i]
    end
    return list
end

-- The time text of the newest logged shot, nil when nothing was logged.
local function LastLoggedTime()
    local log = PhyLogHelper.replayList[1]
    local shots = log and log.data
    local shot = shots and shots[#shots]
    return shot and shot.time
end

-- What a shot did on the table: the same text for a shot played and for its replay.
local function Outcome(shot)
    local pots = #shot.pots > 0 and table.concat(shot.pots, " ") or "none"
    return string.format("power %.0f aim (%.4f, %.4f) tip (%.3f, %.3f); %d hits, %d cushions; pots %s", shot.power,
        shot.aim[1], shot.aim[2], shot.tip[1], shot.tip[2], shot.hits, shot.cushions, pots)
end

-- Fires a shot ({ power, x, z (tip offsets in ball radii), phi, cuex, cuey, deviation })
-- for a player, logging it first while logging is on.
local function Fire(playerId, shot, inHand)
    local pm = Game().PhysicsManager
    local seed = Voru.Core.Physics.Physics.Instance.randSeedAfterShot
    match.shot = {
        shooter = playerId, power = shot.power, aim = { shot.cuex, shot.cuey }, tip = { shot.x, shot.z },
        inHand = inHand, pots = {}, hits = 0, cushions = 0, camera = FrameCamera(), firstHit = shot.firstHit,
    }
    match.waiting = nil
    if PhyLogHelper.Enabled then
        PhyLogHelper.LogShotData(TableBalls(), shot.power, shot.x, shot.z, shot.phi, { x = shot.cuex, y = shot.cuey },
            shot.deviation, seed)
        match.shot.logged = LastLoggedTime()
    end
    pm:StartPhyShotFromLua(shot.power, shot.x, shot.z, shot.phi, shot.cuex, shot.cuey, shot.deviation, seed)
end

-- Player 0's shot: the best of the auto-aim suggestions, read through the shot helpers
-- (the solver's published shot when there is none); full tip offsets, no elevation.
local function Player0Shot(ai)
    local index = GameShotUtils.GetMaxScoreAutoAimIndex()
    local solve = index >= 0 and ai:GetAutoAimResult()[index + 1] or nil
    if solve and solve.power > 0 then
        local pivot = GameShotUtils.GetAutoAimResultPivotToIndex(index)
        local length = math.sqrt(pivot.x * pivot.x + pivot.z * pivot.z)
        if length > 0 then
            -- An aim direction (x, z) goes to the physics as the cue vector (z, x).
            return {
                power = solve.power, x = solve.cueDisplacement.x, z = solve.cueDisplacement.y, phi = 0,
                cuex = pivot.z / length, cuey = pivot.x / length, deviation = 0,
            }
        end
    end
    local best = ai.maxAISolve
    return {
        power = best.power > 0 and best.power or ai.AI_MaxPower * 0.5, x = ai.x, z = ai.z, phi = ai.phi,
        cuex = ai.Cuex, cuey = ai.Cuey, deviation = 0,
    }
end

-- Shows the guide line of a shot: the aiming simulation of its direction and tip.
local function ShowGuideLine(shot)
    local maxTip = Voru.Core.Physics.PhysicsStaticParams.MaxRotatePower
    local degrees = math.deg(math.atan(shot.cuey, shot.cuex))
    GameShotUtils.TryCalculateShot(degrees, shot.phi, { x = shot.x / maxTip, y = shot.z / maxTip }, true)
end

-- The first ball the guide line's cue ball touched, -1 for none.
local function GuideLineFirstHit()
    local drawer = GameManager.Instance.trajectoryManager
    if drawer and drawer.firstHitBall then
        return drawer.firstHitBallID
    end
    return -1
end

-- A pocketed cue ball that player 0 takes in hand (or that a challenge brings back)
-- goes back to the head spot before the auto-aim solver searches.
local function ReturnCueBall()
    local game = Game()
    local cue = game.PhysicsManager.ballsListener[1]
    if cue.ballIsOut then
        game.PhysicsManager:SyncBallsInfo(TableWithCueBallAt(match.headSpot.x, match.headSpot.z), false)
        return true
    end
    return false
end

-- The opponent's shot is published and allowed: it is fired (a cue ball in hand first
-- goes where the opponent put it).
function GameLogicManager.AIShot()
    local game = Game()
    if not match or not game or match.waiting ~= 1 then
        return
    end
    local ai = game.AiManager
    local moved = false
    if game.GameLogic.GameState.cueBallInHand and Voru.Core.AI.AIBase.aiHasCueBallNewPos then
        Voru.Core.AI.AIBase.aiHasCueBallNewPos = false
        game.PhysicsManager:SyncBallsInfo(TableWithCueBallAt(ai.cueBallX, ai.cueBallZ), false)
        moved = true
    end
    Fire(1, { power = ai.I, x = ai.x, z = ai.z, phi = ai.phi, cuex = ai.Cuex, cuey = ai.Cuey,
        deviation = ai.luaDeviation / 100000 }, moved)
end

-- A shot was simulated: it plays on the table, and the next shooter's shot is
-- searched ahead from the simulated outcome (not in a replay).
local function OnShotCalculated()
    local game = Game()
    game:StartPhyAnimation()
    game.PhysicsManager.luaInMove = true
    if match.replay then
        return
    end
    match.predictedMyTurn = game.PhysicsPredictionManager.MyTurnNext
    if Rules().hasOpponent then
        game:StartCalculateAiAndAutoAim()
    else
        -- One player: the rule object passes the turn to nobody, player 0 shoots again.
        game:StartCalculateAutoAim()
    end
end

local function Finish(text)
    MatchReport.result = text
    MatchReport.finished = true
    match.waiting = nil
end

-- Every ball stopped: the verdict, then the next round or the result.
local function OnAllStopped()
    local game = Game()
    local rules = game.GameLogic
    local shot = match.shot
    game.PhysicsManager.luaInMove = false
    if not shot then
        return
    end
    match.shot = nil
    if match.replay then
        Finish(string.format("replay of the shot logged at %s: %s", match.replay, Outcome(shot)))
        return
    end
    local module = Rules()
    local over = rules:OnAllBallStop()
    local state = rules.GameState
    if state.needToChangeTurn and module.hasOpponent then
        game:ChangeTurn()
    end
    MatchReport.shots = MatchReport.shots + 1
    local next = rules.TurnId
    if module.hasOpponent and not over and match.predictedMyTurn ~= nil and match.predictedMyTurn ~= (next == 0) then
        MatchReport.mismatches = MatchReport.mismatches + 1
    end
    local parts = {
        string.format("shot %d: player %d%s %s; fouls %s", MatchReport.shots, shot.shooter + 1,
            shot.inHand and " (ball in hand)" or "", Outcome(shot), FoulText(state.foulReason, module.fouls)),
    }
    local described = module.Describe(rules)
    if described then
        parts[#parts + 1] = described
    end
    parts[#parts + 1] = "next " .. (over and "-" or ("player " .. (next + 1)))
    if shot.firstHit then
        parts[#parts + 1] = "guide line first hit " .. (shot.firstHit >= 0 and shot.firstHit or "none")
    end
    if shot.camera then
        parts[#parts + 1] = string.format("camera yaw %.1f distance %.3f", shot.camera.yaw, shot.camera.distance)
    end
    if shot.logged then
        parts[#parts + 1] = "logged " .. shot.logged
    end
    MatchReport.lines[#MatchReport.lines + 1] = table.concat(parts, "; ")
    if over then
        local winner, text = module.Result(rules, shot.shooter, MatchReport.shots)
        MatchReport.winner = winner
        Finish(text)
        return
    end
    game:StartRound(false)
    match.waiting = next
end

-- The logged shot of MatchReplay, restored on this table and fired with its seed.
local function StartReplay()
    local file, time = MatchReplay.file, MatchReplay.time
    PhyLogHelper.LoadLogData(file)
    local names = PhyLogHelper.replayPathList
    local logs = PhyLogHelper.replayList
    if names[#names] ~= file then
        Finish(nil)
        MatchReport.error = file .. " is not a shot log of the data folder"
        return
    end
    local found, index = nil, 0
    for i, s in ipairs(logs[#logs].data) do
        if time == nil or s.time == time then
            found, index = s, i
        end
    end
    if not found then
        Finish(nil)
        MatchReport.error = time and ("no shot logged at " .. time .. " in " .. file) or (file .. " holds no shot")
        return
    end
    match.replay = found.time
    -- A log holds one match: only its first shot was the break, which the physics
    -- plays with its own restitution.
    if index > 1 then
        Game().GameLogic.GameState.tableIsOpened = false
        Game().PhysicsPredictionManager.gameState.tableIsOpened = false
    end
    match.shot = {
        power = found.I, aim = { found.cue.x, found.cue.y }, tip = { found.x, found.z }, pots = {}, hits = 0,
        cushions = 0,
    }
    MatchReport.lines[#MatchReport.lines + 1] = string.format("replaying the shot logged at %s: %d balls on the table",
        found.time, #found.ballList)
    PhyLogHelper.ShotForLogData(file, found.time)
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

-- The first round has started (the opponent searches when it breaks): a new shot log,
-- the rule type's set-up, the first shooter (always player 0 in a challenge), unless
-- the scene replays a logged shot.
function GameLogicManager.OnStart()
    local game = Game()
    if not game or not match then
        return
    end
    -- The cue ball stands on the head spot at the start.
    local cue = game.PhysicsManager.ballsListener[1].PhysicsPosition
    match.headSpot = { x = cue.x, z = cue.z }
    if MatchReplay then
        StartReplay()
        return
    end
    PhyLogHelper.CreateNewLog()
    local module = Rules()
    local start = module.OnStart(game)
    if start then
        MatchReport.lines[#MatchReport.lines + 1] = start
    end
    if not module.hasOpponent then
        game:SetTurn(0)
    end
    match.waiting = game.GameLogic.TurnId
end

-- The star challenge's layout and ball count come from its module.
function GameLogicManager.GetStartBallPos()
    local module = Rules()
    return module.GetStartBallPos and module.GetStartBallPos() or nil
end

function GameLogicManager.ResetBallNumber()
    local module = Rules()
    return module.ResetBallNumber and module.ResetBallNumber() or 11
end

function GameLogicManager.OnClose()
    match = nil
end

-- The barrier ball's template (none is loaded while there are no barrier balls).
function GameLogicManager.GetBarrierBallName()
    return "Ball_Barrier"
end

-- Per frame: player 0 aims once the auto-aim solver has its suggestions, shows the
-- guide line of that aim and shoots at the next frame; a round whose searches were not
-- started ahead starts them.
function GameLogicManager.Update()
    local game = Game()
    if not match or not game or match.waiting == nil or game.PhysicsManager.inMove then
        return
    end
    if match.waiting == 0 then
        local ai = game.AutoAimAI
        if match.aiming then
            local shot = match.aiming
            match.aiming = nil
            shot.firstHit = GuideLineFirstHit()
            GameShotUtils.TryCalculateShot(0, 0, { x = 0, y = 0 }, false)
            Fire(0, shot, false)
        elseif ReturnCueBall() then
            game:StartCalculateAutoAim()
        elseif ai.ReadyForShot then
            match.aiming = Player0Shot(ai)
            ShowGuideLine(match.aiming)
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

-- The cue model (one per scene): behind the cue ball along the aim, drawn back with
-- the shot power, hidden while no aim is set.
local M = {}

M.tipGap = 0.04   -- cue tip to the cue ball's centre at zero power (table units)
M.maxPull = 0.25  -- extra draw-back at full power

function M.Awake(go)
    M.gameObject = go
    M.transform = go.transform
    M.aim = nil
end

-- cueBall: the cue ball's centre; dir: the aim on the table as {x, z}; power in 0..1.
function M.SetAim(cueBall, dir, power)
    local len = math.sqrt(dir.x * dir.x + dir.z * dir.z)
    if len == 0 or len ~= len then
        M.ClearAim()
        return
    end
    power = math.min(1, math.max(0, power or 0))
    M.aim = { ball = cueBall, x = dir.x / len, z = dir.z / len, power = power }
end

function M.ClearAim()
    M.aim = nil
    if M.gameObject then
        M.gameObject:SetActive(false)
    end
end

function M.Update()
    local a, t = M.aim, M.transform
    if not a or not t then
        return
    end
    M.gameObject:SetActive(true)
    local back = M.tipGap + M.maxPull * a.power
    t.position = { x = a.ball.x - a.x * back, y = a.ball.y, z = a.ball.z - a.z * back }
    -- Yaw 0 looks along +z; the cue points along the aim.
    t.eulerAngles = { x = 0, y = math.deg(math.atan(a.x, a.z)) % 360, z = 0 }
end

function M.OnDestroy()
    M.gameObject, M.transform, M.aim = nil, nil, nil
end

return M

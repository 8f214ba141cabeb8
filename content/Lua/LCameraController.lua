-- The table camera (one per scene). The match scripts frame it before each shot
-- (Frame), drags and flicks push it (MoveByImples) and it glides to rest, damped by
-- CameraStaticParams.shotCamLerpSpeed per second.
local M = {}

local REST_SPEED = 1e-4

local function zero() return { x = 0, y = 0, z = 0 } end

function M.Awake(go)
    M.transform = go.transform
    M.velocity = zero()
end

function M.Update()
    local t, v = M.transform, M.velocity
    if not t or not v or (v.x == 0 and v.y == 0 and v.z == 0) then
        return
    end
    local dt = Engine.Time.deltaTime
    local p = t.position
    t.position = { x = p.x + v.x * dt, y = p.y + v.y * dt, z = p.z + v.z * dt }
    local keep = math.max(0, 1 - CameraStaticParams.shotCamLerpSpeed * dt)
    v.x, v.y, v.z = v.x * keep, v.y * keep, v.z * keep
    if math.abs(v.x) + math.abs(v.y) + math.abs(v.z) < REST_SPEED then
        M.velocity = zero()
    end
end

-- Adds a velocity (units per second) to the camera's glide.
function M.MoveByImples(v)
    local cur = M.velocity or zero()
    M.velocity = { x = cur.x + v.x, y = cur.y + v.y, z = cur.z + v.z }
end

-- Puts the camera where the client's framing says; a glide in progress ends.
function M.SetPositionFromClient(v3)
    if M.transform then
        M.transform.position = v3
    end
    M.velocity = zero()
end

function M.RotateAround(point, axis, angle)
    if M.transform then
        M.transform:RotateAround(point, axis, angle)
    end
end

-- Frames the given world points with the camera's trapezoid: the camera moves to the
-- framing's position and looks down at theta along the chosen yaw. Returns the yaw in
-- degrees and the distance from the framed centre.
function M.Frame(trapezoid, points)
    trapezoid:SetBestCamAngle(points)
    local yaw = math.deg(trapezoid.markedAngleRadian) % 360
    M.SetPositionFromClient(trapezoid.markedCamPos)
    if M.transform then
        M.transform.eulerAngles = { x = trapezoid.theta, y = yaw, z = 0 }
    end
    return yaw, trapezoid.markedDistance
end

return M

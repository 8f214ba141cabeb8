-- Aiming input of the table scene (one per scene): a horizontal drag over an enabled
-- touch region turns the aim, space (or the return key) shoots with the current aim and
-- power. OnAim(angle) and OnShoot(angle, power) are set by the match scripts.
local M = {}

local Regions = require("LGameRegionTouchTrigger")

M.degreesPerPixel = 0.25
M.angle = 0     -- aim in degrees about the vertical, 0 along +z
M.power = 0.5   -- 0..1, set by the power slider's scripts

function M.Awake(go)
    M.dragStart = nil
end

local function setAngle(a)
    M.angle = a % 360
    if M.OnAim then
        M.OnAim(M.angle)
    end
end

function M.Update()
    local Input = Engine.Input
    if Input.GetMouseButtonDown(0) and Regions.AnyEnabled() then
        M.dragStart = { x = Input.mousePosition.x, angle = M.angle }
    elseif M.dragStart then
        if Input.GetMouseButton(0) then
            setAngle(M.dragStart.angle + (Input.mousePosition.x - M.dragStart.x) * M.degreesPerPixel)
        else
            M.dragStart = nil
        end
    end
    if (Input.GetKeyDown(Input.KeyCode.Space) or Input.GetKeyDown(Input.KeyCode.Return)) and M.OnShoot then
        M.OnShoot(M.angle, M.power)
    end
end

function M.OnDestroy()
    M.dragStart = nil
end

return M

-- Touch regions of the table scene. The input controller takes aiming drags only while
-- at least one region is enabled.
local M = {}

M.enabled = {}

function M.OnEnable(go)
    M.enabled[go] = true
end

function M.OnDisable(go)
    M.enabled[go] = nil
end

function M.AnyEnabled()
    return next(M.enabled) ~= nil
end

return M

-- Results of native requests that arrive before or outside a screen.
ServerDataUtils = ServerDataUtils or {}

-- The tracking-authorisation request has finished with this result text.
function ServerDataUtils.OnRequestATTPermissionFinished(result)
    ServerDataUtils.attResult = result
end

return ServerDataUtils

-- Native code reports script errors and low memory here.
LuaExceptionUtils = LuaExceptionUtils or {}

function LuaExceptionUtils.OnCatchException(message)
    print("[LuaException] " .. tostring(message))
end

function LuaExceptionUtils.OnLowMemory()
    collectgarbage("collect")
end

return LuaExceptionUtils

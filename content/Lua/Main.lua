-- Entry points the native host calls on the global table.

-- The app went to the background (false) or came back (true).
function OnApplicationFocus(hasFocus)
end

-- Per-frame script update, called while the looper's update is enabled.
function Update(deltaTime, unscaledDeltaTime)
end

-- The process ends.
function OnApplicationQuit(quitting)
end

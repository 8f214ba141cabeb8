-- Entry points the native host calls on the global table.

-- The app went to the background (false) or came back (true).
function OnApplicationFocus(hasFocus)
end

-- Per-frame script update, called while the looper's update is enabled.
function Update(deltaTime, unscaledDeltaTime)
    if GameLogicManager and GameLogicManager.Update then
        GameLogicManager.Update(deltaTime)
    end
end

-- The process ends.
function OnApplicationQuit(quitting)
end

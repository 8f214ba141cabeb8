#pragma once

// Script binding of the game's joined services:
//   VoruHotfixManager   Instance; on it StartHotfix, IsSilence, NeedHotfix, HotfixComplete,
//                       StartDownloadHotfix, GetHotfixProgress, Clear, LinkToStore; statics
//                       CommonCallback and SilenceCallback (set with a function of the state);
//   Velmo.Resources.HotfixState, Velmo.Resources.HotfixErrorCode  their values;
//   PromptManager       ShowMessageBox, ShowCountDownMessageBox, IsMessageBoxShown;
//   SceneLoadManager    OnLevelWasStarted, OnLevelWasLoaded (set), LoadSceneAsync, Update,
//                       GetCurrentSceneName, GetLoadingProgress, BroadcastLuaToShowLogin,
//                       nextSceneName, nextTourID, lockForAsyncLoad (read);
//   MemorryControl      clean, Collect;
//   Common              CallLuaFunction(fn, args table), the searches, ShowError,
//                       ShowDownError, IsMessageBoxShown, DownloadLocalData, ResetAudioSpeakerMode;
//   Velmo.Core.Tools.UtilsVoruPart  the file, message-file, digest, clock, colour ({r, g, b, a}),
//                       clipboard, country and texture-quality operations (the asynchronous
//                       writes run on the shared task host).
// RegisterStartUpBindings adds Bind to the script host.

namespace Lua {
class LuaState;
}

struct GameServicesBinding {
    static void Bind(Lua::LuaState& state);
};

#pragma once

// Script support that joins several subsystems: scene-object searches, the error
// message boxes of the start-up phase, reading a local data file, the audio output.

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

class Common {
public:
    static Engine::GameObject* getGameObjectInParentByPath(const std::string& path, Engine::GameObject* parent);
    static Engine::GameObject* getGameObjectInParentByName(const std::string& name, Engine::GameObject* parent);
    // Message box: title "hint", content error + "\n" + "error", button "ok" (built-in
    // texts), closing on the button, which quits the app.
    static void ShowError(const std::string& error);
    static void ShowDownError(const std::string& error, std::function<void()> callback);
    static bool IsMessageBoxShown();
    // The whole file as UTF-8 text to callback (when given). A missing or unreadable
    // file throws Engine::FileError after the file is closed.
    static void DownloadLocalData(const std::string& path, const std::function<void(const std::string&)>& callback);
    static void ResetAudioSpeakerMode();
};

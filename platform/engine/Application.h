#pragma once

// The app as the platform sees it: frame-rate target, quit, and the events the
// platform sends (pause and resume, focus, low memory). Notify* may be called from
// any thread; the events are delivered on the main thread at the start of the next
// frame, in the order they were sent.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace Engine {

class Application {
public:
    // Recorded for the app's real-time loop, which paces frames by it; -1 = unpaced.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // The phone's persistent data folder: <data folder>/files (created when missing;
    // the preference store lives beside it, in the data folder itself), and the
    // built-in content folder (see AppPaths).
    static std::filesystem::path persistentDataPath();
    static std::filesystem::path contentPath();

    // Ends the app after the current frame: components get OnApplicationQuit, then
    // quitting is raised, then the real-time loop stops.
    static void Quit();
    static bool isQuitRequested();
    static bool isQuitting();
    static bool isFocused();
    static bool isPaused();

    // Opens a URL with the system's handler (browser, store, mail). Headless the
    // addresses are kept, in order, for OpenedURLs.
    static void OpenURL(const std::string& url);
    static std::vector<std::string> OpenedURLs();

    static void NotifyPause(bool paused);
    static void NotifyFocus(bool hasFocus);
    static void NotifyLowMemory();

    static Event<>& lowMemory();
    static Event<>& quitting();
    static Event<bool>& focusChanged();
};

namespace detail {
enum class AppEventKind { Pause, Focus, LowMemory };
struct AppEvent {
    AppEventKind kind;
    bool flag;
};
std::vector<AppEvent> TakeAppEvents();
void SetAppState(AppEvent e);
void MarkQuitting();
void ResetApplication();
} // namespace detail

} // namespace Engine

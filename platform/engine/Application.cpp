/*
 * Holds the process-wide application state and the queue of platform events. The Notify functions
 * only append to the queue under the mutex; TakeAppEvents hands the whole batch to the caller, and
 * SetAppState then records what a pause or focus event says. Quitting has two separate flags: Quit
 * sets the request, and MarkQuitting sets the one that isQuitting reports.
 */
#include "platform/engine/Application.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"

namespace Engine {

namespace {
struct AppState {
    std::mutex mutex;
    std::vector<detail::AppEvent> events;
    std::atomic<int> targetFrameRate{-1};
    std::atomic<bool> quitRequested{false};
    std::atomic<bool> quitting{false};
    bool focused = true;
    bool paused = false;
    std::vector<std::string> openedUrls;
};

AppState& State() {
    // Never deleted, so late calls during static destruction still find a live object. The event
    // accessors below do the same.
    static auto* s = new AppState();
    return *s;
}

void Post(detail::AppEvent e) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.events.push_back(e);
}
} // namespace

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}

std::filesystem::path Application::persistentDataPath() {
    // Like the phone's persistent data path, the folder exists once asked for. It is
    // the data folder's files/: the preference store sits at the data folder's root,
    // outside it, so clearing "every file directly inside" it keeps the preferences.
    std::filesystem::path p = AppPaths::DataPath() / "files";
    std::error_code ec;
    // Runs on each call, so a folder deleted in the meantime comes back; one that already exists
    // is no error. With the error_code form a failure is logged instead of thrown, and the path is
    // returned all the same.
    std::filesystem::create_directories(p, ec);
    if (ec)
        Debug::LogError("Cannot create the data folder " + p.string() + ": " + ec.message());
    return p;
}
std::filesystem::path Application::contentPath() {
    return AppPaths::ContentPath();
}

void Application::Quit() {
    State().quitRequested = true;
}
bool Application::isQuitRequested() {
    return State().quitRequested;
}
bool Application::isQuitting() {
    return State().quitting;
}
bool Application::isFocused() {
    return State().focused;
}
bool Application::isPaused() {
    return State().paused;
}

void Application::NotifyPause(bool paused) {
    Post({detail::AppEventKind::Pause, paused});
}
void Application::NotifyFocus(bool hasFocus) {
    Post({detail::AppEventKind::Focus, hasFocus});
}
void Application::NotifyLowMemory() {
    Post({detail::AppEventKind::LowMemory, false});
}

Event<>& Application::lowMemory() {
    static auto* e = new Event<>();
    return *e;
}
Event<>& Application::quitting() {
    static auto* e = new Event<>();
    return *e;
}
Event<bool>& Application::focusChanged() {
    static auto* e = new Event<bool>();
    return *e;
}

void Application::OpenURL(const std::string& url) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    // Headless the list is for inspection: only the latest addresses are kept.
    if (s.openedUrls.size() >= 1000)
        s.openedUrls.erase(s.openedUrls.begin(), s.openedUrls.begin() + 500);
    // At 1000 entries the oldest 500 have just been erased, so this push leaves 501.
    s.openedUrls.push_back(url);
}

std::vector<std::string> Application::OpenedURLs() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.openedUrls;
}

namespace detail {
std::vector<AppEvent> TakeAppEvents() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<AppEvent> out;
    // Swapping empties the queue in one step under the lock. Events posted while the caller works
    // through the batch go into the next one, in order.
    out.swap(s.events);
    return out;
}

// Low memory has no lasting state, so that kind changes nothing here.
void SetAppState(AppEvent e) {
    AppState& s = State();
    if (e.kind == AppEventKind::Pause)
        s.paused = e.flag;
    else if (e.kind == AppEventKind::Focus)
        s.focused = e.flag;
}

void MarkQuitting() {
    State().quitting = true;
}

void ResetApplication() {
    AppState& s = State();
    {
        // The lock covers just the two lists and is released before the events are cleared.
        std::lock_guard lock(s.mutex);
        s.events.clear();
        s.openedUrls.clear();
    }
    s.targetFrameRate = -1;
    s.quitRequested = false;
    s.quitting = false;
    s.focused = true;
    s.paused = false;
    // Drops the subscribers as well, so handlers registered before the reset are not called by
    // later events.
    Application::lowMemory().Clear();
    Application::quitting().Clear();
    Application::focusChanged().Clear();
}
} // namespace detail

} // namespace Engine

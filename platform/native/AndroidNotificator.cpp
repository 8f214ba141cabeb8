/*
 * Keeps an in-memory table of notifications by id behind one mutex, and logs each show or clear
 * call before touching the table. Nothing is timed or displayed here: the delay and the daily
 * repeat are only stored.
 */
#include "platform/native/AndroidNotificator.h"

#include <mutex>

#include "platform/native/CallLog.h"

namespace Native {

namespace {
struct State {
    std::mutex mutex;
    std::map<int, ScheduledNotification> scheduled;
};
State& Shared() {
    // Allocated on first use and never deleted, so calls made during static destruction still find
    // a live mutex and map.
    static auto* s = new State();
    return *s;
}
} // namespace

void AndroidNotificator::ShowNotification(int id, const std::string& applicationName, const std::string& title,
                                          const std::string& content, int delaySeconds, bool repeatDaily) {
    CallLog::Record(CLASS_NAME, "ShowNotification",
                    {std::to_string(id), applicationName, title, content, std::to_string(delaySeconds),
                     repeatDaily ? "true" : "false"});
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.scheduled[id] = {id, applicationName, title, content, delaySeconds, repeatDaily};
}

void AndroidNotificator::ClearNotification(int id) {
    CallLog::Record(CLASS_NAME, "ClearNotification", {std::to_string(id)});
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // Erasing an id that is not scheduled does nothing, though the call is still logged.
    s.scheduled.erase(id);
}

std::map<int, ScheduledNotification> AndroidNotificator::Scheduled() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // The copy is made while the lock is held, so callers can iterate it freely.
    return s.scheduled;
}

void AndroidNotificator::Reset() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.scheduled.clear();
}

} // namespace Native

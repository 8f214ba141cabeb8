/*
 * Keeps the registered channels, the schedule and a bounded history in one process-wide state that
 * each function reaches through Shared(). A send needs its channel registered first and then goes
 * to both the schedule and the history; cancelling empties the schedule only. Nothing here locks,
 * so calls from several threads need outside ordering.
 */
#include "platform/engine/LocalNotifications.h"

#include <algorithm>

#include "platform/engine/Debug.h"

namespace Engine {

namespace {
struct State {
    std::vector<NotificationChannel> channels;
    std::vector<SentNotification> scheduled;
    std::vector<SentNotification> sent;
    int nextId = 1;
    int cancelAll = 0;
};
State& Shared() {
    // Allocated once and never deleted, so it stays usable while other statics are destroyed at
    // exit.
    static auto* s = new State();
    return *s;
}
} // namespace

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    State& s = Shared();
    // Matched by id alone: registering an id again replaces its settings in place.
    auto it = std::find_if(s.channels.begin(), s.channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != s.channels.end())
        *it = channel;
    else
        s.channels.push_back(channel);
}

int LocalNotifications::SendNotification(const LocalNotification& notification, const std::string& channelId) {
    State& s = Shared();
    if (std::none_of(s.channels.begin(), s.channels.end(), [&](const auto& c) { return c.id == channelId; })) {
        Debug::LogWarning("Notification channel " + channelId + " is not registered");
        return -1;
    }
    SentNotification sent{s.nextId++, channelId, notification};
    s.scheduled.push_back(sent);
    // The history is for inspection: only the latest notifications are kept.
    if (s.sent.size() >= 10000)
        s.sent.erase(s.sent.begin(), s.sent.begin() + 5000);
    // Trimming comes before this append, so a history of 10000 drops to 5000 and then holds 5001.
    s.sent.push_back(sent);
    return sent.id;
}

void LocalNotifications::CancelAllNotifications() {
    State& s = Shared();
    s.scheduled.clear();
    ++s.cancelAll;
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
    return Shared().channels;
}
std::vector<SentNotification> LocalNotifications::Scheduled() {
    return Shared().scheduled;
}
std::vector<SentNotification> LocalNotifications::SentSoFar() {
    return Shared().sent;
}
int LocalNotifications::CancelAllCount() {
    return Shared().cancelAll;
}
void LocalNotifications::Reset() {
    // Numbering restarts at 1, so later notifications can repeat ids handed out before.
    Shared() = State{};
}

} // namespace Engine

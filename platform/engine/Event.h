#pragma once

// A multicast event: handlers run in the order they subscribed. A handler may
// subscribe or unsubscribe handlers (itself included) while the event runs:
// a handler removed during a call is not called if it has not been reached yet,
// and a handler added during a call first runs on the next call.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace Engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    // Identifies one subscription; 0 is never handed out.
    using Token = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Token Subscribe(Handler handler) {
        Token token = ++lastToken_;
        entries_.push_back(Entry{token, std::move(handler), true});
        return token;
    }

    // True when the subscription existed.
    bool Unsubscribe(Token token) {
        for (auto& e : entries_) {
            if (e.token == token && e.alive) {
                e.alive = false;
                Compact();
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& e : entries_)
            e.alive = false;
        Compact();
    }

    size_t Count() const {
        size_t n = 0;
        for (const auto& e : entries_)
            n += e.alive ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    // Calls every live handler in subscription order. An exception from a handler
    // ends the call and propagates; the event stays usable.
    void Invoke(Args... args) {
        struct Depth {
            Event& e;
            explicit Depth(Event& ev) : e(ev) { ++e.depth_; }
            ~Depth() {
                --e.depth_;
                e.Compact();
            }
        } depth(*this);
        // Entries live in a deque: appending during the call keeps references valid.
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            Entry& e = entries_[i];
            if (e.alive && e.handler)
                e.handler(args...);
        }
    }

    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool alive;
    };

    void Compact() {
        if (depth_ > 0)
            return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    }

    std::deque<Entry> entries_;
    Token lastToken_ = 0;
    int depth_ = 0;
};

} // namespace Engine

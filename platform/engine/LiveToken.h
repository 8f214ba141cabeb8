#pragma once

// A liveness token for objects that others may observe after their owner destroyed
// them (scripts keep what they were handed). The object holds the token as a member;
// an observer takes Watch() and tests it with expired(): it expires when the object
// dies, and never matches a later object at the same address. Copies and moves of the
// object get a token of their own (the copy is another object). The token is made on
// first Watch, so objects nobody watches pay one null pointer. Main thread only.

#include <memory>

namespace Engine {

class LiveToken {
public:
    LiveToken() = default;
    LiveToken(const LiveToken&) noexcept {}
    LiveToken& operator=(const LiveToken&) noexcept { return *this; }
    ~LiveToken() = default;
    // Tokens take no part in comparing the objects that hold them.
    bool operator==(const LiveToken&) const { return true; }

    std::weak_ptr<const void> Watch() const {
        if (!alive_)
            alive_ = std::make_shared<const char>('\0');
        return alive_;
    }

private:
    mutable std::shared_ptr<const char> alive_;
};

} // namespace Engine

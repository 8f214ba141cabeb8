/*
 * Holds one text for the whole process behind a mutex, so threads can read and replace it; readers
 * receive a copy.
 */
#include "platform/engine/Clipboard.h"

#include <mutex>

namespace Engine {

namespace {
struct State {
    std::mutex mutex;
    std::string text;
};
State& Shared() {
    // Never deleted, so it stays usable during static destruction.
    static auto* s = new State();
    return *s;
}
} // namespace

std::string Clipboard::GetText() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.text;
}

void Clipboard::SetText(const std::string& text) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.text = text;
}

} // namespace Engine

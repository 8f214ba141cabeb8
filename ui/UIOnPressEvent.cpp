#include "ui/UIOnPressEvent.h"

#include <string>

#include "platform/engine/Debug.h"

void UIOnPressEvent::Fire(const std::function<void(Engine::GameObject*)>& callback) {
    std::function<void(Engine::GameObject*)> f = callback;
    if (!f)
        return;
    try {
        f(gameObject());
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[UIOnPressEvent] callback failed: ") + e.what());
    }
}

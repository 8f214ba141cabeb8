/*
 * Hands a press callback and this component's object to UIEventSupport.
 */
#include "ui/UIOnPressEvent.h"

#include "ui/UIEventSupport.h"

void UIOnPressEvent::Fire(const std::function<void(Engine::GameObject*)>& callback) {
    UIEventSupport::Fire("UIOnPressEvent", callback, gameObject());
}

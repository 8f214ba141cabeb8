#pragma once

// An on-screen text logger: the latest one made is `instance`; it hides its own
// object when made.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ui/Text.h"

class Logger : public Engine::Component {
public:
    inline static Engine::Ref<Logger> instance;
    Engine::Ref<Engine::Text> textDisplay;

    static void SetText(const std::string& text);

protected:
    void Awake() override;
};

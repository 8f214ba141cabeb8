#pragma once

#include <string>

#include "platform/engine/Component.h"

// Fills the text field on its object with the script text of `key` when it starts.
class Localization : public Engine::Component {
public:
    std::string key;

protected:
    void Start() override;
};

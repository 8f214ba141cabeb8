#pragma once

// The push and analytics SDK's manager; nothing of it is used yet beyond its
// registration at start-up.

#include "core/IManager.h"

namespace Voru::Game {

class FirebaseManager : public Velmo::Core::IManager {
public:
    void Init() override {}
    void Update(std::uint32_t) override {}
    void OnPause() override {}
    void OnResume() override {}
    void OnDestroy() override {}
};

} // namespace Voru::Game

#pragma once

// The static access point to the game-wide managers the registry owns. The fields
// observe; the registry owns. LuaStateManager stays null until the launcher has
// installed the content.

namespace Velmo::Fsm {
class FsmManager;
}
namespace Velmo::Logger {
class BigQueryLoggerManager;
}
namespace Voru::Game {
class FirebaseManager;
class LuaStateManager;
} // namespace Voru::Game

class GlobalManagerUtils {
public:
    inline static Velmo::Fsm::FsmManager* FsmManager = nullptr;
    inline static Velmo::Logger::BigQueryLoggerManager* BqManager = nullptr;
    inline static Voru::Game::FirebaseManager* FirebaseManager = nullptr;
    inline static Voru::Game::LuaStateManager* LuaStateManager = nullptr;

    // The registry's Init, then a new GameLooper as its looper (once per registry).
    static void Init();
    static void AddFsmManager();
    static void AddBigQueryLoggerManager();
    static void AddFirebaseManager();
    static void AddLuaStateManager();
    // Destroys the registry (when it exists) and forgets the four managers.
    static void RemoveAllManagers();
};

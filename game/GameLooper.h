#pragma once

// The game's logic looper: a 0.02 s step that runs the UI manager's update, then the
// HTTP manager's.

#include "core/GameLogicLooper.h"

class GameLooper : public Velmo::Core::GameLogicLooper {
public:
    static constexpr float DELTA_TIME = 0.02f;
    // Content-server types (Velmo::Resources::HotfixCDNServerType).
    static constexpr int CDN_TEST = 0;
    static constexpr int CDN_PRODUCT = 1;

    // Sets the engine's fixed physics step to the logic step.
    GameLooper();
    ~GameLooper() override;

    float DeltaTime() const override { return DELTA_TIME; }
    void LogicUpdate() override;

    // The live looper; null once it is gone.
    inline static Velmo::Core::GameLogicLooper* Instance = nullptr;
    inline static bool isTest = false;
    inline static bool isAddLog = false;
    inline static bool isHotUpdateTest = false;
    // Game-server environment of the developer selector: 0 production, 1 sandbox, 2 test, 3 development.
    inline static int serverType = 0;

    static bool IsInDevelop() { return false; }
    // Always the production content server, whatever the selector chose.
    static int GetCurrentServerType() { return CDN_PRODUCT; }
};

#pragma once

// The install state: installs the packaged content (retrying a failed install after
// 1, 2, 4, 8 and 16 s of game time, then stopping with an error prompt), fetches the
// launcher configuration, runs its consent branch, starts the asset loader, reloads
// the settings and registers the script host.

#include <memory>
#include <string>

#include "core/Fsm/StateBase.h"
#include "net/LauncherConfig.h"
#include "platform/engine/Event.h"
#include "update/HotfixErrorCode.h"
#include "update/InstallState.h"

class GameLauncher;

class GameStateCopyABFromInternal : public Velmo::Fsm::StateBase<GameLauncher> {
public:
    // Retries of a failed install before start-up stops.
    static constexpr int MAX_INSTALL_RETRIES = 5;

    void Enter(const Velmo::Fsm::StateParams& parameters) override;
    void Update() override;
    void End() override;

    void OnInstallState(Velmo::Resources::InstallState state);
    void OnCheckInstallError(Velmo::Resources::HotfixErrorCode code, const std::string& message);
    void OnInstallOver();
    void OnLauncherConfig(const LauncherConfig* config, const std::string* error);
    void OnCheckInstallCompleted();
    void OnAssetManagerInitialized();

    bool _needHotFixUpdate = false;
    int _graphicsQuality = 0;
    // Failed installs since the state was entered.
    int installFailures = 0;

private:
    void CheckInstall(int quality);
    // Callbacks of an earlier entry (or of a machine torn down) find it expired.
    std::weak_ptr<const char> Watch() const { return alive_; }

    std::shared_ptr<const char> alive_;
    Engine::Event<>::Token errorToken_ = 0;
};

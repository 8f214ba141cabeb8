/*
 * Takes the launcher from its first step to the running scripts: content install, launcher
 * configuration, consent, asset containers, settings, then the Lua state manager. In the copy
 * state this is a chain of callbacks, each service's answer starting the next step. The callbacks
 * hold a weak reference to a token that lives from Enter to End, so an answer that arrives after
 * the state was left does nothing. The script state then forwards its steps to a module, if one
 * was loaded.
 */
#include <stdexcept>
#include <string>

#include "core/GameManager.h"
#include "core/Setting/VelmoSetting.h"
#include "game/Common.h"
#include "game/GameLauncher.h"
#include "game/GameLooper.h"
#include "game/GameStateCopyABFromInternal.h"
#include "game/GameStateLauncher.h"
#include "game/GameStateLuaState.h"
#include "game/GameStateSelectServer.h"
#include "game/GlobalManagerUtils.h"
#include "game/UtilsVoruPart.h"
#include "net/HttpManager.h"
#include "net/HttpRequestHelper.h"
#include "platform/engine/Backoff.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "resources/DeviceLevel/DeviceLevel.h"
#include "resources/PathConst.h"
#include "resources/ResourceLoaderManager.h"
#include "services/LogHelper.h"
#include "services/PageJumpBlog.h"
#include "services/PrivacyTermHelper.h"
#include "services/UMPUtils.h"
#include "update/DownloadManager.h"
#include "update/HotFixManager.h"
#include "update/PackHotfixManager.h"
#include "update/SettingFileLoader.h"
#include "update/UICheckHotfix.h"

using Velmo::Resources::HotfixErrorCode;
using Velmo::Resources::HotFixManager;
using Velmo::Resources::InstallState;

void GameStateLauncher::Enter(const Velmo::Fsm::StateParams&) {
    Target->StateMachine->ChangeState(GameLauncher::STATE_COPY);
}

void GameStateCopyABFromInternal::Enter(const Velmo::Fsm::StateParams&) {
    // A new token for each entry: callbacks left over from an earlier visit watch the old one and
    // stay dead even though the same state object is active again.
    alive_ = std::make_shared<const char>('\0');
    installFailures = 0;
    Target->stopReason.clear();
    UICheckHotfix::Instance().CheckInit();
    _graphicsQuality = static_cast<int>(Velmo::Core::Tools::UtilsVoruPart::GetTextureGraphicQuality());
    CheckInstall(_graphicsQuality);
    std::weak_ptr<const char> alive = Watch();
    errorToken_ =
        HotFixManager::Instance().OnError.Subscribe([this, alive](HotfixErrorCode code, const std::string& message) {
            if (!alive.expired())
                OnCheckInstallError(code, message);
        });
}

// Used for the first attempt and for each retry. Enter passes the quality chosen for the device; a
// retry passes QUALITY_UNSPECIFIED instead.
void GameStateCopyABFromInternal::CheckInstall(int quality) {
    std::weak_ptr<const char> alive = Watch();
    HotFixManager::Instance().CheckInstall(
        [this, alive](InstallState state) {
            if (!alive.expired())
                OnInstallState(state);
        },
        GameLooper::GetCurrentServerType(), quality);
}

void GameStateCopyABFromInternal::Update() {
    // The hot-fix manager is driven from its Install report until InstallOver or the last
    // permitted failure; the update UI gets its time step regardless.
    if (_needHotFixUpdate)
        HotFixManager::Instance().OnUpdate();
    UICheckHotfix::Instance().Update(Engine::Time::deltaTime());
}

void GameStateCopyABFromInternal::End() {
    // Zero means "not subscribed", so a second End has nothing to remove.
    if (errorToken_) {
        HotFixManager::Instance().OnError.Unsubscribe(errorToken_);
        errorToken_ = 0;
    }
    // Answers still under way cannot be called back, so dropping the token is what disarms them, a
    // scheduled retry included.
    alive_.reset();
}

void GameStateCopyABFromInternal::OnInstallState(InstallState state) {
    if (state == InstallState::InstallOver) {
        _needHotFixUpdate = false;
        OnInstallOver();
    } else if (state == InstallState::Install) {
        _needHotFixUpdate = true;
    }
}

void GameStateCopyABFromInternal::OnCheckInstallError(HotfixErrorCode, const std::string& message) {
    // Both downloaders stop before anything else, so that a retry does not start beside transfers
    // of the failed attempt.
    Velmo::Resources::DownloadManager::StopAllDownload();
    Velmo::Resources::PackHotfixManager::Instance().StopDownload();
    ++installFailures;
    // Failures are counted from Enter on, not per file or per message. Once the count passes the
    // limit no retry is scheduled: the reason is recorded, the message shown, and the state waits
    // to be left.
    if (installFailures > MAX_INSTALL_RETRIES) {
        // A lasting failure would otherwise loop for ever; the installed files stay.
        Target->stopReason = "content install failed " + std::to_string(installFailures) + " times, last: " + message;
        Engine::Debug::LogError("[GameLauncher] " + Target->stopReason);
        _needHotFixUpdate = false;
        Common::ShowError(message);
        return;
    }
    // 1, 2, 4, 8, 16 s of game time, counted in logic steps.
    const float seconds = Engine::Backoff{1.0f, 16.0f}.Delay(installFailures);
    // Adding 0.5 rounds to the nearest step instead of cutting off. With a step of 0.02 s, for
    // example, a 4 s wait is 200 steps, and a quotient of 199.99 still gives 200.
    const auto steps = static_cast<std::int64_t>(seconds / GameLooper::DELTA_TIME + 0.5f);
    Engine::Debug::LogWarning("[GameLauncher] content install failed (" + message + "), retry in " +
                              std::to_string(static_cast<int>(seconds)) + " s");
    std::weak_ptr<const char> alive = Watch();
    Velmo::Core::GameManager::Instance()->DoActionInLogicLoop(
        [this, alive] {
            if (!alive.expired())
                CheckInstall(HotFixManager::QUALITY_UNSPECIFIED);
        },
        steps);
}

void GameStateCopyABFromInternal::OnInstallOver() {
    std::weak_ptr<const char> alive = Watch();
    HttpManager::GetLauncherConfig(Velmo::Resources::PathConst::GetServerRootUrl(0),
                                   [this, alive](const LauncherConfig* config, const std::string* error) {
                                       if (!alive.expired())
                                           OnLauncherConfig(config, error);
                                   });
}

void GameStateCopyABFromInternal::OnLauncherConfig(const LauncherConfig* config, const std::string* error) {
    // Start-up does not depend on the configuration: without it the consent steps are skipped, the
    // install counts as completed and the failure is logged.
    if (!config) {
        OnCheckInstallCompleted();
        LogHelper::LogFixLogOnBigQuery("CONFIG_DOWNLOAD_ERROR", "LauncherConfig", error ? *error : std::string());
        return;
    }
    // Usercentrics wins when both consent services are enabled. Start-up is set going before its
    // dialog is launched and does not wait for the answer, unlike the UMP path below.
    if (HttpManager::CheckEnableUserCentrics(config)) {
        OnCheckInstallCompleted();
        PrivacyTermHelper::CheckNeedClearConsent(PrivacyTermHelper::ConsentTypeUsercentrics);
        PrivacyTermHelper::LaunchUsercentrics();
        return;
    }
    if (!HttpManager::CheckEnableUmp(config)) {
        OnCheckInstallCompleted();
        return;
    }
    PrivacyTermHelper::CheckNeedClearConsent(PrivacyTermHelper::ConsentTypeCMP);
    std::weak_ptr<const char> alive = Watch();
    // The result flag is ignored: start-up goes on when UMP reports back, whatever it reports.
    UMPUtils::UmpLaunch([this, alive](bool) {
        // The platform's thread: the machine is touched only on the main thread.
        Velmo::Core::GameManager::Instance()->DoActionInMainThread([this, alive] {
            // The token is tested here and not on the platform's thread, because End drops it on
            // the main thread; between this test and the calls below the state cannot be left.
            if (alive.expired())
                return;
            PrivacyTermHelper::UpdateRequirementStatus(PrivacyTermHelper::ConsentTypeCMP);
            OnCheckInstallCompleted();
        });
    });
}

// The common end of all configuration outcomes. The loader calls next when it is ready, and the
// catch block calls it when the loader throws, so both cases reach OnAssetManagerInitialized.
void GameStateCopyABFromInternal::OnCheckInstallCompleted() {
    std::weak_ptr<const char> alive = Watch();
    // Start-up goes on at the next main-thread turn: the state may be left meanwhile.
    auto next = [this, alive] {
        auto go = [this, alive] {
            if (!alive.expired())
                OnAssetManagerInitialized();
        };
        auto* gm = Velmo::Core::GameManager::Existing();
        // Without an initialised registry there is no queue to post to, so the step runs in place.
        if (gm && gm->Initialized())
            gm->DoActionInMainThread(go);
        else
            go();
    };
    try {
        ResourceLoaderManager::AssetLoader().Init(next);
    } catch (const std::exception& e) {
        // No usable installed container lists: start-up goes on with the packaged resources only.
        Engine::Debug::LogError(std::string("[ResLoader] the asset containers are not usable: ") + e.what());
        next();
    }
}

void GameStateCopyABFromInternal::OnAssetManagerInitialized() {
    // The order matters: settings must exist before they are reloaded, and the device level is
    // applied from the reloaded values. Init is skipped when the settings exist already, but the
    // reload is done either way.
    if (!Velmo::Setting::VelmoSetting::Initialized())
        Velmo::Setting::VelmoSetting::Init(GameLauncher::FileLoader());
    Velmo::Setting::VelmoSetting::ReLoadLocalSettingsAfterHotFix();
    // The tier's quality, frame rates and resolution, from the settings just reloaded.
    Velmo::DeviceLevel::DeviceLevel::ApplyLevelConfig();
    GlobalManagerUtils::AddLuaStateManager();
    PageJumpBlog::OnJump("WebLogin", "HotUpdateCompleted", true, "");
}

void GameStateLuaState::Enter(const Velmo::Fsm::StateParams&) {
    // The module of an earlier entry is dropped first; otherwise it would go on being called when
    // no loader is installed now.
    luaTable.reset();
    // Calling an empty std::function throws, hence the test here and the separate ones before
    // StateEnter and StateUpdate.
    if (RequireModule)
        luaTable = RequireModule(MODULE);
    if (luaTable && luaTable->StateEnter)
        luaTable->StateEnter();
}

void GameStateLuaState::Update() {
    UICheckHotfix::Instance().Update(Engine::Time::deltaTime());
    if (luaTable && luaTable->StateUpdate)
        luaTable->StateUpdate();
}

void GameStateSelectServer::Enter(const Velmo::Fsm::StateParams&) {
    UICheckHotfix::Instance().SelectServer();
}

void GameStateSelectServer::End() {
    HttpRequestHelper::bqDataSet = HttpManager::GetBqDataSetName();
}

#pragma once

// The scripts' front of the content-update check: starts it visibly (with the
// start-up panel) or silently, keeps the four flags the scripts poll, shows the
// prompts for a forced app update and a failed download, and reports every state to
// the callback the scripts registered. Main thread.

#include <functional>
#include <string>

#include "core/SingletonBase.h"
#include "platform/engine/Event.h"
#include "update/HotfixErrorCode.h"
#include "update/HotfixState.h"

class VoruHotfixManager : public Velmo::Core::SingletonBase<VoruHotfixManager> {
public:
    using StateCallback = std::function<void(Velmo::Resources::HotfixState)>;
    static constexpr const char* ERROR_EVENT = "ON_HOTFIX_ERROR";

    inline static StateCallback CommonCallback;
    inline static StateCallback SilenceCallback;
    // The app's store page (a setting of the build).
    inline static std::string StoreUrl;

    bool StartHotfix() const { return _startHotfix; }
    bool IsSilence() const { return _isSilence; }
    bool NeedHotfix() const { return _needHotfix; }
    bool HotfixComplete() const { return _hotfixComplete; }

    void StartDownloadHotfix(bool silence);
    float GetHotfixProgress() const;
    void Clear();
    void LinkToStore();

    void OnHotfixState(Velmo::Resources::HotfixState state);
    void OnSilenceHotfixState(Velmo::Resources::HotfixState state);
    void OnHotfixError(Velmo::Resources::HotfixErrorCode code, const std::string& message);

private:
    friend class Velmo::Core::SingletonBase<VoruHotfixManager>;
    VoruHotfixManager() = default;
    void OnState(Velmo::Resources::HotfixState state, bool silence);

    bool _startHotfix = false;
    bool _isSilence = false;
    bool _needHotfix = false;
    bool _hotfixComplete = false;
    Engine::Event<>::Token errorToken_ = 0;
};

#pragma once

// The content installer and update manager. Only its front is here so far: an
// update check finds nothing to do and reports None; the state reporter, the error
// event and the sizes are what the content-update code will drive.

#include <functional>
#include <string>

#include "platform/engine/Event.h"
#include "update/HotfixErrorCode.h"
#include "update/HotfixState.h"

namespace Velmo::Resources {

class HotFixManager {
public:
    using StateCallback = std::function<void(HotfixState)>;

    static HotFixManager& Instance();

    // Starts an update check that reports its states to callback. The temporary
    // version options are cleared, so version, maxVersion and useTempVersion have
    // no effect. No content server is asked yet: the check reports None at once.
    void CheckHotfix(StateCallback callback, const std::string& version, const std::string& maxVersion,
                     bool useTempVersion);
    // Reports a state to the running check's callback (the downloader's entry point).
    void Report(HotfixState state);
    // Raises OnError (install and update failures).
    void RaiseError(HotfixErrorCode code, const std::string& message);
    void OnUpdate() {}

    Engine::Event<HotfixErrorCode, const std::string&> OnError;
    std::function<void(const std::string&, const std::string&)> AfterOnAssetLoadError;
    bool IsHotfix = false;
    // Kilobytes downloaded and to download.
    double DownloadSize = 0.0;
    double NeedDownAllSize = 0.0;

    // Back to a fresh manager (tests).
    void Reset();

private:
    StateCallback callback_;
};

} // namespace Velmo::Resources

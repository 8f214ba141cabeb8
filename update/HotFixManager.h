#pragma once

// The content installer and update manager. The installer copies the content
// packaged with the app into the writable content folder (PathConst::DestPath) when
// its file list is missing there or the stored build identifier differs: the files of
// the packaged platform folder (containers, manifest) flat, the rest by their paths,
// and last the platform folder's "FileList.csv" with every row at PersistentBase. The
// copy runs on the engine's worker and ends on the main thread. The update check is only a
// front so far: it finds nothing to do and reports None.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "update/HotfixErrorCode.h"
#include "update/HotfixState.h"
#include "update/InstallState.h"

namespace Velmo::Resources {

class HotFixManager {
public:
    using StateCallback = std::function<void(HotfixState)>;
    using InstallCallback = std::function<void(InstallState)>;
    static constexpr const char* BUILD_GUID_KEY = "build_guid";
    static constexpr int QUALITY_UNSPECIFIED = 0;

    static HotFixManager& Instance();

    // Starts an update check that reports its states to callback. The temporary
    // version options are cleared, so version, maxVersion and useTempVersion have
    // no effect. No content server is asked yet: the check reports None at once.
    void CheckHotfix(StateCallback callback, const std::string& version, const std::string& maxVersion,
                     bool useTempVersion);
    // Installs the packaged content when needed (see above): Install, then InstallOver
    // once copied, with the preferences "hot_version_gq" = "", "hot_version" = the app
    // version and "build_guid" = BuildGuid(); a failed copy raises OnError
    // (SaveFileFail, the reason) and reports Error, leaving the preferences as they
    // were. Nothing to copy: InstallOver at once. Takes the content-server roots from
    // the resource-loader settings (or ServerRootsOverride). serverType and quality
    // choose nothing yet: there is one content variant.
    void CheckInstall(InstallCallback callback, int serverType, int quality);
    bool InstallRunning() const { return installRunning_; }
    // Files the last finished copy installed; -1 before any.
    int lastInstallCopied = -1;
    // The app version, "-", and the MD5 of the packaged files (names and bytes), so an
    // edited shipped file makes a new build.
    static std::string BuildGuid();
    // Where the packaged content is read from (the built-in content folder).
    static std::string PackagedRoot();
    // Replaces the configured content-server roots (the app's --content-server).
    inline static std::optional<std::vector<std::string>> ServerRootsOverride;
    // Copy failures injected by tests: the copy of this packaged file fails.
    inline static std::string FailCopyOf;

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
    bool installRunning_ = false;
    // Bumped by Reset, so a copy that ends after it reports to nobody.
    int installGeneration_ = 0;
};

} // namespace Velmo::Resources

#pragma once

// The content-pack manager as the resource loaders see it. The content update (above
// this folder) owns the real one and installs it with Use; until then the built-in
// one answers "no packs": every check reports Error, nothing exists, no pack lists,
// nothing downloading. Tests install recording fakes. Main thread; every callback
// arrives on the main thread (possibly before the call returns).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "resources/PackHotfixState.h"

namespace Velmo::Resources {

class IPackHotfixManager {
public:
    using StateCallback = std::function<void(PackHotfixState)>;

    // Pack being downloaded (whole or one asset's files); this value when none is.
    static constexpr int NotDownloading = -1;

    virtual ~IPackHotfixManager() = default;

    // Whether one asset of a pack (fineName: its asset name) needs files; reports
    // None, IsChecking, NeedDownload or Error. forceReload fetches the pack's lists again.
    virtual void CheckPackFine(int packID, const std::string& fineName, StateCallback onState, bool forceReload) = 0;
    // The asset's container and all its dependencies are on the device and current.
    virtual bool CheckPackFineExist(int packID, const std::string& fineName) = 0;
    // Fetches what the asset needs; reports DownloadOver when done (nothing when stopped).
    virtual void StartDownloadFine(int packID, const std::string& fineName, StateCallback onState, bool isSlow) = 0;
    // Every container name of the pack's file list, in list order; empty when it has none.
    virtual std::vector<std::string> GetPackFileListNames(int packId) = 0;
    // The pack being downloaded, NotDownloading when idle.
    virtual int DownloadingPack() const = 0;

    // Pack ids start at 0, so only a negative value means idle.
    bool IsDownloading() const { return DownloadingPack() >= 0; }

    // The manager in use: the installed one, else the built-in "no packs" one.
    static IPackHotfixManager& Current();
    // Installs a manager (null: back to the built-in one). Main thread.
    static void Use(std::shared_ptr<IPackHotfixManager> manager);
};

} // namespace Velmo::Resources

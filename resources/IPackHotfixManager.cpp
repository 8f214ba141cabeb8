/*
 * Keeps one process-wide manager behind Current and Use, with a fallback object that serves while
 * none is installed.
 */
#include "resources/IPackHotfixManager.h"

namespace Velmo::Resources {

namespace {

// Requests are answered at once with Error, so a caller waiting for a state is not left hanging;
// an empty callback is skipped, since invoking it would throw.
class NoPacks final : public IPackHotfixManager {
public:
    void CheckPackFine(int, const std::string&, StateCallback onState, bool) override {
        if (onState)
            onState(PackHotfixState::Error);
    }
    bool CheckPackFineExist(int, const std::string&) override { return false; }
    void StartDownloadFine(int, const std::string&, StateCallback onState, bool) override {
        if (onState)
            onState(PackHotfixState::Error);
    }
    std::vector<std::string> GetPackFileListNames(int) override { return {}; }
    int DownloadingPack() const override { return NotDownloading; }
};

std::shared_ptr<IPackHotfixManager>& Installed() {
    static std::shared_ptr<IPackHotfixManager> installed;
    return installed;
}

} // namespace

IPackHotfixManager& IPackHotfixManager::Current() {
    static NoPacks none;
    auto& installed = Installed();
    return installed ? *installed : none;
}

// Drops the shared ownership of the previous manager, so a reference from an earlier Current() may
// no longer be valid.
void IPackHotfixManager::Use(std::shared_ptr<IPackHotfixManager> manager) {
    Installed() = std::move(manager);
}

} // namespace Velmo::Resources

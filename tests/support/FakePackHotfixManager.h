#pragma once

// A recording pack manager for tests: every check and download is kept with its
// callback so the test answers it when it likes (or at once, through autoAnswer).

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "resources/IPackHotfixManager.h"

namespace Velmo::Resources::Testing {

class FakePackHotfixManager : public IPackHotfixManager {
public:
    struct Call {
        int pack = 0;
        std::string fineName;
        StateCallback onState;
        bool flag = false; // forceReload for checks, isSlow for downloads
    };

    std::vector<Call> checks;
    std::vector<Call> downloads;
    std::set<std::pair<int, std::string>> present; // what CheckPackFineExist finds
    std::map<int, std::vector<std::string>> packLists;
    std::vector<int> listRequests;
    int downloading = NotDownloading;
    // Set: checks are answered before CheckPackFine returns (nullopt: kept pending).
    std::function<std::optional<PackHotfixState>(int pack, const std::string& fineName)> autoAnswer;

    void CheckPackFine(int packID, const std::string& fineName, StateCallback onState, bool forceReload) override {
        checks.push_back({packID, fineName, onState, forceReload});
        if (autoAnswer)
            if (auto state = autoAnswer(packID, fineName))
                onState(*state);
    }
    bool CheckPackFineExist(int packID, const std::string& fineName) override {
        return present.count({packID, fineName}) != 0;
    }
    void StartDownloadFine(int packID, const std::string& fineName, StateCallback onState, bool isSlow) override {
        downloads.push_back({packID, fineName, std::move(onState), isSlow});
        downloading = packID;
    }
    std::vector<std::string> GetPackFileListNames(int packId) override {
        listRequests.push_back(packId);
        auto it = packLists.find(packId);
        return it == packLists.end() ? std::vector<std::string>{} : it->second;
    }
    int DownloadingPack() const override { return downloading; }

    // Answers the check at index i (copying the callback: answering may add checks).
    void AnswerCheck(std::size_t i, PackHotfixState state) {
        auto cb = checks.at(i).onState;
        cb(state);
    }
    // Ends the download at index i as the manager does: idle first, then the report.
    void FinishDownload(std::size_t i, PackHotfixState state = PackHotfixState::DownloadOver) {
        downloading = NotDownloading;
        auto cb = downloads.at(i).onState;
        cb(state);
    }
};

} // namespace Velmo::Resources::Testing

// libFuzzer harness: the content-pack manager over downloaded pack lists. The input is
// taken as a combined pack list and as one pack's list (both come from the content
// server); every query over what it read must hold up, and no file outside the
// writable content folder may be touched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"
#include "update/PackHotfixManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        const auto root = std::filesystem::temp_directory_path() / ("voru-fuzz-packs-" + std::to_string(::getpid()));
        Engine::AppPaths::SetDataPath(root / "data");
        Engine::AppPaths::SetContentPath(root / "content");
        return true;
    }();
    (void)ready;
    using Velmo::Resources::PackHotfixManager;
    PackHotfixManager& packs = PackHotfixManager::Instance();
    const std::string text(reinterpret_cast<const char*>(data), size);

    packs.PullCombinedPackFileLists("all.csv", nullptr, text);
    std::vector<int> ids{-1, 0, 1, 2, 3};
    for (int id : ids)
        (void)packs.GetPackFileListNames(id);
    if (packs.GetPackDownloadSize(ids).size() != ids.size())
        std::abort();

    packs.PullPackFileLists({1}, nullptr, {text});
    int calls = 0;
    packs.CheckPack(
        1, [&](auto) { ++calls; }, false);
    if (!text.empty() && calls != 1)
        std::abort(); // a list given as text answers at once
    (void)packs.CheckPackExist(1);
    (void)packs.CheckPackFineExist(1, text.substr(0, 16));
    (void)packs.CheckPackPullOver(ids);
    return 0;
}

/*
 * Checks the process-wide pack manager slot: Use installs an implementation, Current returns it,
 * and null brings back a built-in one that has no packs and answers requests with Error. Since the
 * slot is shared between tests, each case that touches it sets it explicitly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "resources/IPackHotfixManager.h"
#include "tests/support/FakePackHotfixManager.h"

namespace Velmo::Resources {
namespace {

TEST(IPackHotfixManager, WithoutAnInstalledManagerThereAreNoPacks) {
    IPackHotfixManager::Use(nullptr);
    auto& none = IPackHotfixManager::Current();
    std::vector<PackHotfixState> states;
    none.CheckPackFine(
        1, "a", [&](PackHotfixState s) { states.push_back(s); }, false);
    none.StartDownloadFine(
        1, "a", [&](PackHotfixState s) { states.push_back(s); }, true);
    // The callbacks append to a local vector that is read straight away, so the built-in manager
    // must answer both calls before they return.
    EXPECT_EQ(states, (std::vector<PackHotfixState>{PackHotfixState::Error, PackHotfixState::Error}));
    EXPECT_FALSE(none.CheckPackFineExist(1, "a"));
    EXPECT_TRUE(none.GetPackFileListNames(1).empty());
    EXPECT_EQ(none.DownloadingPack(), IPackHotfixManager::NotDownloading);
    EXPECT_FALSE(none.IsDownloading());
}

TEST(IPackHotfixManager, UseInstallsAndNullRestoresTheBuiltInOne) {
    auto fake = std::make_shared<Testing::FakePackHotfixManager>();
    fake->packLists[2] = {"b1", "b2"};
    IPackHotfixManager::Use(fake);
    EXPECT_EQ(&IPackHotfixManager::Current(), fake.get());
    EXPECT_EQ(IPackHotfixManager::Current().GetPackFileListNames(2), (std::vector<std::string>{"b1", "b2"}));
    // Pack 0 downloading is not idle; only a negative pack is.
    for (auto [pack, downloading] : {std::pair{-1, false}, {0, true}, {3, true}}) {
        // IsDownloading follows from the pack number, so -1 gives false while 0 and 3 give true.
        fake->downloading = pack;
        EXPECT_EQ(IPackHotfixManager::Current().IsDownloading(), downloading) << pack;
    }
    IPackHotfixManager::Use(nullptr);
    // The local pointer still owns the fake here, so its address cannot have been reused by
    // another object.
    EXPECT_NE(&IPackHotfixManager::Current(), fake.get());
}

TEST(PackHotfixState, ValuesAndNames) {
    EXPECT_EQ(static_cast<int>(PackHotfixState::Error), 4);
    EXPECT_EQ(ToString(PackHotfixState::NeedDownload), "NeedDownload");
    // A value outside the enumeration prints as its number.
    EXPECT_EQ(ToString(static_cast<PackHotfixState>(9)), "9");
}

} // namespace
} // namespace Velmo::Resources

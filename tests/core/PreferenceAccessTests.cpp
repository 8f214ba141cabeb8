/*
 * Checks the typed access to the stored preferences through the manager, looking at the engine's
 * store beneath it where the real key matters. One test covers keys per user, the other covers
 * defaults, deletion and what survives a reload.
 */
#include <gtest/gtest.h>

#include "core/Tools/PlayerPrefHelper.h"
#include "core/Tools/PlayerPrefsManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Velmo::Core::Tools::PlayerPrefHelper;
using Velmo::Core::Tools::PlayerPrefsManager;

class PreferenceAccess : public EngineTest::EngineTest {};

TEST_F(PreferenceAccess, PerUserKeysArePrefixedWithTheStoredUserId) {
    // No user yet: the bare key.
    PlayerPrefsManager::SetUserInt("Coins", 5);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Coins"), 5);

    // From here on the user functions put this id before the key, so "Coins" is stored as
    // "10086Coins". The value set without a user stays under the bare key.
    PlayerPrefsManager::SetString(PlayerPrefHelper::UserID, "10086");
    PlayerPrefsManager::SetUserInt("Coins", 7);
    PlayerPrefsManager::SetUserFloat("Volume", 0.5f);
    PlayerPrefsManager::SetUserString("Name", "ann");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("10086Coins"), 7);
    EXPECT_EQ(PlayerPrefsManager::GetUserInt("Coins", 0), 7);
    EXPECT_EQ(PlayerPrefsManager::GetUserFloat("Volume", 0.0f), 0.5f);
    EXPECT_EQ(PlayerPrefsManager::GetUserString("Name", ""), "ann");
    EXPECT_EQ(PlayerPrefsManager::GetUserInt("Missing", -3), -3);
    EXPECT_EQ(PlayerPrefsManager::GetInt("Coins"), 5);
}

TEST_F(PreferenceAccess, TypedAccessDefaultsDeletionAndARestart) {
    EXPECT_EQ(PlayerPrefsManager::GetInt("soundswitch"), 0);
    EXPECT_EQ(PlayerPrefsManager::GetInt("soundswitch", 1), 1);
    EXPECT_EQ(PlayerPrefsManager::GetFloat("f"), 0.0f);
    EXPECT_EQ(PlayerPrefsManager::GetString("s"), "");
    EXPECT_EQ(PlayerPrefsManager::GetString("s", "d"), "d");
    PlayerPrefsManager::SetInt(PlayerPrefHelper::VibrationSwitch, 0);
    PlayerPrefsManager::SetFloat(PlayerPrefHelper::BGMVolume, 0.25f);
    PlayerPrefsManager::SetString(PlayerPrefHelper::HotfixVersion, "1.2.3");
    PlayerPrefsManager::SetInt("gone", 1);
    PlayerPrefsManager::Clear("gone");
    EXPECT_FALSE(PlayerPrefsManager::HasKey("gone"));
    ASSERT_TRUE(PlayerPrefsManager::Save());

    // Stands in for a restart: only what Save wrote can be read afterwards.
    Engine::PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefsManager::HasKey("VIBRATION_SWITCH"));
    // The stored 0 must win over the default 1; treating 0 as missing would switch vibration back
    // on.
    EXPECT_EQ(PlayerPrefsManager::GetInt("VIBRATION_SWITCH", 1), 0);
    // 0.25 is exact in binary, so comparing for equality holds.
    EXPECT_EQ(PlayerPrefsManager::GetFloat("BGM_VOLUME"), 0.25f);
    EXPECT_EQ(PlayerPrefsManager::GetString("hot_version"), "1.2.3");
    PlayerPrefsManager::ClearAll();
    EXPECT_FALSE(PlayerPrefsManager::HasKey("hot_version"));
}

} // namespace

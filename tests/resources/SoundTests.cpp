// The game's sound manager and the framework's sound loader on the null audio device,
// with clips written as WAV files into a temporary content folder and preferences in a
// temporary data folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Tools/PlayerPrefsManager.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/NullAudioDevice.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/lua/LuaEngineBinding.h"
#include "platform/lua/LuaState.h"
#include "resources/SoundLoader.h"
#include "resources/SoundManager.h"
#include "resources/lua/SoundAndEffectsBinding.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Engine::NullAudioDevice;
using Velmo::Core::Tools::PlayerPrefsManager;
using Velmo::Resources::SoundLoader;

namespace {

// A mono 16-bit WAV of `seconds` at 8000 Hz.
std::string Wav(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off. A clip of 2 s
    // gives 16000 frames, and at two bytes per sample that makes 32000 bytes of data.
    const auto frames = static_cast<std::uint32_t>(seconds * 8000.0f + 0.5f);
    const std::uint32_t data = frames * 2;
    std::string out;
    // WAV numbers are little-endian, so the bytes go out lowest first by shifting, which gives the
    // same file whatever the byte order of the machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size counts the bytes after this field: 36 of remaining header plus the samples. A
    // 1 s clip has 16000 data bytes, so 16036 is written here.
    u32(36 + data);
    out += "WAVEfmt ";
    // The format chunk is 16 bytes long: PCM, one channel, 8000 frames a second, 16000 bytes a
    // second (8000 * 2), 2 bytes per frame, 16 bits per sample. These must agree with the frame
    // arithmetic above, or the clip's length would come out wrong.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    out += "data";
    u32(data);
    // The samples are silence, because the tests look at lengths and play events and not at the
    // sound itself.
    out.append(data, '\0');
    return out;
}

// Gives each test five good clips, one broken one and cleared sound classes. Both classes keep
// their sources, caches and names in static members, so they are reset before a test and again
// after it; otherwise one test's loops and clips would show up in the next.
class Sound : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SoundManager::ResetState();
        SoundLoader::ResetState();
        Clip("hit", 2.0f);
        Clip("loopA", 1.0f);
        Clip("loopB", 1.0f);
        Clip("bgm1", 3.0f);
        Clip("bgm2", 3.0f);
        // This file exists and even starts with the RIFF tag, but no valid WAV follows. It covers
        // a failed decode, which is a different case from a file that is not there.
        std::ofstream(Audio() / "broken.wav", std::ios::binary) << "RIFF not really";
    }
    void TearDown() override {
        // The sound classes let go of their sources and clips before the base fixture takes its
        // environment down.
        SoundManager::ResetState();
        SoundLoader::ResetState();
        EngineTest::TearDown();
    }
    std::filesystem::path Audio() const { return temp.path() / "content" / "External" / "Audio"; }
    // The name comes without an extension, the same form the play calls use. Creating the folder
    // again for every clip is harmless, since existing directories are left as they are.
    void Clip(const std::string& name, float seconds) const {
        std::filesystem::create_directories(Audio());
        std::ofstream(Audio() / (name + ".wav"), std::ios::binary) << Wav(seconds);
    }
    // A root that does not exist gives null, which Children counts as 0. A test that expects 0
    // children therefore passes both when no root was made and when the root is empty.
    static Engine::Transform* Root(const char* name) {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        return go ? &go->transform() : nullptr;
    }
    static int Children(const char* name) {
        Engine::Transform* t = Root(name);
        return t ? t->childCount() : 0;
    }
    // Reads the device's record of started sounds. It counts starts, so a sound that has since
    // ended or been stopped is still included.
    static std::vector<NullAudioDevice::Event> Plays() {
        return NullAudioDevice::Default().EventsOf(NullAudioDevice::Kind::Play);
    }
    // Collects what is logged while the fixture lives. The async preload tests read it to tell a
    // quiet finish from a reported error.
    Engine::Debug::Capture log;
};

} // namespace

TEST_F(Sound, OneShotsPlayOnTheirOwnObjectAndGoAfterTheClip) {
    SoundManager::PlaySound("hit", {1.0f, 2.0f, 3.0f}, 0.5f);
    ASSERT_EQ(Children("SoundManager"), 1);
    Engine::GameObject* go = Root("SoundManager")->GetChild(0)->gameObject();
    EXPECT_EQ(go->name(), "clipObj_hit");
    EXPECT_EQ(go->transform().position(), (Engine::float3{1.0f, 2.0f, 3.0f}));
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].volume, 0.5f);
    // The Ref turns false once the object is destroyed, so the test can ask about the object's
    // life without touching a dangling pointer. The raw pointer is used below just while the Ref
    // still holds.
    Engine::Ref<Engine::GameObject> ref(go);
    // After exactly 2 s the 2 s clip has stopped, yet its object is still there: the removal comes
    // slightly later than the end of the sound.
    Engine::Runtime::RunFrame(2.0f);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(go->GetComponent<Engine::AudioSource>()->isPlaying());
    Engine::Runtime::RunFrame(0.125f); // 2.1 s after it started
    EXPECT_FALSE(ref);
    // The root survives a scene load, and a sound playing on it.
    SoundManager::PlayLoopSound("loopA", 1.0f);
    // The new scene builds nothing, and the one-shot is already gone, so the single child counted
    // after the load can only be the object of loopA.
    Engine::SceneManager::RegisterScene("Next", [] {});
    Engine::SceneManager::LoadScene("Next");
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(Children("SoundManager"), 1);
}

TEST_F(Sound, NothingPlaysForEmptyMissingOrBrokenClips) {
    // Four ways to fail: an empty name, a file that is not there, a file that does not decode, and
    // a name that climbs out of the audio folder to a place where no clip was written.
    for (const char* name : {"", "missing", "broken", "../hit"}) {
        SoundManager::PlaySound(name);
        SoundManager::PlayLoopSound(name, 1.0f);
        SoundManager::PlayBGM(name, 1.0f);
    }
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(Children("SoundManager"), 0);
    // A failed loop must not become the last loop, and a failed load must leave no cache entry
    // behind.
    EXPECT_TRUE(SoundManager::_lastLoopSound.empty());
    EXPECT_TRUE(SoundManager::LoadedAudioClips.empty());
}

TEST_F(Sound, EffectsSwitchedOffCreateNothingAndResumeNothing) {
    // The switch is a stored preference, with 0 for off. It is set directly here so that the sound
    // calls already find effects off.
    PlayerPrefsManager::SetInt("soundswitch", 0);
    SoundManager::PlaySound("hit");
    SoundManager::PlayLoopSound("loopA", 1.0f);
    // The name of the loop is remembered although no source was made for it.
    EXPECT_EQ(SoundManager::_lastLoopSound, "loopA");
    EXPECT_TRUE(SoundManager::_loopSounds.empty());
    // This call flips the stored 0 to 1. It would resume loopA, but that name has no entry among
    // the loop sources, so nothing starts.
    SoundManager::SwitchSound(true);
    EXPECT_EQ(PlayerPrefsManager::GetInt("soundswitch"), 1);
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(Children("SoundManager"), 0);
}

// SwitchSound(true) acts as a toggle on the stored preference, so the result of a call depends on
// the state before it.
TEST_F(Sound, SwitchingOnTwiceSwitchesOffAndResumesTheLastLoop) {
    SoundManager::PlayLoopSound("loopA", 1.0f);
    SoundManager::PlayLoopSound("loopB", 1.0f);
    // A playing loop asked again changes nothing, not even the last loop.
    SoundManager::PlayLoopSound("loopA", 0.2f);
    // Both loops are playing here. The repeated request for loopA was ignored, so loopB stays the
    // one to resume.
    EXPECT_EQ(SoundManager::_lastLoopSound, "loopB");
    SoundManager::SwitchSound(true); // on already: off
    EXPECT_EQ(PlayerPrefsManager::GetInt("soundswitch"), 0);
    // Stopping keeps the entries in the map. Indexing a missing name would insert an empty entry,
    // so these lines depend on the sources still being held there.
    EXPECT_FALSE(SoundManager::_loopSounds["loopA"]->isPlaying());
    EXPECT_FALSE(SoundManager::_loopSounds["loopB"]->isPlaying());
    SoundManager::SwitchSound(true); // off: on, and the last loop resumes
    EXPECT_EQ(PlayerPrefsManager::GetInt("soundswitch"), 1);
    // Only the last loop comes back; loopA was playing before the switch too, but stays stopped.
    EXPECT_FALSE(SoundManager::_loopSounds["loopA"]->isPlaying());
    EXPECT_TRUE(SoundManager::_loopSounds["loopB"]->isPlaying());
    // A stopped loop played again restarts, at its old volume.
    SoundManager::PlayLoopSound("loopA", 0.2f);
    EXPECT_TRUE(SoundManager::_loopSounds["loopA"]->isPlaying());
    // The 0.2 of the new request is not applied: the source keeps the 1.0 it was created with.
    EXPECT_EQ(SoundManager::_loopSounds["loopA"]->volume(), 1.0f);
    EXPECT_EQ(SoundManager::_lastLoopSound, "loopA");
}

TEST_F(Sound, MusicSwitchedOffKeepsASilentTrackThatSwitchingOnStarts) {
    // Music differs from loops here: with the switch off, PlayBGM still creates the source and
    // keeps it silent, which gives the later switch something to start.
    PlayerPrefsManager::SetInt("bgmswitch", 0);
    SoundManager::PlayBGM("bgm1", 0.5f);
    ASSERT_TRUE(SoundManager::_bgMs.count("bgm1"));
    EXPECT_FALSE(SoundManager::_bgMs["bgm1"]->isPlaying());
    SoundManager::SwitchBGM(true);
    EXPECT_TRUE(SoundManager::_bgMs["bgm1"]->isPlaying());
    // Tracks play side by side; a second SwitchBGM(true) stops them all.
    SoundManager::PlayBGM("bgm2", 1.0f);
    EXPECT_TRUE(SoundManager::_bgMs["bgm1"]->isPlaying());
    SoundManager::SwitchBGM(true);
    EXPECT_FALSE(SoundManager::_bgMs["bgm1"]->isPlaying());
    EXPECT_FALSE(SoundManager::_bgMs["bgm2"]->isPlaying());
    // The map is emptied at once, but the objects are counted only after another frame has run. No
    // loop was ever started, so the second call also covers destroying an empty set.
    SoundManager::DestroyAllBGM();
    SoundManager::DestroyAllLoopSound();
    EXPECT_TRUE(SoundManager::_bgMs.empty());
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(Children("SoundManager"), 0);
}

TEST_F(Sound, ClipsAreCachedAndReloadedWhenReleasedElsewhere) {
    SoundManager::PlaySound("hit");
    Engine::AudioClip* first = SoundManager::LoadedAudioClips["hit"].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->length(), 2.0f);
    SoundManager::PlaySound("hit");
    // The same pointer as before shows that the second play used the cached clip and did not read
    // the file again.
    EXPECT_EQ(SoundManager::LoadedAudioClips["hit"].Get(), first);
    // The release happens behind the manager's back and leaves a cache entry whose clip is gone.
    // The next play has to notice that and load again.
    Engine::Asset::Release(first);
    SoundManager::PlaySound("hit");
    // Compared with null and not with the first pointer, because the reloaded clip may happen to
    // get the same address.
    EXPECT_NE(SoundManager::LoadedAudioClips["hit"].Get(), nullptr);
    EXPECT_EQ(Plays().size(), 3u);
    // Preloads load at once what is not cached.
    SoundManager::AddPreloadAudioClipsName("bgm1");
    // A preload name without a file is accepted into the list and simply yields no cache entry
    // when the preload runs.
    SoundManager::AddPreloadAudioClipsName("missing");
    SoundManager::PreloadAudioClips();
    EXPECT_TRUE(SoundManager::LoadedAudioClips.count("bgm1"));
    EXPECT_FALSE(SoundManager::LoadedAudioClips.count("missing"));
    SoundManager::RemoveLoadedAudioClip("bgm1");
    EXPECT_FALSE(SoundManager::LoadedAudioClips.count("bgm1"));
}

// Calls the bound members from a script, including PlaySound both with and without its position
// and volume, so that a missing binding or a wrong argument order shows up here.
TEST_F(Sound, ScriptsReachEveryMember) {
    Lua::LuaState state;
    Lua::LuaEngineBinding::Bind(state);
    SoundAndEffectsBinding::Bind(state);
    state.DoString(R"(
        assert(SoundManager.New() ~= nil)
        assert(SoundManager.AudioFilePath == "External/Audio/")
        SoundManager.PlaySound("hit")
        SoundManager.PlaySound("hit", {x = 1, y = 0, z = 0}, 0.5)
        SoundManager.PlayLoopSound("loopA", 1)
        SoundManager.PlayBGM("bgm1", 1)
        SoundManager.SwitchSound(true)
        SoundManager.SwitchBGM(true)
        SoundManager.StopBGM("bgm1")
        SoundManager.DestroyLoopSound("loopA")
        SoundManager.AddPreloadAudioClipsName("bgm2")
        SoundManager.RemovePreloadAudioClipsName("bgm2")
        SoundManager.ClearPreloadAudioClipsNames()
        SoundManager.PreloadAudioClips()
        SoundManager.RemoveLoadedAudioClip("hit")
        SoundManager.ClearAllLoadedAudioClips()
        SoundManager.DestroyAllLoopSound()
        SoundManager.DestroyAllBGM()
    )");
    // Two plays of hit, one of loopA and one of bgm1 make four. The switches, stops and preloads
    // in the script start nothing more.
    EXPECT_EQ(Plays().size(), 4u);
    // Effects were on, so the script's SwitchSound(true) turned them off and stored 0.
    EXPECT_EQ(PlayerPrefsManager::GetInt("soundswitch"), 0);
}

TEST_F(Sound, TheLoaderUsesItsOwnKeysAndStoredVolumes) {
    SoundLoader::PlaySound("hit"); // no stored volume: 1
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].volume, 1.0f);
    SoundLoader::PlayLoopSound("loopA");
    SoundLoader::PlayBGM("bgm1", {5.0f, 5.0f, 5.0f}, 0.5f);
    // The position passed for music is not used: the source sits at the origin instead of at (5,
    // 5, 5).
    EXPECT_EQ(SoundLoader::BGMSounds["bgm1"]->transform().position(), (Engine::float3{}));
    // One object each for hit, loopA and bgm1.
    EXPECT_EQ(Children("SoundLoader"), 3);
    EXPECT_EQ(Children("SoundManager"), 0); // no shared state

    // Setting the volume stores it and also changes the loops that are already playing. Music has
    // its own volume, set separately below.
    SoundLoader::SetSoundVolume(0.5f);
    EXPECT_EQ(Engine::PlayerPrefs::GetFloat("SOUND_VOLUME"), 0.5f);
    EXPECT_EQ(SoundLoader::LoopSounds["loopA"]->volume(), 0.5f);
    EXPECT_EQ(SoundLoader::_tempAudioSources[0]->volume(), 1.0f); // the one-shot keeps its own
    SoundLoader::SetBGMVolume(0.25f);
    EXPECT_EQ(SoundLoader::BGMSounds["bgm1"]->volume(), 0.25f);
    SoundLoader::PlaySound("hit");
    // The stored 0.5 now applies to a new one-shot that names no volume, where the first one fell
    // back to 1.
    EXPECT_EQ(Plays().back().volume, 0.5f);

    // Loops and music go together, while the one-shots are left to OnDestroy. Each step needs a
    // frame before the children are counted.
    SoundLoader::DestroyAllLoopSoundAndBGM();
    EXPECT_TRUE(SoundLoader::LoopSounds.empty());
    EXPECT_TRUE(SoundLoader::BGMSounds.empty());
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(Children("SoundLoader"), 2); // the two one-shots
    SoundLoader::OnDestroy();
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(Children("SoundLoader"), 0);
    EXPECT_TRUE(SoundLoader::_tempAudioSources.empty());
}

TEST_F(Sound, TheLoaderRecordsLoopsWhileOffAndKeepsFinishedOneShots) {
    // The loader reads its own preference key, so the manager's soundswitch has no effect on it.
    PlayerPrefsManager::SetInt("SOUND_SWITCH", 0);
    SoundLoader::PlayLoopSound("loopA");
    EXPECT_EQ(SoundLoader::lastLoopSound, "loopA");
    // Effects go back on, but loopA was only recorded by name while they were off. With no source
    // to resume, the map stays empty.
    SoundLoader::SwitchSound(true);
    EXPECT_TRUE(SoundLoader::LoopSounds.empty());
    SoundLoader::PlaySound("hit");
    Engine::Runtime::RunFrame(2.5f);
    EXPECT_EQ(SoundLoader::_tempAudioSources.size(), 1u); // its object is gone, the entry stays
    EXPECT_FALSE(SoundLoader::_tempAudioSources[0]);
    // Music off: nothing made, the name kept.
    PlayerPrefsManager::SetInt("BGM_SWITCH", 0);
    SoundLoader::PlayBGM("bgm1");
    EXPECT_EQ(SoundLoader::lastBGMSound, "bgm1");
    EXPECT_TRUE(SoundLoader::BGMSounds.empty());
}

// The call itself loads nothing. Each frame then adds one clip, so after frame 2 the cache holds
// two of the three, and a preload that runs to its end logs nothing.
TEST_F(Sound, TheAsyncPreloadLoadsOneClipPerFrame) {
    for (const char* name : {"bgm1", "bgm2", "hit"})
        SoundLoader::AddPreloadAudioClipsName(name);
    SoundLoader::PreloadAudioClipsAsync();
    EXPECT_TRUE(SoundLoader::loadedAudioClips.empty());
    for (std::size_t loaded = 1; loaded <= 3; ++loaded) {
        Engine::Runtime::RunFrame(0.02f);
        EXPECT_EQ(SoundLoader::loadedAudioClips.size(), loaded);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Sound, ChangingThePreloadNamesDuringTheAsyncPreloadEndsItWithAnError) {
    for (const char* name : {"bgm1", "bgm2", "hit"})
        SoundLoader::AddPreloadAudioClipsName(name);
    SoundLoader::PreloadAudioClipsAsync();
    // Adding a name that is already listed must not count as a change, or the preload would end
    // one step too early.
    SoundLoader::AddPreloadAudioClipsName("bgm1"); // already there: no change
    Engine::Runtime::RunFrame(0.02f);
    // After the first frame bgm1 is cached and the load of bgm2 has begun. Removing bgm2 now does
    // not undo that load; it still arrives, and the preload ends before it reaches hit.
    SoundLoader::RemovePreloadAudioClipsName("bgm2");
    // Three more frames would be enough to load hit if the preload had gone on, so its absence
    // below means that the preload really ended.
    Engine::Runtime::RunFrame(0.02f);
    Engine::Runtime::RunFrame(0.02f);
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(SoundLoader::loadedAudioClips.size(), 2u); // bgm1, and bgm2 whose load was under way; never "hit"
    EXPECT_FALSE(SoundLoader::loadedAudioClips.count("hit"));
    bool reported = false;
    // Looks for a part of the message in any entry, so the test does not depend on the full
    // wording or on the order of the log.
    for (const auto& e : log.Entries())
        reported |= e.message.find("the preload names changed") != std::string::npos;
    EXPECT_TRUE(reported);
}

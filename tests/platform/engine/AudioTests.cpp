// Audio sources on the null device, the mixer, and destruction in game time.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NullAudioDevice.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

using namespace Engine;

namespace {

// Runtime is reset on both sides of every test because the device log, the assets and the clock
// are reached through static calls and shared by the whole process. Tests that count events
// exactly, such as one Play or two Stops, rely on starting with an empty log.
class Audio : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    // A clip of `seconds` at 10 frames per second, every sample `value`.
    static AudioClip* Clip(const char* name, float seconds, float value = 0.5f, int channels = 1) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just
        // under a whole number does not lose one. For 2 seconds this is 20.5, cut to 20 frames;
        // the sample count is that times the channels.
        const auto frames = static_cast<std::size_t>(seconds * 10.0f + 0.5f);
        // Ownership moves to the asset store with the unique_ptr. The tests keep only a raw
        // pointer and must not delete it.
        return Asset::Adopt(std::make_unique<AudioClip>(
            name, channels, 10, std::vector<float>(frames * static_cast<std::size_t>(channels), value)));
    }
    static AudioSource* Source(AudioClip* clip, bool loop = false) {
        auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->loop = loop;
        return s;
    }
    static NullAudioDevice& Device() { return NullAudioDevice::Default(); }
};

} // namespace

TEST_F(Audio, OneShotPlaysForItsClipLengthInGameTime) {
    AudioSource* s = Source(Clip("hit", 2.0f));
    // Half a second passes before the play so that the event's time, expected to be 0.5, can be
    // told apart from a position within the clip, which would be 0.
    Runtime::RunFrame(0.5f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Runtime::RunFrame(1.0f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 1.0f);
    Runtime::RunFrame(1.0f); // 2.0 s after the play
    // The end is exclusive: at exactly 2.0 s the position has reached the clip's length and the
    // source no longer counts as playing.
    EXPECT_FALSE(s->isPlaying());
    // This is an ASSERT because the next line indexes the first event.
    ASSERT_EQ(Device().EventsOf(NullAudioDevice::Kind::Play).size(), 1u);
    const auto play = Device().EventsOf(NullAudioDevice::Kind::Play)[0];
    EXPECT_EQ(play.clip, "hit");
    EXPECT_EQ(play.source, s->GetInstanceID());
    EXPECT_DOUBLE_EQ(play.time, 0.5);
    EXPECT_FALSE(play.loop);
}

TEST_F(Audio, LoopWrapsUntilStoppedAndStopsAreRecorded) {
    AudioSource* s = Source(Clip("loop", 1.0f), true);
    s->Play();
    // A single long frame crosses the loop point twice: 2.5 s into a 1 s clip leaves a position of
    // 0.5.
    Runtime::RunFrame(2.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-6f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    s->Stop(); // not playing: nothing recorded
    EXPECT_EQ(Device().EventsOf(NullAudioDevice::Kind::Stop).size(), 1u);
    // Play again restarts from the beginning.
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(Audio, NothingPlaysWithoutALiveClipOrOnAnInactiveObject) {
    AudioSource* none = Source(nullptr);
    none->Play();
    EXPECT_FALSE(none->isPlaying());

    AudioClip* clip = Clip("gone", 1.0f);
    AudioSource* s = Source(clip);
    s->Play();
    // The clip is released under a playing source. The source must notice by itself, reporting a
    // null clip and no playback without any frame being run.
    Asset::Release(clip);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->clip(), nullptr);

    AudioSource* hidden = Source(Clip("hidden", 1.0f));
    hidden->gameObject()->SetActive(false);
    hidden->Play();
    EXPECT_FALSE(hidden->isPlaying());
    // The count covers the whole test: only the play of "gone" was recorded, so the refused plays
    // on the null clip and the inactive object left no event.
    EXPECT_TRUE(Device().EventsOf(NullAudioDevice::Kind::Play).size() == 1u);
}

TEST_F(Audio, DisablingOrDestroyingAPlayingSourceStopsIt) {
    AudioSource* a = Source(Clip("a", 5.0f));
    AudioSource* b = Source(Clip("b", 5.0f));
    a->Play();
    b->Play();
    // Deactivating stops the source at once, while Destroy below takes effect only when a frame
    // runs. That fixes the order of the two Stop events. The 5 s clips cannot end by themselves in
    // the 0.1 s frame.
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    Object::Destroy(b->gameObject());
    Runtime::RunFrame(0.1f);
    const auto stops = Device().EventsOf(NullAudioDevice::Kind::Stop);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].clip, "a");
    EXPECT_EQ(stops[1].clip, "b");
}

TEST_F(Audio, VolumeIsClampedAndChangesAreRecorded) {
    AudioSource* s = Source(Clip("v", 1.0f));
    struct Case {
        float in, out;
    };
    // NaN compares false with everything, so a plain min/max clamp may let it through; the
    // expected result is silence.
    for (Case c : {Case{0.25f, 0.25f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        s->SetVolume(c.in);
        EXPECT_EQ(s->volume(), c.out) << c.in;
    }
    // 0.25, 1, 0 recorded; NaN read as 0 again changes nothing.
    const auto volumes = Device().EventsOf(NullAudioDevice::Kind::Volume);
    ASSERT_EQ(volumes.size(), 3u);
    // The event holds the clamped volume, 1, and not the 2 that was asked for.
    EXPECT_EQ(volumes[1].volume, 1.0f);
}

TEST_F(Audio, CopiesTakeClipVolumeAndLoopButNotPlaying) {
    AudioSource* s = Source(Clip("c", 1.0f), true);
    s->SetVolume(0.5f);
    // The original has to be playing when it is copied, or the last check would prove nothing.
    s->Play();
    GameObject* copy = GameObject::Instantiate(*s->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    // The copy shares the same clip object; the samples are not duplicated.
    EXPECT_EQ(c->clip(), s->clip());
    EXPECT_EQ(c->volume(), 0.5f);
    EXPECT_TRUE(c->loop);
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(Audio, RecordingKeepsOnlyTheLatestEvents) {
    AudioSource* s = Source(Clip("many", 1.0f));
    // A play on a source that is already playing is recorded too, so this loop offers ten events
    // more than the device keeps, without running a frame.
    for (std::size_t i = 0; i < NullAudioDevice::MAX_EVENTS + 10; ++i)
        s->Play();
    EXPECT_EQ(Device().events().size(), NullAudioDevice::MAX_EVENTS);
    Runtime::Reset();
    EXPECT_TRUE(Device().events().empty());
}

// No fixture is needed: the clips live on the stack and the voices are passed to Mix directly,
// without sources or a running engine.
TEST(AudioMixer, MixesVoicesIntoTheBuffer) {
    // Clips at 4 frames per second; the output at 4 Hz unless stated.
    AudioClip ramp("ramp", 1, 4, {0.1f, 0.2f, 0.3f, 0.4f});
    AudioClip loud("loud", 1, 4, {0.9f, 0.9f, 0.9f, 0.9f});
    AudioClip stereo("stereo", 2, 4, {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f, 0.4f, -0.4f});
    using V = AudioMixer::Voice;
    struct Case {
        const char* what;
        int channels, frequency, frames;
        std::vector<V> voices;
        std::vector<float> expected;
    };
    // Positions are in seconds: 0.5 at 4 frames per second is frame 2, so ramp starts at 0.3. In
    // "clamped", 0.9 + 0.4 = 1.3 is cut to 1, and then ramp has ended and 0.9 is left. At 8 Hz,
    // output frames 0 to 3 fall on clip frames 0, 0.5, 1 and 1.5, which are rounded down and not
    // interpolated, so each sample appears twice.
    const std::vector<Case> cases = {
        {"one voice", 1, 4, 4, {V{&ramp, 0.0, 1.0f, false}}, {0.1f, 0.2f, 0.3f, 0.4f}},
        {"volume", 1, 4, 2, {V{&ramp, 0.0, 0.5f, false}}, {0.05f, 0.1f}},
        {"from a position, silent past the end", 1, 4, 4, {V{&ramp, 0.5, 1.0f, false}}, {0.3f, 0.4f, 0.0f, 0.0f}},
        {"loop wraps", 1, 4, 6, {V{&ramp, 0.5, 1.0f, true}}, {0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f}},
        {"sum", 1, 4, 2, {V{&ramp, 0.0, 1.0f, false}, V{&ramp, 0.25, 1.0f, false}}, {0.3f, 0.5f}},
        {"clamped", 1, 4, 2, {V{&loud, 0.0, 1.0f, false}, V{&ramp, 0.75, 1.0f, false}}, {1.0f, 0.9f}},
        {"mono feeds both channels", 2, 4, 2, {V{&ramp, 0.0, 1.0f, false}}, {0.1f, 0.1f, 0.2f, 0.2f}},
        {"stereo keeps its channels", 2, 4, 2, {V{&stereo, 0.0, 1.0f, false}}, {0.1f, -0.1f, 0.2f, -0.2f}},
        {"output at twice the rate", 1, 8, 4, {V{&ramp, 0.0, 1.0f, false}}, {0.1f, 0.1f, 0.2f, 0.2f}},
        {"no clip, zero volume", 1, 4, 2, {V{nullptr, 0.0, 1.0f, false}, V{&ramp, 0.0, 0.0f, false}}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // The buffer starts at 7 so that a sample Mix adds to, or leaves untouched, instead of
        // overwriting shows up in the comparison.
        std::vector<float> out(static_cast<std::size_t>(c.frames * c.channels), 7.0f);
        AudioMixer::Mix(out, c.channels, c.frequency, c.voices);
        ASSERT_EQ(out.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], c.expected[i], 1e-6f) << c.what << " sample " << i;
    }
    std::vector<float> out(4, 7.0f);
    // With zero channels there are no frames to compute, yet the buffer must still be silenced.
    AudioMixer::Mix(out, 0, 4, {});
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));
}

TEST_F(Audio, MixerTakesAPlayingSourceAtItsPosition) {
    AudioSource* s = Source(Clip("m", 1.0f, 0.5f));
    // A source that is not playing gives a voice with a null clip, which Mix treats as silence, as
    // the "no clip" case above shows.
    EXPECT_EQ(AudioMixer::VoiceOf(*s).clip, nullptr);
    s->SetVolume(0.5f);
    s->Play();
    Runtime::RunFrame(0.25f);
    const AudioMixer::Voice v = AudioMixer::VoiceOf(*s);
    EXPECT_EQ(v.clip, s->clip());
    EXPECT_DOUBLE_EQ(v.position, 0.25);
    EXPECT_EQ(v.volume, 0.5f);
}

TEST_F(Audio, DestroyAfterSecondsOfGameTime) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    // The Refs turn false once their object is destroyed, so they can be tested at a point where
    // the raw pointers may no longer be used.
    Ref<GameObject> ra(a), rb(b), rc(c);
    Object::Destroy(a, 2.0f);
    Object::Destroy(b, 0.0f); // at the end of the next frame
    Object::Destroy(c, 1.0f);
    Time::SetTimeScale(0.5f);
    // The delays count scaled time: 2 s at half speed is 1 s, which is exactly when c is due and
    // still 1 s early for a.
    Runtime::RunFrame(2.0f); // 1 s of game time
    EXPECT_TRUE(ra);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rc);
    a->SetActive(false); // hidden or moved, still destroyed on time
    a->transform().SetPosition({1.0f, 2.0f, 3.0f});
    Time::SetTimeScale(1.0f);
    // Game time is now 1.75 s, just short of the 2 s that a was given.
    Runtime::RunFrame(0.75f);
    EXPECT_TRUE(ra);
    Runtime::RunFrame(0.25f); // 2 s of game time
    EXPECT_FALSE(ra);
    // An object destroyed before its time, and a reset, leave nothing behind.
    GameObject* d = GameObject::Create("d");
    Object::Destroy(d, 1.0f);
    Object::DestroyImmediate(d);
    Object::Destroy(GameObject::Create("e"), 5.0f);
    Runtime::Reset();
    GameObject* f = GameObject::Create("f");
    Ref<GameObject> rf(f);
    // Six seconds pass both the 1 s set for d and the 5 s set for e. If either pending entry had
    // survived, it would come due here, with f as the only object around.
    Runtime::RunFrame(6.0f);
    EXPECT_TRUE(rf);
}

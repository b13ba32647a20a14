/*
 * Tests sound playback without listening to any: sources keep a playhead that the engine's steps
 * move in real time, and AudioLog notes each start while a Recording is open. Most tests make a
 * source, start a clip, step the engine and ask whether it still plays and at what point. The
 * mixer and listener tests look at effectiveVolume, where the source's own volume meets group
 * level, distance and spatial blend. Mixer definitions outlive an engine, but the values set on
 * them do not.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {
namespace {

// Binary-exact frame step, so real-time sums land exactly on clip ends.
constexpr float kDt = 0.125f;

// The tests start their sounds themselves, so playOnAwake is off. The test of that flag builds its
// own source.
AudioSource* MakeSource(const char* name = "Speaker") {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->playOnAwake = false;
    return source;
}

// Frames until isPlaying turns false (-1 if it still plays after `limit`).
int FramesUntilSilent(Engine& engine, const AudioSource* source, int limit = 100) {
    for (int frame = 1; frame <= limit; ++frame) {
        engine.Step(kDt);
        if (!source->isPlaying()) return frame;
    }
    return -1;
}

// A clip lasts its length divided by the size of its pitch, in real seconds. The last case takes
// 0.5 / 2 = 0.25 s, two frames: the sign of the pitch does not change the duration, and neither
// does the time scale of 0.25.
TEST(AudioSourceTest, PlaysForLengthOverPitchOfRealTimeWhateverTheTimeScale) {
    struct Case {
        float length, pitch, timeScale;
        int frames;
    };
    const Case cases[] = {{1, 1, 1, 8}, {1, 2, 1, 4}, {1, 0.5f, 1, 16}, {1, 1, 0, 8}, {0.5f, -2, 0.25f, 2}};
    for (const Case& c : cases) {
        Engine engine;
        Time::SetTimeScale(c.timeScale);
        auto* source = MakeSource();
        source->clip = AudioClip{"beep", c.length};
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(FramesUntilSilent(engine, source), c.frames) << "length " << c.length << " pitch " << c.pitch;
    }
}

TEST(AudioSourceTest, LoopingNeverEndsAndStopEndsIt) {
    Engine engine;
    auto* source = MakeSource();
    source->clip = AudioClip{"music", 1};
    source->loop = true;
    source->Play();
    engine.StepFrames(20, kDt);  // 2.5 s
    EXPECT_TRUE(source->isPlaying());
    // 2.5 s into a 1 s loop: the playhead wraps, so two loops are dropped and 0.5 is left.
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST(AudioSourceTest, PauseHoldsThePlayheadAndAPitchChangeAppliesFromThen) {
    Engine engine;
    auto* source = MakeSource();
    source->clip = AudioClip{"line", 1};
    source->Play();
    engine.StepFrames(4, kDt);  // 0.5 s in
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // 5 s, far more than the rest of the clip, to show that a paused playhead does not move.
    engine.StepFrames(40, kDt);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->UnPause();
    source->SetPitch(2);  // the remaining 0.5 s now take 0.25 s
    EXPECT_EQ(FramesUntilSilent(engine, source), 2);
}

// One-shots run side by side on one source, each with its own end. The first plays from 0 to 0.5 s
// and the second from 0.25 to 0.75 s, so the number playing goes 2, 1, 0.
TEST(AudioSourceTest, OneShotsOverlapAndAreLogged) {
    Engine engine;
    AudioLog::Recording recording;
    auto* source = MakeSource("SoundFx");
    source->volume = 0.5f;
    source->PlayOneShot(AudioClip{"shot", 0.5f}, 0.8f);
    engine.StepFrames(2, kDt);
    source->PlayOneShot(AudioClip{"shot", 0.5f});
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    engine.StepFrames(2, kDt);  // the first ends at 0.5 s
    EXPECT_EQ(source->oneShotsPlaying(), 1);
    EXPECT_TRUE(source->isPlaying());
    engine.StepFrames(2, kDt);
    EXPECT_FALSE(source->isPlaying());

    ASSERT_EQ(AudioLog::CountOneShots("shot"), 2);
    const AudioEvent first = AudioLog::entries()[0];
    EXPECT_EQ(first.source, "SoundFx");
    EXPECT_TRUE(first.oneShot);
    // The source's volume times the scale given to PlayOneShot: 0.5 * 0.8.
    EXPECT_FLOAT_EQ(first.volume, 0.4f);
    // The second shot came after two steps.
    EXPECT_EQ(AudioLog::entries()[1].frame, 2);
}

TEST(AudioSourceTest, LogRecordsWhereAndHowASoundStarted) {
    Engine engine;
    AudioLog::Recording recording;
    // Defined before it is looked up, since Find knows only defined mixers.
    AudioMixer::Define({"LogMixer", {"Sfx"}, {}});
    auto* source = MakeSource("3DAudioSource");
    source->transform()->SetPosition({1, 2, 3});
    source->clip = AudioClip{"boom", 2};
    source->spatialBlend = 1;
    source->loop = true;
    source->SetPitch(1.1f);
    source->outputAudioMixerGroup = AudioMixer::Find("LogMixer")->FindGroup("Sfx");
    source->Play();
    const AudioEvent* e = AudioLog::Last();
    // An assertion rather than an expectation, because the pointer is read below.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->clip, "boom");
    EXPECT_EQ(e->position, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(e->pitch, 1.1f);
    EXPECT_FLOAT_EQ(e->spatialBlend, 1);
    EXPECT_TRUE(e->loop);
    EXPECT_FALSE(e->oneShot);
    EXPECT_EQ(e->mixerGroup, "Sfx");
}

// Recordings can be nested: a sound is kept once however many are open, and what was kept can
// still be read after the last one closes.
TEST(AudioLogTest, SoundsAreKeptOnlyWhileSomethingRecords) {
    Engine engine;
    auto* source = MakeSource();
    source->PlayOneShot(AudioClip{"before", 1});
    EXPECT_FALSE(AudioLog::recording());
    EXPECT_EQ(AudioLog::Last(), nullptr);
    {
        AudioLog::Recording outer;
        AudioLog::Recording inner;
        source->PlayOneShot(AudioClip{"during", 1});
    }
    source->PlayOneShot(AudioClip{"after", 1});
    ASSERT_EQ(AudioLog::Count(), 1);
    EXPECT_EQ(AudioLog::Last()->clip, "during");
}

// The log has a fixed capacity and drops the oldest sounds first. Volume serves as a serial number
// here: sound i is played at i / 2048.
TEST(AudioLogTest, OnlyTheLatestSoundsAreKeptOldestFirst) {
    Engine engine;
    AudioLog::Recording recording;
    auto* source = MakeSource();
    constexpr int kExtra = 5;
    for (int i = 0; i < static_cast<int>(AudioLog::kCapacity) + kExtra; ++i) {
        source->volume = static_cast<float>(i) / 2048.0f;
        source->PlayOneShot(AudioClip{"tick", 0.01f});
    }
    const std::vector<AudioEvent> kept = AudioLog::entries();
    ASSERT_EQ(kept.size(), AudioLog::kCapacity);
    // Sounds 0 to 4 have been pushed out, so the oldest one left is number 5.
    EXPECT_FLOAT_EQ(kept.front().volume, kExtra / 2048.0f);
    EXPECT_FLOAT_EQ(kept.back().volume, (AudioLog::kCapacity + kExtra - 1) / 2048.0f);
    EXPECT_FLOAT_EQ(AudioLog::Last()->volume, kept.back().volume);
    AudioLog::Clear();
    EXPECT_EQ(AudioLog::Count(), 0);
    // The log must take new sounds after it was full and then cleared.
    source->PlayOneShot(AudioClip{"tock", 0.01f});
    EXPECT_EQ(AudioLog::Last()->clip, "tock");
}

TEST(AudioSourceTest, ADisabledSourceOrAMissingClipPlaysNothing) {
    Engine engine;
    AudioLog::Recording recording;
    LogCapture capture;
    auto* source = MakeSource();
    source->clip = AudioClip{"beep", 1};
    // Gives the first of the two warnings: Play on a disabled source is reported and ignored.
    source->SetEnabled(false);
    source->Play();
    source->SetEnabled(true);
    // The second warning. The source is enabled again, so the empty clip alone is the reason.
    source->PlayOneShot(AudioClip{});
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioLog::Count(), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

TEST(AudioSourceTest, PlayOnAwakeStartsOnActivationAndDeactivationStops) {
    Engine engine;
    AudioLog::Recording recording;
    GameObject* go = GameObject::Create("Music");
    // Inactive first, so that the clip is in place before activation starts it.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = AudioClip{"theme", 10};
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // The one start is logged; stopping adds no entry.
    EXPECT_EQ(AudioLog::Count("theme"), 1);
}

TEST(AudioSourceTest, PlayClipAtPointLeavesATemporaryObjectThatEndsWithTheClip) {
    Engine engine;
    AudioLog::Recording recording;
    AudioSource* source = AudioSource::PlayClipAtPoint(AudioClip{"ping", 0.5f}, {4, 0, 0});
    // The reference turns false once the object is destroyed, which a raw pointer could not tell.
    // After the steps below only this is asked, not source.
    Ref<GameObject> object = source->gameObject();
    EXPECT_EQ(object->name(), "One shot audio");
    EXPECT_EQ(AudioLog::Last()->position, Vector3(4, 0, 0));
    // 0.375 s, short of the clip's 0.5 s.
    engine.StepFrames(3, kDt);
    EXPECT_TRUE(object);
    // 0.625 s in all, one frame past the end of the clip, by which time the object must be gone.
    engine.StepFrames(2, kDt);
    EXPECT_FALSE(object);
}

// An exposed parameter is a level in decibels that scales one group only. Gain is 10^(dB / 20), so
// -20 dB gives 0.1.
TEST(AudioMixerTest, ExposedParametersInDecibelsScaleTheirGroup) {
    AudioMixer::Define({"MainMixer", {"Music", "Sfx"}, {{"musicVol", 0, "Music"}, {"sfxVol", 0, "Sfx"}}});
    {
        Engine engine;
        AudioMixer* mixer = AudioMixer::Find("MainMixer");
        ASSERT_NE(mixer, nullptr);
        EXPECT_EQ(AudioMixer::Find("MainMixer"), mixer);
        auto* music = MakeSource();
        music->outputAudioMixerGroup = mixer->FindGroup("Music");
        auto* sfx = MakeSource();
        sfx->outputAudioMixerGroup = mixer->FindGroup("Sfx");

        EXPECT_TRUE(mixer->SetFloat("musicVol", -80));
        float dB = 1;
        EXPECT_TRUE(mixer->GetFloat("musicVol", dB));
        EXPECT_FLOAT_EQ(dB, -80);
        // -80 dB counts as full silence. The formula alone would leave 0.0001, which this check
        // would not accept.
        EXPECT_FLOAT_EQ(music->effectiveVolume(), 0);
        EXPECT_FLOAT_EQ(sfx->effectiveVolume(), 1);
        mixer->SetFloat("sfxVol", -20);
        EXPECT_NEAR(sfx->effectiveVolume(), 0.1f, 1e-6f);

        LogCapture capture;
        EXPECT_FALSE(mixer->SetFloat("masterVol", 0));
        EXPECT_FALSE(mixer->GetFloat("masterVol", dB));
        EXPECT_FLOAT_EQ(dB, -80);  // untouched
        EXPECT_EQ(mixer->FindGroup("Voice"), nullptr);
        // Not among the defined groups, yet every mixer test that asks for it here finds it: the
        // mixer supplies it itself.
        EXPECT_NE(mixer->FindGroup("Master"), nullptr);
    }
    // The first engine has ended with its block, and the -80 set there is gone although the
    // definition is still known.
    Engine next;  // a fresh engine starts from the asset's defaults
    float dB = 1;
    EXPECT_TRUE(AudioMixer::Find("MainMixer")->GetFloat("musicVol", dB));
    EXPECT_FLOAT_EQ(dB, 0);
}

TEST(AudioMixerTest, AnUndefinedMixerIsReported) {
    Engine engine;
    LogCapture capture;
    EXPECT_EQ(AudioMixer::Find("NoSuchMixer"), nullptr);
    EXPECT_TRUE(capture.ContainsError("AudioMixer \"NoSuchMixer\" is not defined"));
}

// Distance is measured to the active listener, here at the origin, and rolloff counts only as far
// as spatialBlend makes the sound spatial.
TEST(AudioListenerTest, TheFirstEnabledListenerHearsAndRolloffFollowsDistance) {
    Engine engine;
    auto* ears = GameObject::Create("Ears")->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::active(), ears);
    auto* source = MakeSource();
    source->transform()->SetPosition({0, 0, 5});
    source->spatialBlend = 1;
    source->maxDistance = 10;
    source->rolloffMode = AudioRolloffMode::Custom;
    source->customRolloffCurve = AnimationCurve::Linear(0, 1, 1, 0);
    // The custom curve is read at distance over maxDistance, 5 / 10 = 0.5, where the line from 1
    // down to 0 gives 0.5.
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.5f);
    source->rolloffMode = AudioRolloffMode::Linear;
    source->minDistance = 0;
    // Beyond maxDistance the gain stays at 0 instead of going negative.
    EXPECT_FLOAT_EQ(source->RolloffGain(20), 0);
    // With no spatial share the distance of 5 no longer matters.
    source->spatialBlend = 0;
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 1);

    LogCapture capture;
    // A second enabled listener is reported but does not take over. It becomes the active one only
    // when the first is disabled.
    auto* second = GameObject::Create("Second")->AddComponent<AudioListener>();
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    ears->SetEnabled(false);
    EXPECT_EQ(AudioListener::active(), second);
}

}  // namespace
}  // namespace engine

/*
 * Checks sound effects, music and the mute switches by running the managers against temporary
 * definition files, a test mixer and temporary preferences, and reading back what the audio log
 * recorded. Definitions are written before a manager is created, because the managers work from
 * what they load. Clip endings and fades follow the stepped engine time, and random pitches and
 * clips are scripted where a test depends on them. Mute settings pass from the switches to the
 * mixer and the stored preferences, and are applied again when the music manager wakes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/math/Random.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/combat/CPlayer.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/sound/MixLevels.h"
#include "game/core/sound/MusicManager.h"
#include "game/core/sound/Sfx3DSetup.h"
#include "game/core/sound/SoundFxManager.h"
#include "tests/game/core/FoundationTestSupport.h"

using namespace engine;
using namespace drennvale;

namespace {

// Binary-exact step, so clip ends land on frame boundaries.
constexpr float kDt = 0.125f;

// Provides the files and helpers; a test creates just the managers it needs, since creating one
// already has effects such as loading definitions or applying the stored mutes.
class AudioServicesTest : public ::testing::Test {
protected:
    AudioLog::Recording recording;  // the sounds played are checked
    void SetUp() override {
        Random::Reset();
        test_support::DefineTestMixer();
        // Clip lengths decide when a sound ends. The one-second clips last exactly eight frames of
        // 0.125 s.
        resources.Write("manifest.json", R"({"clips": [
            {"name": "shot", "length": 1}, {"name": "click", "length": 0.5},
            {"name": "boom_a", "length": 1}, {"name": "boom_b", "length": 1},
            {"name": "home", "length": 60}, {"name": "game", "length": 60}, {"name": "over", "length": 5}]})");
        resources.Write("Sfx/a_shot.json", R"({"type": 100, "clip": "shot", "volume": 0.5})");
        resources.Write("Sfx/b_click.json", R"({"type": 502, "clip": "click", "randomPitch": 0.1})");
        // Names a single clip as well as a random list, so a test can see that the list takes
        // precedence.
        resources.Write("Sfx/c_boom.json", R"({"type": 230, "randomClip": ["boom_a", "boom_b"], "clip": "shot"})");
        // Has no clip at all: a known sound that is deliberately silent, unlike an id without any
        // definition.
        resources.Write("Sfx/d_silent.json", R"({"type": 504})");
        resources.Write("MusicTracks/Game.json", R"({"type": 2, "clip": "game", "volume": 1})");
        // Gives no volume, which lets a test check that such a track plays at full volume.
        resources.Write("MusicTracks/GameOver.json", R"({"type": 3, "clip": "over", "loop": false})");
        resources.Write("MusicTracks/Home.json", R"({"type": 1, "clip": "home", "volume": 0.8})");
    }
    void TearDown() override { Random::Reset(); }

    // The source comes first and does not start by itself, so the log holds only what the manager
    // plays.
    SoundFxManager* MakeSoundManager(const char* name = "Sounds") {
        GameObject* object = GameObject::Create(name);
        auto* source = object->AddComponent<AudioSource>();
        source->playOnAwake = false;
        return object->AddComponent<SoundFxManager>();
    }

    // Without a mixer the switches can still be stored, but no level changes; the mute test covers
    // both setups.
    MixLevels* MakeMixLevels(bool withMixer) {
        auto* mix = GameObject::Create("MixLevels")->AddComponent<MixLevels>();
        if (withMixer) mix->masterMixer = AudioMixer::Find(test_support::kTestMixer);
        return mix;
    }

    MusicManager* MakeMusicManager() {
        GameObject* object = GameObject::Create("Music");
        auto* source = object->AddComponent<AudioSource>();
        source->playOnAwake = false;
        return object->AddComponent<MusicManager>();
    }

    // Starts at 1, a level no test expects, so a failed read cannot pass for 0 or -80.
    static float Db(const char* parameter) {
        float value = 1;
        AudioMixer::Find(test_support::kTestMixer)->GetFloat(parameter, value);
        return value;
    }

    // A new process: the old engine goes first (only one may be current).
    Engine& RestartEngine() {
        // Pointers to objects of the old engine are dead after this, so managers have to be made
        // again.
        engineSlot.reset();
        return engineSlot.emplace();
    }

    // Declared before the engine and therefore destroyed after it: preferences and resource files
    // stay available while the engine shuts down.
    ScopedTempPrefs prefs;
    test_support::TempResources resources;
    std::optional<Engine> engineSlot{std::in_place};
    Engine& engine = *engineSlot;
};

// Looks at direct children only. Each comparison adds 1 for a match and 0 otherwise.
int ChildrenNamed(const GameObject* parent, const std::string& name) {
    int count = 0;
    for (const Transform* child : parent->transform()->children()) count += child->gameObject()->name() == name;
    return count;
}

TEST_F(AudioServicesTest, SfxNamesPrintTheirNameOrNumber) {
    EXPECT_EQ(ToString(Sfx::WeaponShot_Ak), "WeaponShot_Ak");
    EXPECT_EQ(ToString(Sfx::UICrateShake), "UICrateShake");
    EXPECT_EQ(ToString(Sfx::None), "None");
    // A value without an enumerator prints as its number, which keeps the log message for an
    // unknown id useful.
    EXPECT_EQ(ToString(static_cast<Sfx>(777)), "777");
}

TEST_F(AudioServicesTest, MissingIdLogsPleaseAddSfxAndPlaysNothing) {
    SoundFxManager* sounds = MakeSoundManager();
    // Cleared after the manager exists, so the later count covers only the calls made here.
    AudioLog::Clear();
    LogCapture capture;
    sounds->PlaySfx(Sfx::UICrateShake);
    sounds->Play3D(Sfx::ImpactMeat, {1, 2, 3});
    sounds->PlaySfx(static_cast<Sfx>(777));
    // The list is compared in order: one message per call, for flat and 3D sounds alike.
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"please add sfx UICrateShake", "please add sfx ImpactMeat",
                                                          "please add sfx 777"}));
    EXPECT_EQ(AudioLog::Count(), 0);
}

// The definition exists, so the silence is intended and must not be logged as a missing sound.
TEST_F(AudioServicesTest, DefinitionWithoutClipPlaysNothingAndLogsNothing) {
    SoundFxManager* sounds = MakeSoundManager();
    AudioLog::Clear();
    LogCapture capture;
    sounds->PlaySfx(Sfx::UICrateOpen);
    sounds->Play3D(Sfx::UICrateOpen, {});
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_EQ(AudioLog::Count(), 0);
}

TEST_F(AudioServicesTest, FlatSoundsShareOneSourceWhosePitchIsTheLastDrawn) {
    SoundFxManager* sounds = MakeSoundManager();
    AudioLog::Clear();
    // Pitch is drawn within 0.1 on either side of 1, so a draw of 0 gives 0.9 and a draw of 1
    // gives 1.1.
    Random::ScriptValues({0.0f, 1.0f});  // first pitch 0.9, second 1.1
    sounds->PlaySfx(Sfx::UIButtonGeneric);
    sounds->PlaySfx(Sfx::UIButtonGeneric);
    // Both clicks still sound, although they share one source; the second does not cut off the
    // first.
    EXPECT_EQ(sounds->audioSource->oneShotsPlaying(), 2);
    EXPECT_FLOAT_EQ(sounds->audioSource->pitch(), 1.1f);
    // The pitch is set after the one-shot starts: the first sound began at the source's initial pitch.
    ASSERT_EQ(AudioLog::CountOneShots("click"), 2);
    EXPECT_FLOAT_EQ(AudioLog::entries()[0].pitch, 1.0f);
    // The second click starts with the pitch left by the first, so a draw takes effect one sound
    // late.
    EXPECT_FLOAT_EQ(AudioLog::entries()[1].pitch, 0.9f);
}

// The scripted values are used up in call order, so swapping the clip and pitch draws in either
// path would change the clip and the pitch checked here.
TEST_F(AudioServicesTest, RandomClipIsPickedAndTheDrawOrderDiffersBetweenFlatAnd3D) {
    SoundFxManager* sounds = MakeSoundManager();
    AudioLog::Clear();
    // Flat: the clip first (0.99 picks the second), then the pitch (0 gives 0.9).
    Random::ScriptValues({0.99f, 0.0f});
    sounds->PlaySfx(Sfx::Explosion);
    EXPECT_EQ(AudioLog::Last()->clip, "boom_b");
    EXPECT_FLOAT_EQ(sounds->audioSource->pitch(), 0.9f);
    // 3D: the pitch first (1 gives 1.1), then the clip (0 picks the first).
    Random::ScriptValues({1.0f, 0.0f});
    sounds->Play3D(Sfx::Explosion, {4, 0, 0});
    const AudioEvent* last = AudioLog::Last();
    EXPECT_EQ(last->clip, "boom_a");
    EXPECT_FLOAT_EQ(last->pitch, 1.1f);
    // Fully positional, and played from a child source at the given point, not from the manager's
    // own source.
    EXPECT_FLOAT_EQ(last->spatialBlend, 1.0f);
    EXPECT_EQ(last->source, "3DAudioSource");
    EXPECT_EQ(last->position, Vector3(4, 0, 0));
}

TEST_F(AudioServicesTest, ElevenOverlapping3DSoundsUseElevenSourcesThatAreReusedAfterwards) {
    SoundFxManager* sounds = MakeSoundManager();
    EXPECT_EQ(ChildrenNamed(sounds->gameObject(), "3DAudioSource"), SoundFxManager::kInitialSources);
    // Idle sources are disabled until a sound needs them.
    for (const auto& handler : sounds->audioSources) EXPECT_FALSE(handler.source->enabled());

    AudioLog::Clear();
    // No frame runs between these calls, so no sound can end and each needs a source of its own.
    for (int i = 0; i < 11; ++i) sounds->Play3D(Sfx::WeaponShot_Ak, {static_cast<float>(i), 0, 0});
    ASSERT_EQ(sounds->audioSources.size(), 11u);
    EXPECT_EQ(ChildrenNamed(sounds->gameObject(), "3DAudioSource"), 11);
    for (int i = 0; i < 11; ++i) {
        // Different positions show that a later sound did not move an earlier one.
        EXPECT_EQ(AudioLog::entries()[i].position, Vector3(static_cast<float>(i), 0, 0));
        EXPECT_FLOAT_EQ(AudioLog::entries()[i].volume, 0.5f);
    }

    // The 1 s clips end after 8 frames; the manager sees it on the frame after.
    engine.StepFrames(8, kDt);
    engine.Step(kDt);
    // Both flags must drop: the handler's own marks the entry as free for the next sound, and the
    // source's switches the component off.
    for (const auto& handler : sounds->audioSources) {
        EXPECT_FALSE(handler.enabled);
        EXPECT_FALSE(handler.source->enabled());
    }
    // A second round of the same size fits into the freed sources, so the list does not grow.
    for (int i = 0; i < 11; ++i) sounds->Play3D(Sfx::WeaponShot_Ak, {});
    EXPECT_EQ(sounds->audioSources.size(), 11u);
    EXPECT_EQ(ChildrenNamed(sounds->gameObject(), "3DAudioSource"), 11);
}

TEST_F(AudioServicesTest, SourcesStopGrowingAtTheCapAndTheOldestIsTakenOver) {
    SoundFxManager* sounds = MakeSoundManager();
    LogCapture capture;
    // Two plays more than the cap, with no frame between them, so not one source has been freed
    // when the cap is reached.
    for (int i = 0; i < SoundFxManager::kMaxSources + 2; ++i)
        sounds->Play3D(Sfx::WeaponShot_Ak, {static_cast<float>(i), 0, 0});
    EXPECT_EQ(sounds->audioSources.size(), static_cast<size_t>(SoundFxManager::kMaxSources));
    // Two takeovers give a single warning; busy scenes do not fill the log.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    // Plays 33 and 34 took the sources of plays 1 and 2.
    EXPECT_EQ(sounds->audioSources[0].transform->position(), Vector3(32, 0, 0));
    EXPECT_EQ(sounds->audioSources[1].transform->position(), Vector3(33, 0, 0));
    // The source taken over is playing the new sound, not merely moved to its place.
    EXPECT_TRUE(sounds->audioSources[0].source->isPlaying());
}

TEST_F(AudioServicesTest, AtTheCapASourceThatAlreadyWentSilentIsPreferred) {
    SoundFxManager* sounds = MakeSoundManager();
    LogCapture capture;
    for (int i = 0; i < SoundFxManager::kMaxSources; ++i) sounds->Play3D(Sfx::WeaponShot_Ak, {});
    // Source 5 ends early; nothing has freed it yet (no frame ran).
    sounds->audioSources[5].source->Stop();
    sounds->Play3D(Sfx::WeaponShot_Ak, {7, 7, 7});
    EXPECT_EQ(sounds->audioSources[5].transform->position(), Vector3(7, 7, 7));
    // The oldest source would have been next in line. It is still at the origin, so the silent one
    // was chosen instead.
    EXPECT_EQ(sounds->audioSources[0].transform->position(), Vector3::zero);
}

TEST_F(AudioServicesTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsSources) {
    SoundFxManager* first = MakeSoundManager("First");
    first->Play3D(Sfx::WeaponShot_Ak, {});
    // The reference turns false once its object is destroyed, so the removal can be checked
    // without keeping a dead pointer.
    Ref<GameObject> second = MakeSoundManager("Second")->gameObject();
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundFxManager::Instance(), first);
    EXPECT_EQ(first->audioSources.size(), static_cast<size_t>(SoundFxManager::kInitialSources));
    // The sound started before the second manager appeared still occupies its source.
    EXPECT_TRUE(first->audioSources[0].enabled);
}

TEST_F(AudioServicesTest, Sfx3DSetupCopiesTheManagersDistanceBehaviour) {
    SoundFxManager* sounds = MakeSoundManager();
    // Values set on the manager after it was created, so a match on the speaker must come from
    // copying and not from equal defaults.
    sounds->maxDistance = 25;
    sounds->rollOffCurve = AnimationCurve::Linear(0, 1, 1, 0.25f);
    GameObject* speaker = GameObject::Create("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    source->playOnAwake = false;
    speaker->AddComponent<Sfx3DSetup>();
    // The copy is made by the end of the first frame, so the manager has to exist before then.
    engine.Step(kDt);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Custom);
    EXPECT_FLOAT_EQ(source->maxDistance, 25);
    EXPECT_EQ(source->customRolloffCurve, sounds->rollOffCurve);
}

// Music and effects are set to opposite states, so mixing up their keys or mixer parameters would
// show.
TEST_F(AudioServicesTest, MuteSwitchesDriveTheMixerAndAreSaved) {
    struct Case {
        bool withMixer;
        bool muted;
        float db;
    };
    // The order matters: without a mixer the level stays at 0, the second case lowers it to -80,
    // and only then does a return to 0 prove that unmuting works.
    for (const Case c : {Case{false, true, 0}, Case{true, true, -80}, Case{true, false, 0}}) {
        MixLevels* mix = MakeMixLevels(c.withMixer);
        mix->SetMusicMuted(c.muted);
        mix->SetSfxMuted(!c.muted);
        EXPECT_FLOAT_EQ(Db("musicVol"), c.db);
        EXPECT_EQ(mix->MusicMuted(), c.muted);
        EXPECT_EQ(mix->SfxMuted(), !c.muted);
        // Written at the next safe point, once, not inside the frame: a crash after it loses nothing.
        EXPECT_TRUE(PlayerPrefs::saveRequested());
        // Pausing the application is the moment when the requested save is written.
        Application::SimulatePause(true);
        Application::SimulatePause(false);
        EXPECT_FALSE(PlayerPrefs::saveRequested());
        // Drops what was not written, so the values read next come from the stored copy.
        PlayerPrefs::SimulateCrash();
        EXPECT_EQ(PlayerPrefs::GetInt("musicMuted"), c.muted ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("sfxMuted"), c.muted ? 0 : 1);
    }
}

// An absent key, another number and the text "1" all read as not muted, so damaged settings leave
// the sound on.
TEST_F(AudioServicesTest, OnlyAStoredOneMeansMuted) {
    MixLevels* mix = MakeMixLevels(true);
    EXPECT_FALSE(mix->MusicMuted());
    PlayerPrefs::SetInt("musicMuted", 2);
    EXPECT_FALSE(mix->MusicMuted());
    PlayerPrefs::SetString("sfxMuted", "1");
    EXPECT_FALSE(mix->SfxMuted());
}

// Merely starting the music must not create keys or request a save, otherwise a player who touched
// no switch would get stored settings.
TEST_F(AudioServicesTest, ApplyingTheStoredSwitchesWritesNothing) {
    MakeMixLevels(true);
    MakeMusicManager();  // applies the stored switches
    EXPECT_FALSE(PlayerPrefs::HasKey("musicMuted"));
    EXPECT_FALSE(PlayerPrefs::HasKey("sfxMuted"));
    EXPECT_FALSE(PlayerPrefs::saveRequested());
}

TEST_F(AudioServicesTest, AMuteSurvivesARestartAndIsAppliedWhenTheMusicWakes) {
    MakeMixLevels(true)->SetMusicMuted(true);
    // Preferences restart before the engine, so the new managers read what was saved and not what
    // was in memory.
    prefs.Restart();
    RestartEngine();
    MakeMixLevels(true);
    EXPECT_FLOAT_EQ(Db("musicVol"), 0);  // a new engine's mixer starts at its defaults
    MakeMusicManager();
    EXPECT_FLOAT_EQ(Db("musicVol"), -80);
    // Effects were not muted, so applying the stored switches leaves their level at the default.
    EXPECT_FLOAT_EQ(Db("sfxVol"), 0);
}

TEST_F(AudioServicesTest, PlaySwitchesTracksOnlyOnADifferentKind) {
    MakeMixLevels(true);
    MusicManager* music = MakeMusicManager();
    // One track for each definition file written in SetUp; the Boss kind has none.
    ASSERT_EQ(music->tracks.size(), 3u);
    AudioLog::Clear();
    music->Play(TrackType::Home);
    // Four frames are 0.5 s. The playback time is still 0.5 after the second Play, which shows
    // that the track did not start over.
    engine.StepFrames(4, kDt);
    music->Play(TrackType::Home);  // keeps playing
    EXPECT_EQ(AudioLog::Count("home"), 1);
    EXPECT_FLOAT_EQ(music->audioSource->time(), 0.5f);
    EXPECT_FLOAT_EQ(music->audioSource->volume, 0.8f);
    EXPECT_TRUE(music->audioSource->loop);

    music->Play(TrackType::GameOver);
    EXPECT_EQ(AudioLog::Last()->clip, "over");
    EXPECT_FALSE(music->audioSource->loop);
    EXPECT_FLOAT_EQ(music->audioSource->volume, 1.0f);

    // Neither kind has a track. Something is started first each time so that there is music to
    // stop, and the current kind still changes to the silent one.
    for (TrackType silent : {TrackType::None, TrackType::Boss}) {
        music->Play(TrackType::Game);
        music->Play(silent);
        EXPECT_FALSE(music->audioSource->isPlaying());
        EXPECT_EQ(music->currentTrack, silent);
    }
}

TEST_F(AudioServicesTest, FadeTakesGameTimeHaltsWhilePausedAndThenPlaysTheNextTrack) {
    MakeMixLevels(true);
    MusicManager* music = MakeMusicManager();
    music->Play(TrackType::Game);  // volume 1: ten seconds of game time to silence
    engine.Step(0.1f);
    music->FadeoutAndPlay(TrackType::Home);
    // The current kind changes only when the fade is over, not when it is requested.
    EXPECT_EQ(music->currentTrack, TrackType::Game);

    Time::SetTimeScale(0);
    engine.StepFrames(50, 0.1f);
    // Only one step of 0.01 is gone, 0.1 s out of ten. A fade running on real time would have
    // fallen by about half during these 50 frames.
    EXPECT_FLOAT_EQ(music->audioSource->volume, 0.99f);
    Time::SetTimeScale(1);

    int frames = 0;
    // The limit of 200 frames, twice the expected number, turns a fade that does not end into a
    // failed check instead of an endless loop.
    while (music->currentTrack != TrackType::Home && frames < 200) {
        engine.Step(0.1f);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.1f, 10.0f, 0.15f);
    EXPECT_FLOAT_EQ(music->audioSource->volume, 0.8f);  // the new track's own volume
    EXPECT_EQ(AudioLog::Last()->clip, "home");
    EXPECT_FALSE(music->fading());
}

TEST_F(AudioServicesTest, ASecondFadeRestartsFromTheVolumeReached) {
    MakeMixLevels(true);
    MusicManager* music = MakeMusicManager();
    music->Play(TrackType::Game);
    engine.Step(0.1f);
    music->FadeoutAndPlay(TrackType::Home);
    engine.StepFrames(50, 0.1f);  // about half way
    const float reached = music->audioSource->volume;
    music->FadeoutAndPlay(TrackType::GameOver);
    // The new request must not jump back to full volume, which would be heard as a burst.
    EXPECT_FLOAT_EQ(music->audioSource->volume, reached);
    int frames = 0;
    // Leaves the loop on any change of track, so the next check can tell whether the first target,
    // Home, was really dropped.
    while (music->currentTrack == TrackType::Game && frames < 200) {
        engine.Step(0.1f);
        ++frames;
    }
    EXPECT_EQ(music->currentTrack, TrackType::GameOver);
    // The fading speed stays the same: from a volume of 0.5 it takes about 5 s, not another ten.
    EXPECT_NEAR(frames * 0.1f, reached * 10, 0.15f);
    // The same kind as the current one is ignored.
    music->FadeoutAndPlay(TrackType::GameOver);
    EXPECT_FALSE(music->fading());
}

TEST_F(AudioServicesTest, MusicFollowsThePlayersAimPointWithTheOrbitCamerasRotation) {
    MakeMixLevels(true);
    MusicManager* music = MakeMusicManager();
    engine.Step(kDt);
    EXPECT_EQ(music->transform()->position(), Vector3::zero);  // no player yet: stays put

    GameObject* player = GameObject::Create("Player");
    GameObject* aim = GameObject::Create("AimTarget", player->transform());
    aim->transform()->SetLocalPosition({0, 1.5f, 0});
    // With the aim point 1.5 above it, the player at (3, 0, 4) puts the expected position at (3,
    // 1.5, 4).
    player->transform()->SetPosition({3, 0, 4});
    player->AddComponent<CPlayer>()->target = aim->transform();
    GameObject* cam = GameObject::Create("OrbitCam");
    cam->transform()->SetRotation(Quaternion::Euler(10, 90, 0));
    // Only its presence matters here; it does not run.
    cam->AddComponent<ThirdPersonOrbitCam>()->SetEnabled(false);

    engine.Step(kDt);
    EXPECT_EQ(music->transform()->position(), Vector3(3, 1.5f, 4));
    // The player is not rotated, so this rotation can only come from the camera.
    EXPECT_EQ(music->transform()->rotation(), Quaternion::Euler(10, 90, 0));
}

}  // namespace

/*
 * Brings up the music, mix and sound effect services from the registered templates and checks them
 * through recorded sounds, captured log entries and mixer parameters. The fixture registers the
 * templates before it creates the engine, and the services then appear on the first Instance()
 * call of a test. The mixer and the stored preferences are the state the services share, so the
 * mute test rebuilds the engine around them to see what persists. The effect pools are built last,
 * on top of the sound service.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/VfxPools.h"
#include "content/templates/FoundationTemplates.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/math/Random.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/core/effects/VfxManager.h"
#include "game/core/sound/MixLevels.h"
#include "game/core/sound/MusicManager.h"
#include "game/core/sound/SoundFxManager.h"

using namespace engine;
using namespace drennvale;

namespace {

// The engine sits in an optional so that a test can destroy and rebuild it midway, while prefs
// stays alive across the swap.
class FoundationContentTest : public ::testing::Test {
protected:
    AudioLog::Recording recording;  // the sounds played are checked
    void SetUp() override {
        // These resets act on static state, which would otherwise carry over from an earlier test
        // in the same process.
        Resources::ResetRoot();
        Resources::ClearCache();
        Random::Reset();
        content::RegisterFoundationTemplates();
        content::RegisterFoundationTemplates();  // idempotent
        engineSlot.emplace();
    }
    void TearDown() override { engineSlot.reset(); }

    static float Db(std::string_view parameter) {
        // Starts at 1, a level no test expects, so a lookup that writes nothing cannot pass for 0
        // or -80.
        float value = 1;
        AudioMixer::Find(content::kMasterMixer)->GetFloat(parameter, value);
        return value;
    }

    ScopedTempPrefs prefs;
    std::optional<Engine> engineSlot;
};

TEST_F(FoundationContentTest, EverySoundAndTrackAssetLoadsWithItsClipsInTheManifest) {
    LogCapture capture;
    MusicManager* music = MusicManager::Instance();
    SoundFxManager* sounds = SoundFxManager::Instance();
    ASSERT_NE(sounds, nullptr);  // arrives with the mix levels the music manager asks for
    EXPECT_TRUE(capture.entries().empty()) << capture.entries().front().text;

    EXPECT_EQ(music->tracks.size(), 3u);
    for (TrackType kind : {TrackType::Home, TrackType::Game, TrackType::GameOver})
        ASSERT_TRUE(music->tracks.count(kind)) << static_cast<int>(kind);
    for (Sfx id : {Sfx::UIPopupClose, Sfx::UIButtonBuy, Sfx::UIButtonGeneric}) EXPECT_TRUE(sounds->sounds.count(id));
    // The iterator does not descend and counts each directory entry, so a stray file or subfolder
    // in Sfx breaks this equality just as a missing sound does.
    EXPECT_EQ(sounds->sounds.size(),
              static_cast<size_t>(std::distance(std::filesystem::directory_iterator(Resources::Root() / "Sfx"), {})));
    for (const auto& [id, sound] : sounds->sounds) {
        // Equal lengths show that no listed clip was dropped on loading; the loop below then rules
        // out empty ones.
        EXPECT_EQ(sound.randomClip.size(), sound.data.randomClip.size());
        for (const auto& clip : sound.randomClip) EXPECT_FALSE(clip.empty()) << ToString(id);
        // A sound may name no single clip, so only a named one has to have loaded.
        if (!sound.data.clip.empty()) {
            EXPECT_FALSE(sound.clip.empty()) << ToString(id);
        }
    }
    for (const auto& [kind, track] : music->tracks) EXPECT_TRUE(Resources::Clip(track.clip)) << track.clip;
}

TEST_F(FoundationContentTest, TheServicesAreKeptAcrossSceneLoadsAndTheMenuMusicPlays) {
    MusicManager* music = MusicManager::Instance();
    AudioLog::Clear();
    music->Play(TrackType::Home);
    EXPECT_EQ(AudioLog::Last()->clip, "music_home");
    EXPECT_EQ(AudioLog::Last()->mixerGroup, "Music");
    SoundFxManager::Instance()->PlaySfx(Sfx::UIButtonGeneric);
    EXPECT_EQ(AudioLog::Last()->clip, "UIButtonGeneric");
    EXPECT_EQ(AudioLog::Last()->mixerGroup, "Sfx");
    EXPECT_TRUE(music->gameObject()->scene()->isPersistent());
    EXPECT_TRUE(MixLevels::Instance()->gameObject()->scene()->isPersistent());
    // The effect pool test relies on this shared object when it reaches the sound manager through
    // MixLevels.
    EXPECT_EQ(MixLevels::Instance()->gameObject(), SoundFxManager::Instance()->gameObject());
}

TEST_F(FoundationContentTest, DeliberateGapsTakeTheErrorPaths) {
    MusicManager* music = MusicManager::Instance();
    SoundFxManager* sounds = SoundFxManager::Instance();
    AudioLog::Clear();
    LogCapture capture;
    sounds->PlaySfx(Sfx::WeaponShot_Nuke);
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{"please add sfx WeaponShot_Nuke"});
    capture.Clear();
    music->Play(TrackType::Game);
    music->Play(TrackType::Boss);  // no track: the music stops
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_FALSE(music->audioSource->isPlaying());
    EXPECT_EQ(AudioLog::Count("music_game"), 1);
    // The single entry is music_game, so neither the missing effect nor the missing track was
    // recorded as played.
    EXPECT_EQ(AudioLog::Count(), 1);
}

TEST_F(FoundationContentTest, AMuteSurvivesARestartOfTheProcess) {
    MixLevels::Instance()->SetMusicMuted(true);
    MusicManager::Instance();
    EXPECT_FLOAT_EQ(Db("musicVol"), -80);

    // The old engine goes before the preferences restart and the new one comes after it, so the
    // mute can only return from what was stored.
    engineSlot.reset();
    prefs.Restart();
    engineSlot.emplace();
    EXPECT_FLOAT_EQ(Db("musicVol"), 0);  // a fresh mixer
    MusicManager::Instance();            // waking applies the stored switches
    EXPECT_FLOAT_EQ(Db("musicVol"), -80);
    EXPECT_FLOAT_EQ(Db("sfxVol"), 0);
    EXPECT_TRUE(MixLevels::Instance()->MusicMuted());
}

TEST_F(FoundationContentTest, TheStageEffectPoolsServeEveryKindWithTheirSounds) {
    SoundFxManager* sounds = MixLevels::Instance()->GetComponent<SoundFxManager>();
    ASSERT_NE(sounds, nullptr);
    GameObject* root = content::BuildVfxPools();
    auto* vfx = root->GetComponent<VfxManager>();
    EXPECT_EQ(VfxManager::Instance(), vfx);
    EXPECT_EQ(vfx->pools.size(), static_cast<size_t>(kVfxTypeCount));

    LogCapture capture;
    for (int kind = 0; kind < kVfxTypeCount; ++kind) {
        const VfxType type = static_cast<VfxType>(kind);
        // Cleared for each kind, so the count below is 0 or 1 for this effect alone.
        AudioLog::Clear();
        PoolItem* item = vfx->OnShowPoolItem(type, {1, 2, 3}, Quaternion::identity);
        ASSERT_NE(item, nullptr) << ToString(type);
        EXPECT_EQ(item->transform()->position(), Vector3(1, 2, 3));
        const Sfx sound = vfx->pools[type]->sound;
        EXPECT_EQ(AudioLog::Count(), sound == Sfx::None ? 0 : 1) << ToString(type);
    }
    EXPECT_TRUE(capture.entries().empty()) << capture.entries().front().text;

    // Explosions hand themselves back after their despawn time.
    PoolItem* boom = vfx->OnShowPoolItem(VfxType::GenericExplosion, {}, Quaternion::identity);
    // 160 frames of 0.02 s make 3.2 s of simulated time.
    engineSlot->StepFrames(160, 0.02f);
    EXPECT_FALSE(boom->Active());
    vfx->HideAll();
}

}  // namespace

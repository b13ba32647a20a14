/*
 * Checks the preferences wrapper against a temporary store: defaults on a fresh store, values kept
 * across a save and restart, and deletion. Each test creates its own ScopedTempPrefs first, since
 * the wrapper's calls are static and work on whichever store is current. Two tests walk the
 * PrefKeys::all table, so a key added there is covered without editing them.
 */
#include "game/core/utilities/PrefsWrapper.h"

#include <gtest/gtest.h>

#include "engine/data/ScopedTempPrefs.h"

namespace drennvale {
namespace {

TEST(PrefsWrapper, FreshStoreReadsEveryKeysDefault) {
    engine::ScopedTempPrefs prefs;
    for (const PrefKeys::Entry& entry : PrefKeys::all) {
        // Absent everywhere: ints read 0, flags count as unset, strings are empty.
        EXPECT_FALSE(PrefsWrapper::HasKey(entry.key)) << entry.key;
        EXPECT_EQ(PrefsWrapper::GetInt(entry.key), 0) << entry.key;
        EXPECT_EQ(PrefsWrapper::GetString(entry.key), "") << entry.key;
        // A caller's fallback replaces the empty default only because the key is absent.
        EXPECT_EQ(PrefsWrapper::GetString(entry.key, "fallback"), "fallback") << entry.key;
        EXPECT_EQ(PrefsWrapper::GetFloat(entry.key), 0.0f) << entry.key;
    }
}

TEST(PrefsWrapper, ValuesSurviveASaveAndRestart) {
    engine::ScopedTempPrefs prefs;
    PrefsWrapper::SetString(PrefKeys::deviceId, "device-1");
    PrefsWrapper::SetInt(PrefKeys::musicMuted, 1);
    PrefsWrapper::SetFloat("volume", 0.25f);
    EXPECT_TRUE(PrefsWrapper::Save());
    // Restart stands for a new run of the game, so the reads below can succeed only from what Save
    // wrote.
    prefs.Restart();
    EXPECT_EQ(PrefsWrapper::GetString(PrefKeys::deviceId), "device-1");
    EXPECT_EQ(PrefsWrapper::GetInt(PrefKeys::musicMuted), 1);
    EXPECT_EQ(PrefsWrapper::GetFloat("volume"), 0.25f);

    PrefsWrapper::DeleteKey(PrefKeys::deviceId);
    EXPECT_FALSE(PrefsWrapper::HasKey(PrefKeys::deviceId));
    EXPECT_TRUE(PrefsWrapper::HasKey(PrefKeys::musicMuted));
}

TEST(PrefsWrapper, DeleteAllEmptiesTheStoreForGood) {
    engine::ScopedTempPrefs prefs;
    for (const PrefKeys::Entry& entry : PrefKeys::all) {
        // Keys are written with the type their table entry declares; each one needs a value, or
        // its absence after DeleteAll would prove nothing.
        if (entry.kind == PrefKeys::Kind::String) {
            PrefsWrapper::SetString(entry.key, "x");
        } else {
            PrefsWrapper::SetInt(entry.key, 1);
        }
    }
    PrefsWrapper::Save();
    PrefsWrapper::DeleteAll();
    // The deletion is saved too, so the restart reads the emptied store and not the values from
    // the first save.
    PrefsWrapper::Save();
    prefs.Restart();
    // Like a fresh install: the notification flags are gone too.
    for (const PrefKeys::Entry& entry : PrefKeys::all) EXPECT_FALSE(PrefsWrapper::HasKey(entry.key)) << entry.key;
}

}  // namespace
}  // namespace drennvale

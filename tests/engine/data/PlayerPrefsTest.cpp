/*
 * Tests a static store of typed values that is kept in a file. ScopedTempPrefs points the store at
 * a temporary file for the length of a test, so the tests can share the static calls without
 * touching a player's data. Setters and deletes change memory, and the file follows on Save, on a
 * normal quit, or at a later point after RequestSave. SimulateCrash followed by Open shows what
 * had reached the disk, and Restart shows what a normal quit keeps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the next call opens the file.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A file that cannot be opened gives an empty string and no error, so a missing file fails the
// later comparison or search.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

TEST(PlayerPrefs, FreshStoreReadsDefaults) {
    ScopedTempPrefs prefs;
    EXPECT_EQ(PlayerPrefs::Path(), prefs.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("tutorial"));
    EXPECT_EQ(PlayerPrefs::GetInt("musicMuted"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("currentChapter", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("deviceId"), "");
    EXPECT_EQ(PlayerPrefs::GetString("deviceId", "none"), "none");
    // Reading, even with defaults, must not create the file.
    EXPECT_FALSE(fs::exists(prefs.path()));
}

TEST(PlayerPrefs, ValuesSurviveSaveAndReopenWithTheirTypes) {
    ScopedTempPrefs prefs;
    PlayerPrefs::SetInt("int", -2147483647 - 1);
    PlayerPrefs::SetFloat("float", 0.1f);
    PlayerPrefs::SetFloat("inf", INFINITY);
    PlayerPrefs::SetString("saved_game", "{\"a\":\"\xC3\xA9\"}");
    PlayerPrefs::SetString("empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Drops the values in memory without saving, so what is read after Open can come from nowhere
    // but the file.
    PlayerPrefs::SimulateCrash();
    PlayerPrefs::Open(prefs.path());
    EXPECT_EQ(PlayerPrefs::GetInt("int"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), 0.1f);
    // JSON has no number for infinity, so this value needs a form of its own in a JSON file to
    // survive.
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), INFINITY);
    EXPECT_EQ(PlayerPrefs::GetString("saved_game"), "{\"a\":\"\xC3\xA9\"}");
    // An empty string is a stored value and not a missing key, which is why the default "x" is not
    // returned below.
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    // No temporary file is left behind.
    EXPECT_FALSE(fs::exists(prefs.path().string() + ".tmp"));
}

TEST(PlayerPrefs, UnsavedWriteIsLostOnCrashButKeptThroughQuit) {
    ScopedTempPrefs prefs;
    PlayerPrefs::SetInt("tutorial", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("quality_changed", 1);
    // The delete is as unsaved as the write before it, so after the crash the key is back.
    PlayerPrefs::DeleteKey("tutorial");
    PlayerPrefs::SimulateCrash();
    PlayerPrefs::Open(prefs.path());
    EXPECT_TRUE(PlayerPrefs::HasKey("tutorial"));
    EXPECT_FALSE(PlayerPrefs::HasKey("quality_changed"));

    PlayerPrefs::SetInt("quality_changed", 1);
    prefs.Restart();  // a normal quit saves
    EXPECT_EQ(PlayerPrefs::GetInt("quality_changed"), 1);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // Reopened lazily: still the temporary file, never the player's own.
    EXPECT_EQ(PlayerPrefs::GetInt("quality_changed"), 1);
    EXPECT_EQ(PlayerPrefs::Path(), prefs.path());
}

TEST(PlayerPrefs, CorruptFileIsMovedAsideAndReplacedByEmptyStore) {
    // The texts fail at different stages: torn JSON, a root that is not an object, entries whose
    // value does not match the type in "t", an unknown type, and an entry that is no object.
    // 4294967296 is 2^32, which no 32-bit int can hold.
    const char* corrupt[] = {
        "{\"deviceId\":{\"t\":\"string\",\"v\":\"secret-id",  // torn
        "[1,2]",
        "{\"a\":{\"t\":\"int\",\"v\":\"5\"}}",
        "{\"a\":{\"t\":\"int\",\"v\":4294967296}}",
        "{\"a\":{\"t\":\"color\",\"v\":1}}",
        "{\"a\":{\"t\":\"float\",\"v\":1e39}}",  // no float holds it
        "{\"a\":5}",
    };
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        ScopedTempPrefs prefs;
        // Lets go of the current store without writing, so that the text planted next is what Open
        // finds.
        PlayerPrefs::SimulateCrash();
        WriteText(prefs.path(), text);
        WriteText(prefs.path().string() + ".corrupt", "older");  // the first aside name is taken
        LogCapture capture;
        PlayerPrefs::Open(prefs.path());
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_TRUE(capture.ContainsError("Preferences file \"" + prefs.path().string() + "\" is corrupt ("));
        EXPECT_TRUE(capture.ContainsError("moved aside to \"" + prefs.path().string() + ".corrupt.1\""));
        // The message names the file but must not repeat its contents, since a log may be read by
        // others and the file can hold values such as a device id.
        EXPECT_FALSE(capture.Contains("secret-id"));
        EXPECT_EQ(ReadText(prefs.path().string() + ".corrupt.1"), text);
        EXPECT_EQ(ReadText(prefs.path().string() + ".corrupt"), "older");
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        // With the corrupt file moved away its path is free again, so the store can save there as
        // usual.
        PlayerPrefs::SetInt("a", 2);
        EXPECT_TRUE(PlayerPrefs::Save());
        prefs.Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    }
}

TEST(PlayerPrefs, GetOfAnotherTypeReturnsTheDefaultAndSetReplacesTheType) {
    ScopedTempPrefs prefs;
    PlayerPrefs::SetString("k", "7");
    // Types are not converted: the string "7" is not parsed into a number, and further down the
    // int 7 is not widened to a float either.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.5f), 2.5f);
    PlayerPrefs::SetInt("k", 7);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.0f), 1.0f);
}

TEST(PlayerPrefs, DeleteKeyDeleteAllAndHasKey) {
    ScopedTempPrefs prefs;
    PlayerPrefs::SetInt("AskedPermissionNotification", 1);
    PlayerPrefs::SetInt("HasNotificationPermission", 1);
    PlayerPrefs::SetString("deviceId", "d");
    PlayerPrefs::DeleteKey("deviceId");
    // Deleting a key that was never set is allowed and changes nothing.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("deviceId"));
    EXPECT_TRUE(PlayerPrefs::HasKey("HasNotificationPermission"));
    // Puts the keys on disk first. Otherwise their absence after Restart would not show that
    // DeleteAll reaches the file.
    PlayerPrefs::Save();
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("AskedPermissionNotification"));
    prefs.Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("AskedPermissionNotification"));
    EXPECT_FALSE(PlayerPrefs::HasKey("HasNotificationPermission"));
}

TEST(PlayerPrefs, AnUnreadableFileIsNeverSavedOverAndValuesStayInMemory) {
    ScopedTempPrefs prefs;
    fs::create_directories(prefs.folder() / "blocked");
    LogCapture capture;
    PlayerPrefs::Open(prefs.folder() / "blocked");  // a folder where the file should be
    EXPECT_TRUE(capture.ContainsError("Could not read preferences file \""));
    // A path that cannot be read is not handled like a corrupt file: it stays where it is and is
    // not moved aside.
    EXPECT_TRUE(fs::is_directory(prefs.folder() / "blocked"));
    PlayerPrefs::SetInt("x", 1);
    // The store never learned what is at this path, so saving could destroy it. Save reports
    // failure and the value remains readable from memory.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(capture.ContainsError("Not saving preferences over \""));
    EXPECT_TRUE(fs::is_directory(prefs.folder() / "blocked"));
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    PlayerPrefs::SimulateCrash();
}

TEST(PlayerPrefs, DefaultPathFollowsOverrideAndDataFolder) {
    ScopedTempPrefs prefs;
    // Copies the value, because the pointer from getenv may no longer be valid once the
    // environment changes. An unset variable stays distinct from an empty one, so that it can be
    // unset again.
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto prefsFile = keep("DRENN_PREFS_FILE"), xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    ::setenv("DRENN_PREFS_FILE", "/some/where/p.json", 1);
    // The override is the whole path and wins over the others. Without it drennvale/prefs.json is
    // added to XDG_DATA_HOME, and without that to .local/share under HOME, so the variables are
    // removed in this order.
    EXPECT_EQ(PlayerPrefs::DefaultPath(), "/some/where/p.json");
    ::unsetenv("DRENN_PREFS_FILE");
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(PlayerPrefs::DefaultPath(), "/xdg/drennvale/prefs.json");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(PlayerPrefs::DefaultPath(), "/home/p/.local/share/drennvale/prefs.json");
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    // The environment belongs to the whole process, so later tests would see these changes. The
    // checks above use EXPECT and not ASSERT, so a failed one still gets here.
    restore("DRENN_PREFS_FILE", prefsFile);
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
    EXPECT_EQ(PlayerPrefs::Path(), prefs.path());  // an open store is not affected
}

// A save asked for inside a frame waits for the next safe point, and however often it was asked it is
// written once there.
TEST(PlayerPrefs, AnAskedSaveIsWrittenOnceAtTheNextSafePoint) {
    enum class Point { Pause, Quit, SceneChange };
    for (const Point point : {Point::Pause, Point::Quit, Point::SceneChange}) {
        ScopedTempPrefs prefs;
        Engine engine;
        // Gives the scene change a target that does nothing. The registry is static, so it is
        // cleared at the end of each pass.
        SceneManager::Register(0, "Next", [] {});
        EXPECT_TRUE(PlayerPrefs::SaveIfRequested());  // nothing asked: nothing written
        EXPECT_FALSE(fs::exists(prefs.path()));
        PlayerPrefs::SetInt("musicMuted", 1);
        PlayerPrefs::RequestSave();
        // Set after the first request and still expected in the file, because the values are taken
        // when the write happens and not when it was asked for.
        PlayerPrefs::SetInt("sfxMuted", 1);
        PlayerPrefs::RequestSave();
        // An ordinary frame does not count as a point for saving, so the request stays open and no
        // file appears.
        engine.Step(1.0f / 60.0f);
        EXPECT_FALSE(fs::exists(prefs.path()));
        EXPECT_TRUE(PlayerPrefs::saveRequested());
        switch (point) {
            case Point::Pause:
                Application::SimulatePause(true);
                Application::SimulatePause(false);
                break;
            case Point::Quit: engine.DispatchApplicationQuit(); break;
            case Point::SceneChange:
                SceneManager::LoadScene("Next");
                // Gives the engine a frame in which to carry out the scene change before the
                // request is checked.
                engine.Step(1.0f / 60.0f);
                break;
        }
        EXPECT_FALSE(PlayerPrefs::saveRequested());
        const std::string written = ReadText(prefs.path());
        EXPECT_NE(written.find("sfxMuted"), std::string::npos);
        // Removing the file makes a second write visible, since it would bring the file back.
        fs::remove(prefs.path());
        Application::SimulatePause(true);  // answered: the next safe point writes nothing
        Application::SimulatePause(false);
        EXPECT_FALSE(fs::exists(prefs.path()));
        SceneManager::ClearRegistry();
    }
}

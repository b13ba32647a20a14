/*
 * Opens the settings screen through taps and compares, for each switch, what is drawn with the
 * state behind it: mixer mutes, quality level, notifications and saved preferences. The fixture
 * signs in and loads the menu before a test looks anything up, so paths such as
 * Screens/Settings/HD resolve. Quality and application state is static and outlives a test, which
 * is why the fixture resets it. The quit confirmation, reached from the same menu, is checked at
 * the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AutoQuality.h"
#include "game/core/sound/MixLevels.h"
#include "game/services/NotificationMgr.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/screens/UISettingsButton.h"
#include "tests/content/MenuSupport.h"

namespace content {
namespace {

using drennvale::PopupType;
using drennvale::SettingType;
using drennvale::UISettingsButton;

class MenuSettingsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Must come before LoadMenu, so the menu starts from the default quality and not from a
        // level an earlier test left behind.
        engine::QualitySettings::Reset();
        SignedIn();
        LoadMenu();
        popups = drennvale::UIPopupManagerMain::Instance();
    }
    void TearDown() override {
        engine::QualitySettings::Reset();
        engine::Application::Reset();
        MenuFixture::TearDown();
    }
    void OpenSettings() {
        ASSERT_TRUE(Tap("BottomBar/Settings"));
        Frames(2);
        ASSERT_TRUE(Find("Screens/Settings")->activeInHierarchy());
    }
    // Hiding and showing the screen makes the switches read their sources again. No frame is
    // stepped, so the redraw has to happen during activation itself.
    void Reopen() {
        Find("Screens/Settings")->SetActive(false);
        Find("Screens/Settings")->SetActive(true);
    }
    // The switch's drawing agrees with `on`.
    void ExpectDrawn(const std::string& path, bool on) {
        // The two drawings must be exact opposites and bValue must match them, because a switch
        // with a stale bValue could look right and still flip the wrong way at the next tap.
        EXPECT_EQ(Find(path + "/settingOn")->activeSelf(), on) << path;
        EXPECT_EQ(Find(path + "/settingOff")->activeSelf(), !on) << path;
        EXPECT_EQ(Get<UISettingsButton>(path)->bValue, on) << path;
    }

    drennvale::UIPopupManagerMain* popups = nullptr;
};

TEST_F(MenuSettingsTest, EachSwitchReadsItsSourceAndATapFlipsWritesAndRedrawsIt) {
    struct Case {
        const char* path;
        const char* name;
        std::function<bool()> source;
    };
    // Each source is a function, so it is read afresh before and after a tap. The mutes are
    // negated because a switch is on when sound is heard, and HD is on at level 2 alone, so level
    // 1 counts as off.
    const Case cases[] = {
        {"Screens/Settings/Music", "MUSIC", [] { return !drennvale::MixLevels::Instance()->MusicMuted(); }},
        {"Screens/Settings/Sfx", "SFX", [] { return !drennvale::MixLevels::Instance()->SfxMuted(); }},
        {"Screens/Settings/HD", "HD", [] { return engine::QualitySettings::GetQualityLevel() == 2; }},
        {"Screens/Settings/Notifications", "NOTIFICATIONS",
         [] { return drennvale::NotificationMgr::NotificationsEnabled(); }},
    };
    OpenSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Get<engine::Text>(std::string(c.path) + "/settingName")->text(), c.name);
        // The starting state is read, not assumed; the second tap restores it, so a case leaves
        // nothing changed for the next one.
        const bool before = c.source();
        ExpectDrawn(c.path, before);
        const int sounds = Played("UIButtonGeneric");
        ASSERT_TRUE(Tap(c.path));
        EXPECT_EQ(Played("UIButtonGeneric"), sounds + 1);
        EXPECT_EQ(c.source(), !before);
        ExpectDrawn(c.path, !before);
        ASSERT_TRUE(Tap(c.path));
        EXPECT_EQ(c.source(), before);
        ExpectDrawn(c.path, before);
    }
    // The default of -1 tells a key that was never written from a saved 0, which is what two taps
    // must leave.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("musicMuted", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sfxMuted", -1), 0);
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

TEST_F(MenuSettingsTest, AMusicMuteSurvivesARestart) {
    OpenSettings();
    ASSERT_TRUE(Tap("Screens/Settings/Music"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("musicMuted"), 1);
    prefs.Restart();
    Reopen();
    EXPECT_TRUE(drennvale::MixLevels::Instance()->MusicMuted());
    ExpectDrawn("Screens/Settings/Music", false);
}

TEST_F(MenuSettingsTest, HDOffAndOnKeepsHighQualityAndStopsTheAutomaticDropForGood) {
    OpenSettings();
    // Off is level 1 and on is level 2, so two taps end where they began. What remains is the
    // quality_changed mark, and the automatic drop must stay away from then on.
    ASSERT_TRUE(Tap("Screens/Settings/HD"));
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    ASSERT_TRUE(Tap("Screens/Settings/HD"));
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    engine::PlayerPrefs::SimulateCrash();  // saved when written: a killed process keeps the choice
    EXPECT_EQ(engine::PlayerPrefs::GetInt("quality_changed"), 1);
    drennvale::AutoQuality::Instance()->Run();  // the next stage start
    EXPECT_FALSE(drennvale::AutoQuality::Instance()->measuring());
    Seconds(11);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
}

TEST_F(MenuSettingsTest, ASwitchChangedElsewhereShowsItsSourceAndItsFirstTapSetsTheOpposite) {
    OpenSettings();
    ExpectDrawn("Screens/Settings/HD", true);
    // The sources change while the screen is hidden, so the switches have to pick it up when shown
    // again. HD was drawn on at level 2; if its tap still worked from that old value it would
    // write level 1, not the expected 2.
    Find("Screens/Settings")->SetActive(false);
    engine::QualitySettings::SetQualityLevel(1);  // as the automatic drop does
    drennvale::NotificationMgr::ToggleNotifications(!drennvale::NotificationMgr::NotificationsEnabled());
    const bool notifications = drennvale::NotificationMgr::NotificationsEnabled();
    Find("Screens/Settings")->SetActive(true);
    ExpectDrawn("Screens/Settings/HD", false);
    ExpectDrawn("Screens/Settings/Notifications", notifications);
    ASSERT_TRUE(Tap("Screens/Settings/HD"));
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    ASSERT_TRUE(Tap("Screens/Settings/Notifications"));
    EXPECT_EQ(drennvale::NotificationMgr::NotificationsEnabled(), !notifications);
}

TEST_F(MenuSettingsTest, ASwitchOfNoTypeLogsAndChangesNothing) {
    OpenSettings();
    auto* rect = engine::RectTransform::Create("Unset", Find("Screens/Settings")->transform());
    // Kept inactive until both drawings are assigned, so that the component's first activation
    // finds them. Its type is never set, which leaves None.
    rect->gameObject()->SetActive(false);
    auto* button = rect->gameObject()->AddComponent<UISettingsButton>();
    auto* on = engine::RectTransform::Create("settingOn", rect);
    auto* off = engine::RectTransform::Create("settingOff", rect);
    button->settingOn = on->gameObject();
    button->settingOff = off->gameObject();
    rect->gameObject()->SetActive(true);
    ASSERT_EQ(log.Errors(), std::vector<std::string>{"undefined settingType None"});
    const int quality = engine::QualitySettings::GetQualityLevel();
    button->OnClickToggleSetting();
    // One error from the activation plus two from the click gives 3.
    EXPECT_EQ(log.Errors().size(), 3u) << "the write and the redraw";
    EXPECT_TRUE(on->gameObject()->activeSelf());
    EXPECT_TRUE(off->gameObject()->activeSelf()) << "keeps its look";
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), quality);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("quality_changed"));
}

TEST_F(MenuSettingsTest, TheQuitConfirmationQuitsOrClosesLikeTheBackKey) {
    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    Frames(2);
    ASSERT_TRUE(popups->IsShowing(PopupType::QuitConfirmation));
    const int closes = Played("UIPopupClose");
    ASSERT_TRUE(Tap("Popups/QuitConfirmation/panel/btnCancel"));
    EXPECT_FALSE(popups->IsShowing(PopupType::QuitConfirmation));
    EXPECT_EQ(Played("UIPopupClose"), closes + 1);

    // Opened directly this time, so the Escape that follows has a popup to close.
    popups->ShowPopup(PopupType::QuitConfirmation);
    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(popups->IsShowing(PopupType::QuitConfirmation));
    EXPECT_EQ(Played("UIPopupClose"), closes + 2);
    EXPECT_FALSE(engine::Application::quitRequested());

    popups->ShowPopup(PopupType::QuitConfirmation);
    ASSERT_TRUE(Tap("Popups/QuitConfirmation/panel/btnConfirm"));
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace content

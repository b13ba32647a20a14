/*
 * Checks which screen the menu shows, how the bottom bar follows it, how the canvas adapts to the
 * screen's shape, and how one popup can stand alone over a running stage. Control runs both ways
 * between bar and screens: a tapped button shows its screen, and a screen shown by code selects
 * its button or hides the bar. The stage tests hide the menu first to stand for a stage in front,
 * then call ShowPopupOnly, and expect the menu hidden again once the popup is gone.
 */
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/audio/AudioLog.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "game/ui/UIBottomBar.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/UITopBar.h"
#include "tests/content/MenuSupport.h"

namespace content {
namespace {

using drennvale::PopupType;
using drennvale::ScreenType;
using drennvale::UIBottomBar;
using drennvale::UIBottomBarButton;
using drennvale::UIMainMenu;
using drennvale::UIPopupManagerMain;
using drennvale::UIScreenManager;
using drennvale::UITopBar;

// The last two have no button in the bottom bar, so showing them hides the bar.
constexpr const char* kScreenNames[] = {"Store", "Equip", "Maps", "Skills", "Settings", "Fuse", "StageRewards"};
constexpr const char* kBarNames[] = {"Store", "Equip", "Maps", "Skills", "Settings"};
// An even share of the 1080 wide bar is 216. The selected button takes 1.7 shares, 367.2, and the
// four others 0.825 each, together 712.8, so the widths still add up to 1080.
constexpr float kButtonWidth = 1080.0f / 5;

class MenuScreensTest : public MenuFixture {
protected:
    // Returns the names in the order of kScreenNames. A screen that is not in the hierarchy is
    // passed over without a failure, which the test that destroys Fuse relies on.
    std::vector<std::string> ActiveScreens() {
        std::vector<std::string> active;
        for (const char* name : kScreenNames)
            if (engine::Transform* screen = Root()->transform()->Find(std::string("Screens/") + name);
                screen && screen->gameObject()->activeSelf())
                active.emplace_back(name);
        return active;
    }
    UIBottomBarButton* Button(const char* name) { return Get<UIBottomBarButton>(std::string("BottomBar/") + name); }
};

TEST_F(MenuScreensTest, NothingSwitchesInTheFirstFrameThenTheMapIsShownWithItsButtonSelected) {
    SignedIn();
    // With false the first frame is not run, so the state before the first switch can be looked
    // at.
    LoadMenu(false);
    EXPECT_EQ(ActiveScreens().size(), 7u) << "every screen is as authored until the first frame ends";
    Frames(1);
    EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"Maps"});
    EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen(), ScreenType::Maps);
    EXPECT_TRUE(Find("BottomBar")->activeSelf());

    UIBottomBarButton* maps = Button("Maps");
    EXPECT_FLOAT_EQ(maps->rectTransform->sizeDelta().x, kButtonWidth * 1.7f);
    // The selected icon is lifted by 25 from its authored place and enlarged by 15 percent; the
    // others must sit exactly at origPos with scale 1.
    EXPECT_FLOAT_EQ(maps->btnIcon->transform()->localPosition().y, maps->origPos.y + 25);
    EXPECT_FLOAT_EQ(maps->btnIcon->transform()->localScale().x, 1.15f);
    EXPECT_TRUE(maps->btnText->enabled());
    EXPECT_EQ(engine::EventSystem::current().currentSelectedGameObject(), maps->gameObject());
    for (const char* name : {"Store", "Equip", "Skills", "Settings"}) {
        SCOPED_TRACE(name);
        UIBottomBarButton* other = Button(name);
        EXPECT_FLOAT_EQ(other->rectTransform->sizeDelta().x, kButtonWidth * 0.825f);
        EXPECT_EQ(other->btnIcon->transform()->localPosition(), other->origPos);
        EXPECT_FLOAT_EQ(other->btnIcon->transform()->localScale().x, 1.0f);
        EXPECT_FALSE(other->btnText->enabled());
    }
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

TEST_F(MenuScreensTest, ATappedBarButtonPlaysTheButtonSoundAndShowsItsScreen) {
    SignedIn();
    LoadMenu();
    const int before = Played("UIButtonGeneric");
    ASSERT_TRUE(Tap("BottomBar/Store"));
    EXPECT_EQ(Played("UIButtonGeneric"), before + 1);
    EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"Store"});
    EXPECT_TRUE(Button("Store")->btnText->enabled());
    EXPECT_FALSE(Button("Maps")->btnText->enabled());
}

TEST_F(MenuScreensTest, AScreenWithoutABarButtonHidesTheBarAndTheMapBringsItBack) {
    SignedIn();
    LoadMenu();
    UIScreenManager::Instance()->ShowScreen(ScreenType::Fuse);
    EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"Fuse"});
    EXPECT_FALSE(Find("BottomBar")->activeSelf());
    EXPECT_FALSE(Tap("BottomBar/Store")) << "a hidden button cannot be tapped";
    UIScreenManager::Instance()->ShowScreen(ScreenType::Maps);
    EXPECT_TRUE(Find("BottomBar")->activeSelf());
    EXPECT_TRUE(Button("Maps")->btnText->enabled());
}

TEST_F(MenuScreensTest, AMissingScreenIsLoggedAndLeavesEveryScreenHidden) {
    SignedIn();
    LoadMenu();
    UIScreenManager* screens = UIScreenManager::Instance();
    engine::Object::DestroyImmediate(Find("Screens/Fuse"));
    // The destroyed screen leaves an empty reference in the list. It is removed so that the
    // manager simply finds no entry for Fuse.
    std::erase_if(screens->screensList, [](const engine::Ref<drennvale::UIScreen>& s) { return !s; });
    screens->ShowScreen(ScreenType::Fuse);
    EXPECT_TRUE(log.Contains("could not find screenType Fuse"));
    // The other screens are hidden although the wanted one is not found, so the map shown before
    // does not stay and the active type becomes None.
    EXPECT_TRUE(ActiveScreens().empty());
    EXPECT_EQ(screens->GetActiveScreen(), ScreenType::None);
}

TEST_F(MenuScreensTest, EquipIsLockedWithoutItemsUntilTheFirstItemArrives) {
    SignedIn("profile_new.json");
    LoadMenu();
    UIBottomBarButton* equip = Button("Equip");
    EXPECT_TRUE(equip->locked->activeSelf());
    const int before = Played("UIButtonGeneric");
    // The result of the tap is not looked at; what counts is that there is no sound and the map
    // stays.
    Tap("BottomBar/Equip");
    EXPECT_EQ(Played("UIButtonGeneric"), before) << "a locked button is silent";
    EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"Maps"});

    drennvale::PlayerProfile::UpdateItemData("inst-1", "weapon_ak47", "weapon", 0, 0);
    // The lock is worked out when the button is told to, so the test asks for it after adding the
    // item.
    UIBottomBar::Instance()->GetButton(ScreenType::Equip)->UpdateLockedStatus();
    EXPECT_FALSE(equip->locked->activeSelf());
    ASSERT_TRUE(Tap("BottomBar/Equip"));
    EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"Equip"});
}

TEST_F(MenuScreensTest, TallSafeAreasMatchTheWidthAndOthersKeepTheAuthoredSetting) {
    struct Case {
        int width, height;
        float match;
    };
    // The limit is the shape 1080x1920, a ratio of 16:9, which itself still matches the width (0).
    // One pixel less in height, 1919, already keeps the authored 1, as does 768x1024.
    for (const Case& c : {Case{1080, 2340, 0}, Case{1080, 1920, 0}, Case{768, 1024, 1}, Case{1080, 1919, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The size has to be set before the scene loads, since the canvas is checked after a
        // single frame.
        engine::Screen::Configure(c.width, c.height, 420,
                                  {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
        engine::SceneManager::LoadScene(menu_scene::kBuildIndex);
        // The scene is loaded directly here and not through LoadMenu, so the profile object has to
        // be supplied; a later round reuses it if it is still there.
        if (!drennvale::MyProfile::Instance())
            engine::GameObject::Create("MyProfile")->AddComponent<drennvale::MyProfile>();
        Frames(1);
        EXPECT_FLOAT_EQ(Root()->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight(), c.match);
    }
}

TEST_F(MenuScreensTest, APopupShownAloneOverAStageHidesTheTopBarAndGoesBackBehindTheStage) {
    SignedIn();
    LoadMenu();
    UIMainMenu* menu = UIMainMenu::Instance();
    menu->Hide();  // a stage runs
    menu->ShowPopupOnly(PopupType::InsufficientHC);
    EXPECT_TRUE(menu->shown());
    EXPECT_FALSE(Find("TopBar")->activeSelf());
    EXPECT_TRUE(UIPopupManagerMain::Instance()->IsShowing(PopupType::InsufficientHC));
    ASSERT_TRUE(Tap("Popups/InsufficientHC/panel/btnClose"));
    EXPECT_TRUE(Find("TopBar")->activeSelf());
    // Closing the popup undoes both changes: the top bar returns and the menu goes back behind the
    // stage.
    EXPECT_FALSE(menu->shown());
}

TEST_F(MenuScreensTest, AProfileReloadWhileThePopupStandsAloneLeavesTheStageInFrontAndNoCallbackBehind) {
    SignedIn();
    LoadMenu();
    UIMainMenu* menu = UIMainMenu::Instance();
    UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
    menu->Hide();
    menu->ShowPopupOnly(PopupType::InsufficientHC);
    // The forced sign-in's full profile load shows the map and hides every menu popup.
    UIScreenManager::Instance()->ShowScreen(ScreenType::Maps);
    // HideAllPopups runs no close callbacks, so the way back to the stage must also work without
    // one.
    popups->HideAllPopups();
    EXPECT_FALSE(menu->shown()) << "the stage is in front again";
    EXPECT_TRUE(Find("TopBar")->activeSelf());
    // A callback left here would fire at the next ordinary close of this popup and hide the menu
    // under the player; the steps below play through that close.
    EXPECT_FALSE(popups->GetPopup(PopupType::InsufficientHC)->OnCloseCallback);

    // Back in the menu, an ordinary show and close of that popup leaves the menu alone.
    menu->Show();
    popups->ShowPopup(PopupType::InsufficientHC);
    ASSERT_TRUE(Tap("Popups/InsufficientHC/panel/btnClose"));
    EXPECT_TRUE(menu->shown());
}

TEST_F(MenuScreensTest, AnUnknownPopupShownAloneChangesNothing) {
    SignedIn();
    LoadMenu();
    UIMainMenu* menu = UIMainMenu::Instance();
    menu->Hide();
    // The menu holds no Paused popup. The lookup has to fail before anything is switched,
    // otherwise an empty menu would cover the stage with no popup to close.
    menu->ShowPopupOnly(PopupType::Paused);
    EXPECT_FALSE(menu->shown());
    EXPECT_TRUE(Find("TopBar")->activeSelf());
    EXPECT_TRUE(log.ContainsError("Paused"));
}

}  // namespace
}  // namespace content

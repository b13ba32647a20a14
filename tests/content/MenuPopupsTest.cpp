/*
 * Checks how the menu's popup manager opens, stacks and closes popups, and who gets the back key.
 * The tests share a signed-in, loaded menu and read results from the manager, from close callbacks
 * and from sound counts taken before and after a step. One press of the key does one thing at
 * most: it closes the frontmost popup that may close, or with no popup open goes to the screen's
 * own navigation, or else asks to quit. Cases the shipped menu is not used for are built by adding
 * a popup or screen to the managers' lists by hand.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/world/Transform.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/popups/UIPopupResumeProgress.h"
#include "tests/content/MenuSupport.h"

namespace content {
namespace {

using drennvale::PopupType;
using drennvale::ScreenType;
using drennvale::UIPopup;
using drennvale::UIPopupManagerMain;
using drennvale::UIScreenManager;

// A popup the back key may not close (as the generic reward).
class StayingPopup : public UIPopup {
public:
    bool CanClose() override { return false; }
};

// A screen with a back navigation of its own (as the fusion screen).
class BackScreen : public drennvale::UIScreen {
public:
    // Counts the calls, so a test can tell a key that was handed on from one that was used up
    // earlier.
    int used = 0;
    // Returning true reports the key as used, which keeps the quit question from opening.
    bool OnBackKey() override {
        ++used;
        return true;
    }
};

class MenuPopupsTest : public MenuFixture {
protected:
    // The manager is fetched after LoadMenu because it belongs to the loaded menu.
    void SetUp() override {
        MenuFixture::SetUp();
        SignedIn();
        LoadMenu();
        popups = UIPopupManagerMain::Instance();
    }
    // The key is scripted input, so frames have to run before its effect can be checked.
    void BackKey() {
        engine::InputScript::KeyTap(engine::KeyCode::Escape);
        Frames(2);
    }
    bool Showing(PopupType type) const { return popups->IsShowing(type); }

    UIPopupManagerMain* popups = nullptr;
};

TEST_F(MenuPopupsTest, TheBackKeyClosesTheFrontmostClosablePopup) {
    int buyCalls = 0, skillCalls = 0;
    // The order of the two calls decides the stack: SkillUpgraded is shown second and so has to go
    // first. After one press the counters read 1 for it and 0 for BuyEnergy, after two presses 1
    // and 1.
    popups->ShowPopup(PopupType::BuyEnergy)->OnCloseCallback = [&] { ++buyCalls; };
    popups->ShowPopup(PopupType::SkillUpgraded)->OnCloseCallback = [&] { ++skillCalls; };
    const int closes = Played("UIPopupClose");
    BackKey();
    EXPECT_FALSE(Showing(PopupType::SkillUpgraded)) << "the one shown last is in front";
    EXPECT_TRUE(Showing(PopupType::BuyEnergy));
    EXPECT_EQ(Played("UIPopupClose"), closes + 1);
    EXPECT_EQ(skillCalls, 1);
    EXPECT_EQ(buyCalls, 0);
    BackKey();
    EXPECT_FALSE(Showing(PopupType::BuyEnergy));
    EXPECT_EQ(buyCalls, 1);
    EXPECT_FALSE(Showing(PopupType::QuitConfirmation)) << "a key that closed a popup opens nothing";
}

TEST_F(MenuPopupsTest, APopupThatMayNotCloseLetsTheKeyCloseTheOneBelowIt) {
    popups->ShowPopup(PopupType::BuyEnergy);
    engine::GameObject* object = engine::GameObject::Create("Staying", Find("Popups")->transform());
    auto* staying = object->AddComponent<StayingPopup>();
    staying->popupType = PopupType::GenericReward;
    // The manager searches this list, so an object created by hand has to be entered here to take
    // part in the back key handling.
    popups->popupsList.emplace_back(staying);
    // A precondition of the test: the higher sibling index puts the staying popup in front, so the
    // key really has to pass over it to reach BuyEnergy.
    EXPECT_GT(object->transform()->GetSiblingIndex(), Find("Popups/BuyEnergy")->transform()->GetSiblingIndex());
    BackKey();
    EXPECT_FALSE(Showing(PopupType::BuyEnergy));
    EXPECT_TRUE(object->activeSelf());
    BackKey();
    EXPECT_TRUE(object->activeSelf()) << "only a popup that may not close: the key does nothing";
    // The key is not marked as used, yet no quit question follows either, because a popup is still
    // open.
    EXPECT_FALSE(popups->UsedBackBtnThisFrame());
    EXPECT_FALSE(Showing(PopupType::QuitConfirmation));
}

TEST_F(MenuPopupsTest, TheBackKeyWithNothingOpenAsksToQuitAndAgainClosesTheQuestion) {
    BackKey();
    EXPECT_TRUE(Showing(PopupType::QuitConfirmation));
    // The quit question is itself a popup that may close, so the second press finds it as the
    // frontmost one.
    BackKey();
    EXPECT_FALSE(Showing(PopupType::QuitConfirmation));
}

TEST_F(MenuPopupsTest, AScreenWithItsOwnBackNavigationTakesTheKeyBeforeTheQuitQuestion) {
    // A screen of the test's own, the only one shown.
    UIScreenManager* screens = UIScreenManager::Instance();
    screens->ShowScreen(ScreenType::None);  // hides them all
    engine::GameObject* object = engine::GameObject::Create("BackScreen");
    object->transform()->SetParent(Find("Screens")->transform(), false);
    auto* screen = object->AddComponent<BackScreen>();
    // Entered by hand so that the screen manager can find it; being the only active screen, it is
    // the one offered the key.
    screens->screensList.emplace_back(screen);
    BackKey();
    EXPECT_EQ(screen->used, 1);
    EXPECT_FALSE(Showing(PopupType::QuitConfirmation));

    popups->ShowPopup(PopupType::BuyEnergy);
    BackKey();
    EXPECT_FALSE(Showing(PopupType::BuyEnergy));
    EXPECT_EQ(screen->used, 1) << "the key closed a popup; the screen does not act as well";
}

TEST_F(MenuPopupsTest, HidingAllPopupsRunsNoCallbackAndLeavesNone) {
    int calls = 0;
    UIPopup* popup = popups->ShowPopup(PopupType::BuyEnergy);
    popup->OnCloseCallback = [&] { ++calls; };
    const int closes = Played("UIPopupClose");
    popups->HideAllPopups();
    EXPECT_FALSE(popups->IsShowing());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Played("UIPopupClose"), closes);
    // The same popup is shown and closed once more through its own button. A callback that had
    // merely been skipped by HideAllPopups would run now and raise the count to 1.
    popups->ShowPopup(PopupType::BuyEnergy);
    popup->OnClickClose();
    EXPECT_EQ(calls, 0) << "no callback was left to run at a later close";
}

TEST_F(MenuPopupsTest, HidingAnInactivePopupIsFalseAndSilent) {
    const int closes = Played("UIPopupClose");
    // The return value says whether something was closed, and the sound goes with it: none for the
    // popup that was not open, one for the popup that was.
    EXPECT_FALSE(popups->HidePopup(PopupType::BuyEnergy));
    EXPECT_EQ(Played("UIPopupClose"), closes);
    popups->ShowPopup(PopupType::BuyEnergy);
    EXPECT_TRUE(popups->HidePopup(PopupType::BuyEnergy));
    EXPECT_EQ(Played("UIPopupClose"), closes + 1);
}

TEST_F(MenuPopupsTest, ShowingAnOpenPopupBringsItToTheFront) {
    UIPopup* buy = popups->ShowPopup(PopupType::BuyEnergy);
    popups->ShowPopup(PopupType::TimeRewards);
    // Showing it again returns the same object and does not create a second one.
    EXPECT_EQ(popups->ShowPopup(PopupType::BuyEnergy), buy);
    EXPECT_TRUE(buy->gameObject()->activeSelf());
    const engine::Transform* parent = buy->transform()->parent();
    // The last sibling is drawn on top, so the index must be the child count minus one, although
    // TimeRewards was opened later.
    EXPECT_EQ(buy->transform()->GetSiblingIndex(), parent->childCount() - 1);
    EXPECT_TRUE(Tap("Popups/BuyEnergy/panel/btnClose"));
    EXPECT_TRUE(Showing(PopupType::TimeRewards));
}

TEST_F(MenuPopupsTest, LookupsOfAnotherClassOrAMissingBubbleAreErrorsThatDoNothing) {
    EXPECT_EQ(popups->GetPopup<drennvale::UIPopupResumeProgress>(PopupType::BuyEnergy), nullptr);
    EXPECT_EQ(popups->ShowPopup<drennvale::UIPopupResumeProgress>(PopupType::BuyEnergy), nullptr);
    // The class is checked before anything is shown, so the refused call leaves the popup closed.
    EXPECT_FALSE(Showing(PopupType::BuyEnergy));
    EXPECT_NE(popups->ShowPopup<drennvale::UIPopupResumeProgress>(PopupType::ResumeProgress), nullptr);
    EXPECT_EQ(UIScreenManager::Instance()->GetScreen<BackScreen>(ScreenType::Maps), nullptr);
    // One error each for the wrong class in GetPopup, ShowPopup and GetScreen; the matching
    // request for ResumeProgress adds none. The missing bubble below makes it four.
    EXPECT_EQ(log.Errors().size(), 3u) << ::testing::PrintToString(log.Errors());
    drennvale::UIPopupManager::PopupMiniRequest tip;
    tip.text = "tip";
    tip.time = 3;
    popups->ShowPopupMini(tip);
    ASSERT_NE(popups->popupMini.get(), nullptr);
    EXPECT_TRUE(popups->popupMini->gameObject()->activeSelf());
    EXPECT_EQ(popups->popupMini->textContent->text(), "tip");
    popups->HidePopupMini();
    EXPECT_FALSE(popups->popupMini->gameObject()->activeSelf());
    popups->popupMini.reset();  // a canvas without its bubble
    popups->ShowPopupMini(tip);
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_EQ(popups->GetPopup(PopupType::Paused), nullptr);
    EXPECT_TRUE(log.Contains("could not find popupType Paused"));
}

TEST_F(MenuPopupsTest, TheNetworkWaitIsOnOrOffAndBlocksTaps) {
    drennvale::UINetworkWait* wait = drennvale::UINetworkWait::Instance();
    wait->Toggle(true);
    // Switched on twice and off once on purpose: the wait is a plain state, so a single
    // Toggle(false) has to end it.
    wait->Toggle(true);
    EXPECT_TRUE(wait->gameObject()->activeSelf());
    Frames(1);
    const int before = Played("UIButtonGeneric");
    // The tap must not reach the button beneath, which the unchanged sound count and the hidden
    // store confirm. The same tap succeeds once the wait is off.
    EXPECT_FALSE(Tap("BottomBar/Store"));
    EXPECT_EQ(Played("UIButtonGeneric"), before);
    EXPECT_FALSE(Find("Screens/Store")->activeSelf());
    wait->Toggle(false);
    EXPECT_FALSE(wait->gameObject()->activeSelf()) << "no counting";
    EXPECT_TRUE(Tap("BottomBar/Store"));
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

}  // namespace
}  // namespace content

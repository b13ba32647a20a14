/*
 * Changes the static PlayerProfile and checks how the top bar's counters and the flying currency
 * icons follow. A counter takes a new value when its button is refreshed, so tests set the
 * profile, call Refresh and then step frames. With the menu visible, an animated gain sends out
 * icons first and counts the text up after they land, while a loss writes the text at once. The
 * fixture holds the game's time at zero; the energy and revive tests set it back to 1 for
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/StageScene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Engine.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/account/MyProfile.h"
#include "game/combat/CPlayerHealth.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/stage/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/UIPopupRevive.h"
#include "game/ui/UICurrencyAnimation.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/UITopBar.h"
#include "game/ui/UITopBarButton.h"
#include "tests/content/MenuSupport.h"

namespace content {
namespace {

using drennvale::PlayerProfile;
using drennvale::PopupType;
using drennvale::ScreenType;
using drennvale::TopBarButtonType;
using drennvale::UICurrencyAnimation;
using drennvale::UITopBar;
using drennvale::UITopBarButton;

class MenuTopBarTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        SignedIn();
        // Set before the menu loads, so that the counter starts out at 1,000, the old value for
        // the gains and losses of the tests.
        PlayerProfile::sc = 1000;
        LoadMenu();
        // Real time drives the counters and the animations: they must run with the game held.
        engine::Time::SetTimeScale(0);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        MenuFixture::TearDown();
    }

    std::string Text(const std::string& path) { return Get<engine::Text>(path)->text(); }
    std::string SC() { return Text("TopBar/SC/btnText"); }
    void Refresh(TopBarButtonType type, bool animate = true) { UITopBar::Instance()->OnRefreshButton(type, animate); }
    // The currency icons shown by the animations.
    int IconsShown() {
        int shown = 0;
        engine::Transform* animation = Find("CurrencyAnimation")->transform();
        for (int i = 0; i < animation->childCount(); ++i)
            if (animation->GetChild(i)->gameObject()->activeSelf()) ++shown;
        return shown;
    }
    // The label of the loss icon that is shown, or "" when none is.
    std::string LossShown() {
        engine::Transform* animation = Find("CurrencyAnimation")->transform();
        for (int i = 0; i < animation->childCount(); ++i) {
            engine::GameObject* icon = animation->GetChild(i)->gameObject();
            // The search includes inactive labels, so a label that is switched off is still found
            // and then rejected by the check below. An icon may also have no label at all.
            auto* label = icon->GetComponentInChildren<engine::Text>(true);
            if (icon->activeSelf() && label && label->gameObject()->activeSelf()) return label->text();
        }
        return {};
    }
};

TEST_F(MenuTopBarTest, AGainStaysOnTheOldValueUntilTheIconsLandThenCountsUp) {
    EXPECT_EQ(SC(), "1,000");
    PlayerProfile::sc = 1500;
    Refresh(TopBarButtonType::SC);
    EXPECT_EQ(SC(), "1,000");
    Frames(2);
    EXPECT_EQ(IconsShown(), UICurrencyAnimation::kAddIcons);
    // Icons land 3 s after the start and the count-up lasts 0.5 s. The checks fall at about 2.93
    // s, still in flight, at 3.13 s, about a quarter into the count, and at 3.63 s, when it is
    // over.
    Seconds(2.9f);  // a second of drift and two of flight
    EXPECT_EQ(SC(), "1,000");
    EXPECT_EQ(IconsShown(), UICurrencyAnimation::kAddIcons);
    Seconds(0.2f);
    EXPECT_EQ(IconsShown(), 0) << "the icons have landed";
    const std::string during = SC();
    EXPECT_NE(during, "1,000");
    EXPECT_NE(during, "1,500") << "counting up, half a second long";
    Seconds(0.5f);
    EXPECT_EQ(SC(), "1,500");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MenuTopBarTest, ALossShowsTheNewValueAtOnceWithTheAmountLost) {
    PlayerProfile::sc = 800;
    Refresh(TopBarButtonType::SC);
    EXPECT_EQ(SC(), "800");
    EXPECT_EQ(LossShown(), "-200");
    Seconds(2.2f);
    EXPECT_EQ(LossShown(), "") << "the loss sinks away in two seconds";
    EXPECT_EQ(SC(), "800");
}

TEST_F(MenuTopBarTest, ALossDuringACountUpEndsOnTheNewValue) {
    PlayerProfile::sc = 1500;
    Refresh(TopBarButtonType::SC);
    Seconds(3.2f);  // landed, counting up
    ASSERT_NE(SC(), "1,500");
    PlayerProfile::sc = 1200;
    // The count towards 1,500 still has about 0.3 s to run. The loss must stop it, or the wait of
    // 1 s would end on 1,500 again.
    Refresh(TopBarButtonType::SC);
    EXPECT_EQ(SC(), "1,200");
    Seconds(1);
    EXPECT_EQ(SC(), "1,200");
}

TEST_F(MenuTopBarTest, TheEnergyCounterShowsTheRefillTimeEveryHalfSecondUntilFull) {
    engine::Time::SetTimeScale(1);  // the timer ticks on game time
    const std::int64_t now = 4102444800000;
    drennvale::MyProfile::SetBackendTimestamp(now);
    PlayerProfile::energyData.energy = 49;
    PlayerProfile::energyData.maxEnergy = 50;
    // The time left is energyTime + rechargeDuration - now. The value set below puts energyTime
    // 56,750 ms in the past, and 300,000 - 56,750 = 243,250 ms remain.
    PlayerProfile::energyData.rechargeDuration = 300000;
    // 4 min 3.25 s to the next point: "04:03" for the first half second.
    PlayerProfile::energyData.energyTime = now + (4 * 60 + 3) * 1000 + 250 - 300000;
    Refresh(TopBarButtonType::Energy, false);
    Frames(1);  // the timer's first tick
    EXPECT_EQ(Text("TopBar/Energy/btnText"), "49/50");
    EXPECT_FLOAT_EQ(Get<engine::Image>("TopBar/Energy/fill")->fillAmount(), 0.98f);
    EXPECT_EQ(Text("TopBar/Energy/sndText"), "04:03");
    // After this wait about 242.98 s remain, which would read 04:02 if the text were rewritten
    // now. The tick at half a second finds about 242.7 s and writes 04:02; the one at one and a
    // half seconds finds about 241.7 s and writes 04:01.
    Seconds(0.25f);
    EXPECT_EQ(Text("TopBar/Energy/sndText"), "04:03") << "not rewritten between two ticks";
    Seconds(0.3f);
    EXPECT_EQ(Text("TopBar/Energy/sndText"), "04:02");
    Seconds(1);
    EXPECT_EQ(Text("TopBar/Energy/sndText"), "04:01");

    // At full energy the refill text is emptied and the timer stops. The energy is then lowered
    // without a refresh; a timer still running would tick within the second and write a time
    // again.
    PlayerProfile::energyData.energy = 50;
    Refresh(TopBarButtonType::Energy, false);
    Frames(1);
    EXPECT_EQ(Text("TopBar/Energy/btnText"), "50/50");
    EXPECT_EQ(Text("TopBar/Energy/sndText"), "");
    PlayerProfile::energyData.energy = 49;  // not refreshed: the stopped timer writes nothing
    Seconds(1);
    EXPECT_EQ(Text("TopBar/Energy/sndText"), "");
}

TEST(TopBarTexts, RefillTimesShowTheHoursFromAnHourUp) {
    // Milliseconds are cut, not rounded: 3,599,999 ms gives 59:59. Negative times read as zero,
    // hours have no leading zero, and they do not wrap at 24, so 90,001 s gives 25:00:01.
    const std::pair<std::int64_t, const char*> cases[] = {{(4 * 60 + 3) * 1000, "04:03"},
                                                          {(3600 + 5 * 60 + 9) * 1000, "1:05:09"},
                                                          {3600 * 1000, "1:00:00"},
                                                          {3600 * 1000 - 1, "59:59"},
                                                          {999, "00:00"},
                                                          {-5000, "00:00"},
                                                          {(25 * 3600 + 1) * 1000LL, "25:00:01"}};
    for (const auto& [ms, text] : cases) EXPECT_EQ(UITopBarButton::FormatRefill(ms), text) << ms;
}

TEST_F(MenuTopBarTest, TheLevelCounterFillsByTheExperienceBetweenTwoEntriesOfTheTable) {
    drennvale::TitleData::levelTable = {0, 100, 100, 300};
    struct Case {
        std::int64_t xp;
        const char* text;
        float fill;
    };
    // The fill is the share of the way between the entries around the experience: for 50 it is (50
    // - 0) / (100 - 0) = 0.5. From the last entry on, the level stays at 4, the size of the table,
    // with a full fill.
    const Case cases[] = {
        {50, "1", 0.5f},    // half-way between the first two entries
        {0, "1", 0.0f},     // at the start of the first level
        {300, "4", 1.0f},   // the highest level of the table
        {1000, "4", 1.0f},  // past the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp);
        PlayerProfile::xp = c.xp;
        Refresh(TopBarButtonType::Level, false);
        EXPECT_EQ(Text("TopBar/Level/btnText"), c.text);
        EXPECT_FLOAT_EQ(Get<engine::Image>("TopBar/Level/fill")->fillAmount(), c.fill);
    }
    // Entries 1 and 2 are both 100, a span of zero that cannot be divided by.
    EXPECT_FLOAT_EQ(UITopBarButton::LevelFill(1, 100), 1.0f) << "two equal entries in a row: a full fill";
}

TEST_F(MenuTopBarTest, TheCountersOpenTheStoreAtEitherEndAndTheEnergyPurchase) {
    auto* scroll = Find("Screens/Store/ScrollView")->GetComponent<engine::ScrollRect>();
    const int sounds = Played("UIButtonGeneric");
    ASSERT_TRUE(Tap("TopBar/SC"));
    EXPECT_EQ(drennvale::UIScreenManager::Instance()->GetActiveScreen(), ScreenType::Store);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    ASSERT_TRUE(Tap("TopBar/HC"));
    EXPECT_EQ(drennvale::UIScreenManager::Instance()->GetActiveScreen(), ScreenType::Store);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    ASSERT_TRUE(Tap("BottomBar/Maps"));
    ASSERT_TRUE(Tap("TopBar/Level"));
    EXPECT_EQ(drennvale::UIScreenManager::Instance()->GetActiveScreen(), ScreenType::Maps);
    EXPECT_FALSE(drennvale::UIPopupManagerMain::Instance()->IsShowing());
    ASSERT_TRUE(Tap("TopBar/Energy"));
    EXPECT_TRUE(drennvale::UIPopupManagerMain::Instance()->IsShowing(PopupType::BuyEnergy));
    EXPECT_EQ(Played("UIButtonGeneric"), sounds + 5);
}

TEST_F(MenuTopBarTest, AMissingCounterIsLoggedAndNothingChanges) {
    UITopBar* bar = UITopBar::Instance();
    // Removes only the list's entry. The button object stays in the scene, so its text can still
    // be read and must keep the old 2,450.
    std::erase_if(bar->topButtonsList,
                  [](const engine::Ref<UITopBarButton>& b) { return b->btnType == TopBarButtonType::HC; });
    PlayerProfile::hc = 1;
    Refresh(TopBarButtonType::HC);
    EXPECT_TRUE(log.ContainsError("could not find buttonType HC"));
    EXPECT_EQ(Text("TopBar/HC/btnText"), "2,450");
}

// ---- The currency animations ----

TEST_F(MenuTopBarTest, AGainWithAPopupOpenStartsWithinAFifthOfASecondAfterTheLastOneCloses) {
    auto* popups = drennvale::UIPopupManagerMain::Instance();
    popups->ShowPopup(PopupType::BuyEnergy);
    popups->ShowPopup(PopupType::InsufficientSC);
    PlayerProfile::sc = 1500;
    Refresh(TopBarButtonType::SC);
    Seconds(2);
    EXPECT_EQ(IconsShown(), 0);
    popups->HidePopup(PopupType::InsufficientSC);
    Seconds(1);
    EXPECT_EQ(IconsShown(), 0) << "one popup is still open";
    popups->HidePopup(PopupType::BuyEnergy);
    // At 64 frames a second 14 frames are about 0.22 s, the 0.2 s plus one frame or so. The text
    // still reads 1,000 because the icons have only just set out.
    EXPECT_TRUE(Until([&] { return IconsShown() > 0; }, 14)) << "within 0.2 s of real time";
    EXPECT_EQ(SC(), "1,000");
}

TEST_F(MenuTopBarTest, ALossWithAPopupOpenShowsNothing) {
    drennvale::UIPopupManagerMain::Instance()->ShowPopup(PopupType::BuyEnergy);
    PlayerProfile::sc = 700;
    Refresh(TopBarButtonType::SC);
    Frames(2);
    EXPECT_EQ(IconsShown(), 0);
    EXPECT_EQ(SC(), "700");
}

TEST_F(MenuTopBarTest, OfTwoGainsInARowOnlyTheSecondCountsUp) {
    PlayerProfile::sc = 1500;
    Refresh(TopBarButtonType::SC);
    Seconds(1.5f);
    PlayerProfile::sc = 2000;
    Refresh(TopBarButtonType::SC);
    EXPECT_EQ(SC(), "1,000") << "the counter stays until the second gain lands";
    // From here on the text only ever counts up from the first gain's value to the second's.
    std::vector<std::string> seen;
    // 256 frames are 4 s, enough for the second gain's 3 s until its icons land and its 0.5 s of
    // counting. The first gain would have landed 1.5 s into this loop.
    for (int i = 0; i < 64 * 4; ++i) {
        Frames(1);
        if (seen.empty() || seen.back() != SC()) seen.push_back(SC());
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "1,000");
    EXPECT_EQ(seen.back(), "2,000");
    for (std::size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE(seen[i]);
        // Comparing text works here because values from 1,000 to 2,000 all have the same length
        // and layout, so their text order is their number order.
        EXPECT_GE(seen[i], std::string("1,500")) << "the first gain never counted up from 1,000";
    }
}

// Each pass raises and then lowers the refreshed currency, so 18 animations are asked for within
// 36 frames, far less time than one gain takes. They must reuse what exists: a gain and a loss for
// each of three currencies makes six, and each currency has kAddIcons gain icons and one loss
// icon.
TEST_F(MenuTopBarTest, NeverMoreThanSixAnimationsExist) {
    for (int round = 0; round < 3; ++round) {
        for (TopBarButtonType type : {TopBarButtonType::Energy, TopBarButtonType::SC, TopBarButtonType::HC}) {
            PlayerProfile::sc += 100;
            PlayerProfile::hc += 100;
            PlayerProfile::energyData.energy += 1;
            Refresh(type);
            Frames(2);
            PlayerProfile::sc -= 50;
            PlayerProfile::hc -= 50;
            PlayerProfile::energyData.energy -= 1;
            Refresh(type);
            Frames(2);
        }
    }
    EXPECT_EQ(UICurrencyAnimation::Instance()->animations.size(), 6u);
    EXPECT_EQ(Find("CurrencyAnimation")->transform()->childCount(), 3 * (UICurrencyAnimation::kAddIcons + 1));
}

TEST_F(MenuTopBarTest, WithTheMenuHiddenAGainIsWrittenAtOnce) {
    Root()->SetActive(false);  // as while a stage runs
    PlayerProfile::sc = 1500;
    Refresh(TopBarButtonType::SC);
    EXPECT_EQ(SC(), "1,500");
    Root()->SetActive(true);
    Frames(1);
    EXPECT_EQ(SC(), "1,500");
    EXPECT_EQ(IconsShown(), 0) << "nothing left to animate once the menu is back";
}

// A paid revive over a stage writes the hard currency the server answered into the hidden menu's counter.
TEST_F(MenuTopBarTest, APaidReviveOverTheStageRefreshesTheHardCurrencyCounter) {
    engine::Time::SetTimeScale(1);
    drennvale::PrefsWrapper::SetInt(drennvale::PrefKeys::tutorial, 1);
    drennvale::PrefsWrapper::SetInt(drennvale::PrefKeys::tutorialDrag, 1);
    RegisterStageScene();
    // Additive loading keeps the menu and its top bar in place. The load is asynchronous, hence
    // the wait for the StageManager before the stage is used.
    engine::SceneManager::LoadSceneAsync(std::string(kStageScene), engine::LoadSceneMode::Additive);
    ASSERT_TRUE(Until([] { return drennvale::StageManager::Instance() != nullptr; }, 20));
    Frames(3);
    drennvale::StageManager::Instance()->OnStartGame(false);
    drennvale::UIMainMenu::Instance()->Hide();
    Frames(2);
    PlayerProfile::gameSecurity.revives = 1;
    PlayerProfile::ftueCheck["FirstUIRevive"] = true;
    ASSERT_EQ(Text("TopBar/HC/btnText"), "2,450");
    drennvale::Game::Current()->player->Die();
    auto* popups = drennvale::UIPopupManagerGame::Instance();
    ASSERT_TRUE(Until([&] { return popups->IsShowing(PopupType::Revive); }, 64 * 3));
    // Queued before the click, so that the answer is ready when the revive asks for it. Both the
    // profile and the counter must end on its 2,420, which is 30 below the 2,450 at the start.
    backend->QueueCloudScriptResult(
        {{"success", true}, {"virtualCurrency", {{"HC", 2420}, {"SC", 1000}, {"SK", 0}, {"GK", 0}}}});
    engine::Engine::Current().FindObjectOfType<drennvale::UIPopupRevive>(true)->OnClickRevive();
    Frames(2);
    EXPECT_FALSE(popups->IsShowing(PopupType::Revive));
    EXPECT_EQ(PlayerProfile::hc, 2420);
    EXPECT_EQ(Text("TopBar/HC/btnText"), "2,420");
}

}  // namespace
}  // namespace content

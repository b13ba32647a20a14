/*
 * Exercises the skills screen and the purchase that ends in a roll over its cells. A purchase
 * takes the price from the profile at the click, sends buySkill and starts the marker hopping; the
 * answer then replaces the totals and decides the cell, and the popup opens once the marker has
 * landed there. A failed answer, or one that changes no skill, has to stop the roll and free the
 * button. The profile is edited before the screen is shown and answers are queued before buying;
 * short frames are then stepped, since the roll's timing is counted in them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/data/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SkillType.h"
#include "game/data/TitleData.h"
#include "game/ui/AlertManager.h"
#include "game/ui/CTAManager.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIPopupMini.h"
#include "game/ui/popups/UIPopupInsufficientSC.h"
#include "game/ui/popups/UIPopupSkillUpgraded.h"
#include "game/ui/screens/UIScreenSkills.h"
#include "game/ui/screens/UISkillItem.h"
#include "tests/content/MenuSupport.h"

namespace content {
namespace {

using drennvale::PlayerProfile;
using drennvale::PopupType;
using drennvale::SkillType;
using drennvale::UIScreenSkills;
using drennvale::UISkillItem;

// The mid-game profile has bought 11 upgrades at level index 4; upgrade 11 needs level index 6 and costs
// 6,600. The roll is stepped at 0.02 s, which divides its 0.08 s interval.
class MenuSkillsTest : public MenuFixture {
protected:
    static constexpr float kRollDt = 0.02f;
    // The xp that just reaches level index 6, so upgrade 11 becomes available with none to spare.
    static constexpr int kLevel6Xp = 2100;
    static constexpr int kCost = 6600;

    void SetUp() override {
        MenuFixture::SetUp();
        SignedIn();
        LoadMenu();
        popups = drennvale::UIPopupManagerMain::Instance();
    }
    // Sets screen, so it has to run before Reopen, Marker or any other use of screen.
    void OpenSkills() {
        ASSERT_TRUE(Tap("BottomBar/Skills"));
        Frames(2);
        screen = UIScreenSkills::Instance();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->gameObject()->activeInHierarchy());
    }
    // Shows the screen again, as the game does when the player comes back to it.
    void Reopen() {
        screen->gameObject()->SetActive(false);
        screen->gameObject()->SetActive(true);
        Frames(1);
    }
    static std::string CellPath(SkillType type) {
        // Indexed by the enum value, so the order has to follow SkillType. None has no name here
        // and must not be passed in.
        static const char* kNames[] = {"Vitality",   "Lethal",    "Healer",   "Protection",     "Athletic",
                                       "Regenerate", "Berserker", "Benefits", "Initial_Powerup"};
        return std::string("Screens/Skills/Cells/") + kNames[static_cast<int>(type)];
    }
    void Buy() {
        // The sound count proves that the click reached the handler, even when the purchase itself
        // is then turned down.
        const int buys = Played("UIButtonBuy");
        ASSERT_TRUE(Tap("Screens/Skills/btnBuy"));
        ASSERT_EQ(Played("UIButtonBuy"), buys + 1);
    }
    // It moves from cell to cell during a roll.
    engine::GameObject* Marker() const { return screen->skillUpgradeMarker->gameObject(); }
    std::string Text(const std::string& path) { return Get<engine::Text>(path)->text(); }
    // Fifty frames make one second: 84 frames reach the landing at 1.68 s and 104 the popup at
    // 2.08 s.
    void RollFrames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kRollDt);
    }
    // A buySkill answer whose levels are the profile's with `skill` raised by one.
    static engine::Json Answer(SkillType skill, int sc, int hc, std::int64_t startTime = 0) {
        // Copied from the profile at the time of the call, so build an answer after editing the
        // profile. None leaves the levels as they are, which gives an answer that changed no
        // skill.
        std::vector<int> skills = PlayerProfile::skills;
        if (skill != SkillType::None) ++skills[static_cast<size_t>(skill)];
        return {{"skills", skills},
                {"virtualCurrency", {{"HC", hc}, {"SC", sc}, {"SK", 1}, {"GK", 2}}},
                {"timeReward", {{"startTime", startTime}, {"blueprintSeed", 77}}},
                {"success", true}};
    }
    std::vector<std::string> Functions() const {
        std::vector<std::string> names;
        for (const auto& request : backend->executeCloudScript.requests) names.push_back(request.FunctionName);
        return names;
    }

    drennvale::UIPopupManagerMain* popups = nullptr;
    UIScreenSkills* screen = nullptr;
};

TEST_F(MenuSkillsTest, TheScreenCountsTheUpgradesAndAsksForTheLevelBelowTheRequirement) {
    OpenSkills();
    EXPECT_EQ(Text("Screens/Skills/skillUpgradeCount"), "YOU HAVE IMPROVED 11 SKILLS");
    EXPECT_TRUE(Find("Screens/Skills/reachLevelText")->activeSelf());
    EXPECT_EQ(Text("Screens/Skills/reachLevelText"), "REACH LV. 7 TO IMPROVE SKILLS");
    EXPECT_FALSE(Find("Screens/Skills/btnBuy")->activeSelf());

    PlayerProfile::xp = kLevel6Xp;  // exactly the requirement
    // Showing the screen again is what makes it weigh the new xp against the requirement.
    Reopen();
    EXPECT_FALSE(Find("Screens/Skills/reachLevelText")->activeSelf());
    ASSERT_TRUE(Find("Screens/Skills/btnBuy")->activeSelf());
    EXPECT_EQ(Text("Screens/Skills/btnBuy/skillUpgradeCost"), "x6600");
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

TEST_F(MenuSkillsTest, CellsShowLockedTheirNameTheLevelOrTheMaximum) {
    // Stored levels start at 0 for an owned skill and are shown one higher, so 0 reads Lv.1 and a
    // stored 2 reads Lv.3. The last level shows MAX Lv. in place of a number.
    PlayerProfile::skills[static_cast<size_t>(SkillType::Initial_Powerup)] = 0;
    PlayerProfile::skills[static_cast<size_t>(SkillType::Berserker)] = 4;  // its last level
    OpenSkills();
    struct Case {
        SkillType type;
        bool locked;
        std::string name;
        std::string level;
    };
    const Case cases[] = {
        {SkillType::Protection, true, "Locked", ""},
        {SkillType::Initial_Powerup, false, "INITIAL POWERUP", "Lv.1"},
        {SkillType::Vitality, false, "VITALITY", "Lv.3"},
        {SkillType::Berserker, false, "BERSERKER", "MAX Lv."},
    };
    for (const Case& c : cases) {
        const std::string path = CellPath(c.type);
        SCOPED_TRACE(path);
        EXPECT_EQ(Text(path + "/itemName"), c.name);
        EXPECT_EQ(Find(path + "/locked")->activeSelf(), c.locked);
        // A locked cell hides its name object although the text in it says Locked, so text and
        // visibility are checked apart.
        EXPECT_EQ(Find(path + "/itemName")->activeSelf(), !c.locked);
        EXPECT_EQ(Get<engine::Image>(path + "/itemIcon")->enabled(), !c.locked);
        if (!c.locked) {
            EXPECT_EQ(Text(path + "/itemLvl"), c.level);
        }
    }
}

TEST_F(MenuSkillsTest, APurchaseRollsTwentyHopsLandsOnTheServersSkillAndOpensThePopup) {
    PlayerProfile::xp = kLevel6Xp;
    // With this flag unset the purchase also sends ftueCheck, so two requests are expected and
    // their answers are queued in that order.
    PlayerProfile::ftueCheck["meta_upgrade"] = false;
    PlayerProfile::timeReward.startTime = 123456;
    // Emptied so that the alerts found later can only have been raised during this test.
    drennvale::AlertManager::Instance()->alertState.clear();
    drennvale::CTAManager::Instance()->alertState.clear();
    OpenSkills();
    // Answers wait here until released, which leaves time to see the state between click and
    // answer.
    backend->HoldAnswers(true);
    backend->QueueCloudScriptResult({{"success", true}});  // ftueCheck
    // 31000 differs from what the client works out itself (38750 - 6600 = 32150), so finding it
    // later proves that the answer replaced the local figure.
    backend->QueueCloudScriptResult(Answer(SkillType::Protection, 31000, 9000));
    const int sounds = Played("UIButtonGeneric");
    Buy();
    EXPECT_EQ(Played("UIButtonBuy"), 1);
    EXPECT_EQ(PlayerProfile::sc, 38750 - kCost) << "deducted at the click";
    EXPECT_EQ(Text("TopBar/SC/btnText"), "32,150");
    EXPECT_TRUE(Marker()->activeInHierarchy());
    EXPECT_FALSE(Get<engine::Button>("Screens/Skills/btnBuy")->interactable());
    ASSERT_EQ(Functions(), (std::vector<std::string>{"ftueCheck", "buySkill"}));
    EXPECT_EQ(backend->executeCloudScript.requests[0].FunctionParameter["key"], "meta_upgrade");
    const engine::Json& parameters = backend->executeCloudScript.requests[1].FunctionParameter;
    EXPECT_FALSE(parameters.contains("key"));
    for (const auto& [key, value] : parameters.items())
        EXPECT_TRUE(key == "sessionTicket" || key == "version" || key == "analytics") << key;

    // Ten frames are 0.2 s, well inside the roll; the one after the release makes 11, which is
    // subtracted below.
    RollFrames(10);  // answered within 0.5 s
    while (backend->ReleaseNext()) {
    }
    RollFrames(1);
    EXPECT_EQ(PlayerProfile::sc, 31000) << "the answer's totals";
    EXPECT_EQ(PlayerProfile::hc, 9000);
    EXPECT_EQ(PlayerProfile::timeReward.startTime, 123456) << "a start time of 0 keeps the profile's";
    // The target is known now, yet the roll goes on and the cell keeps its locked look until the
    // end.
    EXPECT_EQ(screen->selectedSkillBackend, static_cast<int>(SkillType::Protection));
    EXPECT_TRUE(drennvale::AlertManager::Instance()->alertState.count(drennvale::AlertType::canBuySkill));
    EXPECT_TRUE(PlayerProfile::ftueCheck["meta_upgrade"]);

    // Hops come every 0.08 s, or four frames: the 20th at 1.60 s, frame 80, and the landing at
    // 1.68 s, frame 84. Frame 83 is therefore the last with 20 sounds.
    RollFrames(83 - 11);  // 1.66 s after the click: 20 hops, not landed
    EXPECT_EQ(Played("UIButtonGeneric") - sounds, 20);
    RollFrames(1);  // 1.68 s: the landing
    EXPECT_EQ(Played("UIButtonGeneric") - sounds, 21);
    UISkillItem* protection = Get<UISkillItem>(CellPath(SkillType::Protection));
    EXPECT_EQ(Marker()->transform()->parent(), protection->transform());
    EXPECT_EQ(Text(CellPath(SkillType::Protection) + "/itemName"), "Locked") << "until the roll ends";
    // The popup waits 0.4 s after the landing, which is 20 frames; after 19 neither it nor the
    // battle alert may be there.
    RollFrames(19);
    EXPECT_FALSE(popups->IsShowing(PopupType::SkillUpgraded));
    EXPECT_FALSE(drennvale::CTAManager::Instance()->alertState.count(drennvale::CTAType::battle));
    RollFrames(1);  // 0.4 s later
    ASSERT_TRUE(popups->IsShowing(PopupType::SkillUpgraded));
    EXPECT_TRUE(drennvale::CTAManager::Instance()->alertState.count(drennvale::CTAType::battle));
    EXPECT_EQ(screen->SelectedSkillItem.get(), protection);
    EXPECT_EQ(Text(CellPath(SkillType::Protection) + "/itemName"), "PROTECTION");
    EXPECT_EQ(Text(CellPath(SkillType::Protection) + "/itemLvl"), "Lv.1");
    EXPECT_EQ(Text("Popups/SkillUpgraded/panel/itemName"), "PROTECTION");
    EXPECT_EQ(Text("Popups/SkillUpgraded/panel/itemLvl"), "Lv.1");
    EXPECT_EQ(Text("Popups/SkillUpgraded/panel/itemPrevValue"), "-0%") << "owned for the first time";
    EXPECT_EQ(Text("Popups/SkillUpgraded/panel/itemNewValue"), "-2%");
    EXPECT_EQ(Text("Popups/SkillUpgraded/panel/itemDesc"), "Takes 2% off the damage you receive");
    EXPECT_FALSE(Marker()->activeSelf());
    EXPECT_TRUE(Get<engine::Button>("Screens/Skills/btnBuy")->interactable());
    EXPECT_EQ(Text("Screens/Skills/skillUpgradeCount"), "YOU HAVE IMPROVED 12 SKILLS");
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

TEST_F(MenuSkillsTest, AnAnswerWithAStartTimeReplacesTheTimedRewardAndExactlyEnoughLeavesZero) {
    PlayerProfile::xp = kLevel6Xp;
    PlayerProfile::sc = kCost;
    OpenSkills();
    backend->QueueCloudScriptResult(Answer(SkillType::Lethal, 0, 10000, 999));
    Buy();
    EXPECT_EQ(PlayerProfile::sc, 0);
    EXPECT_FALSE(popups->IsShowing(PopupType::InsufficientSC));
    // Three frames are enough for the answer to arrive, though not for the roll to end.
    RollFrames(3);
    EXPECT_EQ(PlayerProfile::timeReward.startTime, 999);
    EXPECT_EQ(PlayerProfile::timeReward.blueprintSeed, 77);
    // 113 frames since the click, or 2.26 s, is past the popup at 2.08 s.
    RollFrames(110);
    EXPECT_TRUE(popups->IsShowing(PopupType::SkillUpgraded));
    EXPECT_EQ(PlayerProfile::skills[static_cast<size_t>(SkillType::Lethal)], 2);
}

TEST_F(MenuSkillsTest, TooLittleSoftCurrencyOffersTheMissingAmountAndRetriesThePurchase) {
    PlayerProfile::xp = kLevel6Xp;
    // 6000 against a price of 6600 leaves 600 missing. This path must end before anything is
    // deducted, marked or sent to the server.
    PlayerProfile::sc = kCost - 600;
    OpenSkills();
    Buy();
    ASSERT_TRUE(popups->IsShowing(PopupType::InsufficientSC));
    auto* offer = popups->GetPopup<drennvale::UIPopupInsufficientSC>(PopupType::InsufficientSC);
    EXPECT_EQ(offer->missingAmount, 600);
    EXPECT_TRUE(backend->executeCloudScript.requests.empty()) << "no server call";
    EXPECT_EQ(PlayerProfile::sc, kCost - 600);
    EXPECT_FALSE(Marker()->activeSelf());
    ASSERT_TRUE(offer->callback);

    PlayerProfile::sc = kCost;  // as after the conversion
    backend->QueueCloudScriptResult(Answer(SkillType::Lethal, 0, 10000));
    // The stored callback repeats the purchase without another tap. Only buySkill is sent, as this
    // test does not clear the flag that brings in ftueCheck.
    offer->callback();
    EXPECT_EQ(Functions(), std::vector<std::string>{"buySkill"});
    EXPECT_EQ(PlayerProfile::sc, 0);
}

TEST_F(MenuSkillsTest, AFailedPurchaseStopsTheRollAndGivesTheSoftCurrencyBack) {
    PlayerProfile::xp = kLevel6Xp;
    OpenSkills();
    const int hc = PlayerProfile::hc;
    const std::vector<int> skills = PlayerProfile::skills;
    struct Case {
        const char* name;
        std::function<void()> queue;
        bool error;
    };
    // A refusal is an ordinary answer and logs no error, while the other two must log one. All
    // three share one open screen, so each has to put everything back for the next to start from
    // 38750.
    const Case cases[] = {
        {"refusal",
         [&] {
             backend->QueueCloudScriptResult({{"success", false}, {"errorCode", "NotAllowed"}});
         },
         false},
        {"backend error", [&] { backend->executeCloudScript.QueueError(1001); }, true},
        {"undecodable answer",
         [&] {
             backend->QueueCloudScriptResult({{"skills", "many"}});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.queue();
        Buy();
        EXPECT_EQ(PlayerProfile::sc, 38750 - kCost);
        RollFrames(3);
        EXPECT_EQ(PlayerProfile::sc, 38750);
        EXPECT_FALSE(Marker()->activeSelf());
        EXPECT_TRUE(Get<engine::Button>("Screens/Skills/btnBuy")->interactable());
        EXPECT_EQ(PlayerProfile::hc, hc);
        EXPECT_EQ(PlayerProfile::skills, skills);
        // Together 123 frames or 2.46 s, so a roll that had merely been hidden would have opened
        // its popup by now.
        RollFrames(120);
        EXPECT_FALSE(popups->IsShowing(PopupType::SkillUpgraded));
        EXPECT_EQ(log.Errors().empty(), !c.error) << ::testing::PrintToString(log.Errors());
        // Otherwise this case's errors would count towards the next.
        log.Clear();
    }
}

TEST_F(MenuSkillsTest, AnAnswerThatChangedNoSkillEndsTheRollAtOnce) {
    PlayerProfile::xp = kLevel6Xp;
    OpenSkills();
    // The currency totals are still taken over, although there is no cell to land on.
    backend->QueueCloudScriptResult(Answer(SkillType::None, 30000, 8000));
    Buy();
    RollFrames(3);
    EXPECT_TRUE(log.Contains("changed no skill"));
    EXPECT_EQ(PlayerProfile::sc, 30000);
    EXPECT_EQ(PlayerProfile::hc, 8000);
    EXPECT_EQ(Text("TopBar/SC/btnText"), "30,000");
    EXPECT_FALSE(Marker()->activeSelf());
    EXPECT_TRUE(Get<engine::Button>("Screens/Skills/btnBuy")->interactable());
    const int sounds = Played("UIButtonGeneric");
    RollFrames(200);
    EXPECT_EQ(Played("UIButtonGeneric"), sounds) << "no more hops";
    EXPECT_FALSE(popups->IsShowing(PopupType::SkillUpgraded));
}

TEST_F(MenuSkillsTest, PastTheEndOfTheTablesThereIsNothingLeftToBuy) {
    PlayerProfile::xp = 100000;
    // Prices 0 to 10 remain, and with 11 upgrades bought the next one is index 11.
    drennvale::TitleData::skillsData.cost.resize(11);  // purchase 11 has no price
    OpenSkills();
    EXPECT_FALSE(Find("Screens/Skills/btnBuy")->activeSelf());
    EXPECT_FALSE(Find("Screens/Skills/reachLevelText")->activeSelf());
    // Called directly because the hidden button cannot be tapped; the handler has to refuse by
    // itself.
    screen->OnClickBuyUpgrade();
    RollFrames(3);
    EXPECT_EQ(PlayerProfile::sc, 38750);
    EXPECT_TRUE(backend->executeCloudScript.requests.empty());
    EXPECT_FALSE(Marker()->activeSelf());
}

TEST_F(MenuSkillsTest, TappingACellExplainsItBelowWithThePivotByItsScreenSide) {
    OpenSkills();
    drennvale::UIPopupMini* bubble = popups->popupMini.get();
    const float width = static_cast<float>(engine::Screen::width());
    // Counted so that the test fails if the cells stop covering all three sides.
    int left = 0, right = 0, centre = 0;
    for (SkillType type : {SkillType::Vitality, SkillType::Lethal, SkillType::Healer, SkillType::Athletic,
                           SkillType::Berserker, SkillType::Benefits}) {
        const std::string path = CellPath(type);
        SCOPED_TRACE(path);
        UISkillItem* cell = Get<UISkillItem>(path);
        const int sounds = Played("UIButtonGeneric");
        ASSERT_TRUE(Tap(path));
        EXPECT_EQ(Played("UIButtonGeneric"), sounds + 1);
        ASSERT_TRUE(bubble->gameObject()->activeSelf());
        const float x = cell->transform()->position().x;
        // At a width of 1000, x = 750 gives 1, x = 250 gives 0 and x = 500 gives 5. The
        // comparisons are strict, so the middle band takes its own borders.
        const int arrow = x > width * 0.7f ? 1 : x < width * 0.3f ? 0 : 5;  // right, left or centre, with up
        (arrow == 1 ? right : arrow == 0 ? left : centre)++;
        EXPECT_TRUE(bubble->arrows[static_cast<size_t>(arrow)]->activeSelf());
        EXPECT_FLOAT_EQ(bubble->transform()->position().x, x);
        EXPECT_FLOAT_EQ(bubble->transform()->position().y, cell->transform()->position().y - 70 - bubble->offset);
        EXPECT_EQ(bubble->textTitle->text(), UISkillItem::SkillName(type));
        const int level = PlayerProfile::GetSkillLevel(type);
        EXPECT_EQ(bubble->textContent->text(), "\n" + screen->SkillDesc(type, level));
        EXPECT_FLOAT_EQ(bubble->maxTime, 3);
        EXPECT_TRUE(bubble->canFade && bubble->border->enabled() && !bubble->repositionInScreen);
        EXPECT_EQ(bubble->transform()->GetSiblingIndex(), 0) << "not put on top";
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_GT(centre, 0);
    // Benefits was tapped last, so its text is the one still in the bubble.
    EXPECT_EQ(bubble->textContent->text(), "\nTimed rewards and soft-currency packs give x1");

    // Hidden first, so that a bubble left from the loop cannot pass for one opened by the locked
    // cell. That tap only logs a message, which is not an error, and makes no sound.
    popups->HidePopupMini();
    const int sounds = Played("UIButtonGeneric");
    ASSERT_TRUE(Tap(CellPath(SkillType::Protection)));
    EXPECT_TRUE(log.Contains("Protection SkillType cannot be 'None'"));
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
    EXPECT_EQ(Played("UIButtonGeneric"), sounds);
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

TEST_F(MenuSkillsTest, WithoutCellsOrTextsTheRollMakesNoHopAndTheTextsAreEmpty) {
    PlayerProfile::xp = kLevel6Xp;
    OpenSkills();
    screen->skillsList.clear();
    // Two descriptions remain, so Benefits has none; its description and the decorator of None
    // each log one error and come back empty.
    screen->skillsDesc.resize(2);
    EXPECT_EQ(screen->SkillDesc(SkillType::Benefits, 0), "");
    EXPECT_EQ(screen->SkillDecorator(SkillType::None, 0), "");
    EXPECT_EQ(log.Errors().size(), 2u) << ::testing::PrintToString(log.Errors());
    log.Clear();
    backend->QueueCloudScriptResult(Answer(SkillType::Lethal, 30000, 8000));
    const int sounds = Played("UIButtonGeneric");
    Buy();
    // Three seconds is longer than a whole roll, so the purchase must have ended: button free,
    // marker gone, no popup.
    RollFrames(150);
    EXPECT_EQ(Played("UIButtonGeneric"), sounds);
    EXPECT_FALSE(popups->IsShowing(PopupType::SkillUpgraded));
    EXPECT_FALSE(Marker()->activeSelf());
    EXPECT_TRUE(Get<engine::Button>("Screens/Skills/btnBuy")->interactable());
    EXPECT_TRUE(log.ContainsError("no skill cell to land on"));
}

TEST_F(MenuSkillsTest, ThePopupWithoutALandingSaysSo) {
    OpenSkills();
    // The popup takes the skill from the screen's last landing, which is removed here.
    screen->SelectedSkillItem.reset();
    popups->ShowPopup(PopupType::SkillUpgraded);
    EXPECT_TRUE(log.Contains("could not find selected skill"));
}

}  // namespace
}  // namespace content

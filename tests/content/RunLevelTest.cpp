/*
 * Drives the run-level interface from experience to chosen ability. Setting experience on the game
 * moves the bar; a passed threshold raises its level and opens the choice popup, which stops game
 * time and hides the HUD until a tap on an ability closes it and shows the banner. The fixture
 * builds these pieces on top of the base stage and steps one frame before each test. Tests then
 * step frames by hand and read the interface's own fields. Because the choice stops game time,
 * checks made while it is open count on real time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/templates/TooltipTemplates.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/combat/CPlayerHealth.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/UIAcquiredAbilities.h"
#include "game/stage/hud/UIAcquiredAbility.h"
#include "game/stage/hud/UIButtonAbility.h"
#include "game/stage/hud/UIHUD.h"
#include "game/stage/hud/UIHUDAbilityFeedback.h"
#include "game/stage/hud/UIPopupLevelUp.h"
#include "game/stage/hud/UIXPAndLevelBar.h"
#include "game/ui/UIPopupMini.h"
#include "tests/content/StageRunSupport.h"

namespace content {
namespace {

using drennvale::PopupType;
using drennvale::UIButtonAbility;
using drennvale::UIXPAndLevelBar;

// The run-level interface beside the enemy stage: the bar, the choice popup under the stage's popup
// manager, the banner, the acquired panel and a HUD root. The tuning's thresholds are 100, 250, 450, ...
class RunLevelTest : public RunExtrasTest {
protected:
    void SetUp() override {
        // The base goes first: the lines below use the popup manager and the game, and nothing
        // here creates either.
        RunExtrasTest::SetUp();
        hud = engine::GameObject::Create("HUD")->AddComponent<drennvale::UIHUD>();
        bar = engine::Instantiate(kXPAndLevelBarTemplate)->GetComponent<UIXPAndLevelBar>();
        popups = drennvale::UIPopupManagerGame::Instance();
        BuildPopupMini(popups, popups->transform());
        popup =
            engine::Instantiate(kLevelUpPopupTemplate, popups->transform())->GetComponent<drennvale::UIPopupLevelUp>();
        // The popup is made here and not by the manager, so it is entered in the manager's list by
        // hand.
        popups->popupsList.emplace_back(popup);
        banner = engine::Instantiate(kAbilityFeedbackTemplate)->GetComponent<drennvale::UIHUDAbilityFeedback>();
        panel = engine::Instantiate(kAcquiredAbilitiesTemplate)->GetComponent<drennvale::UIAcquiredAbilities>();
        // Starts hidden so that the panel test can add abilities first and then watch what
        // activation shows.
        panel->gameObject()->SetActive(false);
        // A copy of the thresholds: a test that replaces the game's own list leaves this one as it
        // was.
        levels = game->Data().XPLevels;
        // Tests index up to levels[2]. A fatal failure in SetUp also keeps the test body from
        // running.
        ASSERT_GE(levels.size(), 3u);
        engine.Step(kDt);
    }
    void TearDown() override {
        // Tests can end with the scale at 0, after opening a choice or setting it themselves, and
        // the scale is static state that would otherwise outlive the test.
        engine::Time::SetTimeScale(1);
        RunExtrasTest::TearDown();
    }

    float Fill() const { return bar->fill->fillAmount(); }
    bool ChoiceOpen() const { return popup->gameObject()->activeSelf(); }
    // Plain pointers in the popup's own order, valid only as long as the popup keeps its buttons.
    std::vector<UIButtonAbility*> Buttons() const {
        std::vector<UIButtonAbility*> out;
        for (const auto& button : popup->btns) out.push_back(button.get());
        return out;
    }

    drennvale::UIHUD* hud = nullptr;
    UIXPAndLevelBar* bar = nullptr;
    drennvale::UIPopupManagerGame* popups = nullptr;
    drennvale::UIPopupLevelUp* popup = nullptr;
    drennvale::UIHUDAbilityFeedback* banner = nullptr;
    drennvale::UIAcquiredAbilities* panel = nullptr;
    std::vector<float> levels;
};

TEST_F(RunLevelTest, TheBarWakesEmptyAtLevelOne) {
    EXPECT_EQ(Fill(), 0);
    // The shown number is one ahead of the level id: id 0 reads Lv.1.
    EXPECT_EQ(bar->levelText->text(), "Lv.1");
    EXPECT_EQ(bar->levelNumText->text(), "1");
    EXPECT_FALSE(banner->gameObject()->activeSelf());
}

TEST_F(RunLevelTest, ExperienceAtAThresholdLevelsUpAndOneLessDoesNot) {
    // One short of the first threshold, 99 of 100, fills the bar to 0.99. The 40 frames give it
    // 0.8 s to settle and to show that no level follows.
    game->SetXp(levels[0] - 1);
    engine.StepFrames(40, kDt);
    EXPECT_EQ(bar->levelId(), 0);
    EXPECT_FLOAT_EQ(Fill(), (levels[0] - 1) / levels[0]);
    EXPECT_FALSE(popups->IsShowing(PopupType::Levelup));

    // Reaching the threshold exactly is enough; it need not be passed.
    game->SetXp(levels[0]);
    ASSERT_TRUE(StepUntil([&] { return bar->levelId() == 1; }, 1));
    EXPECT_EQ(bar->levelText->text(), "Lv.2");
    EXPECT_EQ(bar->levelNumText->text(), "2");
    EXPECT_NE(std::find(ShownTexts().begin(), ShownTexts().end(), "Level Up"), ShownTexts().end());
    ASSERT_TRUE(StepUntil([&] { return ChoiceOpen(); }, 1));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    EXPECT_EQ(popups->requestedHints().back(), drennvale::NPCDialogType::FirstUILevelUp);
}

TEST_F(RunLevelTest, PastTwoThresholdsTheLevelRisesTwiceHalfASecondApartAndTheChoicesComeInTurn) {
    // With 250 as the second threshold this is 260, which passes both 100 and 250 at once and
    // leaves 10 towards the third.
    game->SetXp(levels[1] + 10);
    std::vector<float> risenAt;
    const float start = engine::Time::time();
    while (risenAt.size() < 2 && engine::Time::time() < start + 3) {
        const int before = bar->levelId();
        engine.Step(kDt);
        if (bar->levelId() > before) risenAt.push_back(engine::Time::time());
    }
    ASSERT_EQ(risenAt.size(), 2u);
    // A rise is noticed only at the end of a frame, so the gap may be off by one frame, plus a
    // little rounding.
    EXPECT_NEAR(risenAt[1] - risenAt[0], 0.5f, kDt + 1e-4f);
    ASSERT_TRUE(StepUntil([&] { return ChoiceOpen(); }, 2));
    // Game time stands still: the second choice waits for the first one.
    engine.StepFrames(100, kDt);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    UIButtonAbility* choice = Buttons().front();
    ASSERT_TRUE(choice->ability);
    // The 100 frames above are 2 s of real time, well past the span in which a tap on a fresh
    // popup is ignored.
    choice->btn->Click();
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    ASSERT_EQ(abilities->GetAcquiredAbilites().size(), 1u);
    // The waiting choice opens only now that the first is closed and game time runs again.
    ASSERT_TRUE(StepUntil([&] { return ChoiceOpen(); }, 2));
    EXPECT_EQ(bar->levelId(), 2);
    // 260 lies 10 above 250, in a level 200 wide (250 to 450), so the fill is 0.05.
    EXPECT_NEAR(Fill(), 10.0f / (levels[2] - levels[1]), 1e-5f);
}

TEST_F(RunLevelTest, AnEarlyTapAndTheBackKeyLeaveTheChoiceOpen) {
    // Opened through the manager directly, so no experience or bar level is involved.
    popups->ShowPopup(PopupType::Levelup);
    ASSERT_TRUE(ChoiceOpen());
    UIButtonAbility* choice = Buttons().front();
    engine.StepFrames(10, kDt);  // 0.2 s of real time
    choice->btn->Click();
    EXPECT_TRUE(ChoiceOpen());
    EXPECT_TRUE(abilities->GetAcquiredAbilites().empty());
    EXPECT_FALSE(popup->CanClose());
    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    // The key tap needs frames to be read; the popup must still be open after them.
    engine.StepFrames(3, kDt);
    EXPECT_TRUE(ChoiceOpen());
    // Brings the popup's age to 33 frames, 0.66 s, and the same tap that was ignored at 0.2 s now
    // counts.
    engine.StepFrames(20, kDt);
    choice->btn->Click();
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_EQ(abilities->GetAcquiredAbilites().size(), 1u);
}

TEST_F(RunLevelTest, TheChoiceShowsDistinctAbilitiesAndAnEmptySlotCannotBeChosen) {
    // Two abilities for three buttons, so the third slot has to stay empty.
    abilities->abilities = std::make_shared<drennvale::AbilitiesManager::AbilityList>(
        drennvale::AbilitiesManager::AbilityList{Ability("Alpha"), Ability("Beta")});
    popups->ShowPopup(PopupType::Levelup);
    const std::vector<UIButtonAbility*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_TRUE(buttons[0]->ability && buttons[1]->ability);
    EXPECT_NE(buttons[0]->text->text(), buttons[1]->text->text());
    EXPECT_FALSE(buttons[2]->ability);
    EXPECT_EQ(buttons[2]->text->text(), "");
    EXPECT_FALSE(buttons[2]->btn->interactable());
    // 0.6 s of waiting rules out the early-tap rule, so the refusal below comes from the empty
    // slot alone.
    engine.StepFrames(30, kDt);
    // Calls the handler itself, since the button is already not interactable; the handler must
    // refuse an empty slot too.
    buttons[2]->OnClickAbility();
    EXPECT_TRUE(ChoiceOpen());
    // Which of the two abilities landed on this button is not assumed, so its name is read back
    // for the banner checks.
    const std::string chosen = buttons[1]->ability->abilityName;
    buttons[1]->btn->Click();
    EXPECT_FALSE(ChoiceOpen());
    // The banner announces it for three seconds of game time.
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    EXPECT_EQ(banner->abilityName->text(), chosen == "Alpha" ? "ALPHA" : "BETA");
    EXPECT_EQ(banner->abilityDesc->text(), chosen + " description");
    // 2.8 s after the choice the banner is still up; the next 20 frames make it 3.2 s and it is
    // gone, which brackets the three seconds.
    engine.StepFrames(140, kDt);
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    engine.StepFrames(20, kDt);
    EXPECT_FALSE(banner->gameObject()->activeSelf());
}

TEST_F(RunLevelTest, WithNothingToOfferTheChoiceIsSkippedAndTimeRunsOn) {
    abilities->abilities = std::make_shared<drennvale::AbilitiesManager::AbilityList>(
        drennvale::AbilitiesManager::AbilityList{Ability("Idle", 0)});
    // Set up before the popup is asked for, so that the expected error is caught.
    engine::LogCapture capture;
    popups->ShowPopup(PopupType::Levelup);
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    EXPECT_TRUE(capture.ContainsError("no ability to offer"));
}

TEST_F(RunLevelTest, AtTheLastLevelTheBarStaysFullAndReadsMax) {
    // An id equal to the number of thresholds means all are passed, so there is no next one to
    // fill towards.
    bar->SetLevelId(static_cast<int>(levels.size()));
    EXPECT_EQ(bar->levelText->text(), "Max Level");
    EXPECT_EQ(bar->levelNumText->text(), "Max");
    game->SetXp(levels.back() + 500);
    engine.StepFrames(50, kDt);
    EXPECT_EQ(Fill(), 1);
    EXPECT_EQ(bar->levelId(), static_cast<int>(levels.size()));
    EXPECT_FALSE(popups->IsShowing(PopupType::Levelup));
}

TEST_F(RunLevelTest, AResumedRunShowsItsLevelAndFillAtOnceWithoutTextOrPopup) {
    // 250 + 50 = 300 passes two thresholds: id 2, shown as Lv.3, with 50 of the next 200 filled,
    // 0.25. The checks come before any frame is stepped, so the bar must not animate there.
    game->RestoreFromSavedGame(static_cast<int>(levels[1]) + 50);
    EXPECT_EQ(bar->levelId(), 2);
    EXPECT_EQ(bar->levelText->text(), "Lv.3");
    EXPECT_NEAR(Fill(), 50.0f / (levels[2] - levels[1]), 1e-5f);
    // 1.2 s is longer than two rises half a second apart, so a late level-up would show itself
    // here.
    engine.StepFrames(60, kDt);
    EXPECT_EQ(bar->levelId(), 2);
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_FALSE(popups->IsShowing(PopupType::Levelup));
}

TEST_F(RunLevelTest, EqualAdjacentThresholdsAreOneEmptyLevelNotADivisionByZero) {
    // The second level runs from 100 to 100 and has no width, so a fill computed inside it would
    // divide by zero.
    game->data->XPLevels = {100, 100, 300};
    game->SetXp(150);
    ASSERT_TRUE(StepUntil([&] { return bar->levelId() == 2; }, 3));
    // Puts the bar back so that the restore has to find the level again by itself.
    bar->SetLevelId(0);
    game->RestoreFromSavedGame(150);
    EXPECT_EQ(bar->levelId(), 2);
    // Measured in the level from 100 to 300: (150 - 100) / 200 = 0.25.
    EXPECT_NEAR(Fill(), 0.25f, 1e-5f);
    bar->SetLevelId(0);
    // Exactly on the doubled threshold both levels count as reached, and the fill starts at 0 in
    // the third.
    game->RestoreFromSavedGame(100);
    EXPECT_EQ(bar->levelId(), 2);
    EXPECT_EQ(Fill(), 0);
}

TEST_F(RunLevelTest, RegenerateHealsOnEachChoiceOpening) {
    GiveSkill(drennvale::SkillType::Regenerate, 25);
    game->player->SetHp(100);
    // Goes through the bar's own call, not the manager's ShowPopup as in the tests above.
    bar->ShowLevelUpPopup();
    EXPECT_EQ(game->player->hp(), 125);
    EXPECT_TRUE(ChoiceOpen());
}

TEST_F(RunLevelTest, ThePanelShowsTheAcquiredAbilitiesOnRealTimeAndExplainsThemWhenTapped) {
    auto first = Ability("Alpha");
    first->icon = "icon_ability_heal";
    abilities->AddAbility(first);
    abilities->AddAbility(Ability("Beta"));
    // With game time stopped, the items can only grow to full size if their animation counts real
    // time.
    engine::Time::SetTimeScale(0);
    panel->gameObject()->SetActive(true);
    ASSERT_EQ(panel->items.size(), static_cast<size_t>(kAcquiredPanelItems));
    drennvale::UIAcquiredAbility* item = panel->items[0].get();
    EXPECT_TRUE(item->gameObject()->activeSelf());
    // Two abilities were added, so two items show and the third stays hidden.
    EXPECT_TRUE(panel->items[1]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->items[2]->gameObject()->activeSelf());
    EXPECT_EQ(item->img->sprite().name, "icon_ability_heal");
    engine.StepFrames(20, kDt);
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel->items[1]->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(item->img->enabled());
    item->OnClickAbility();
    // The stage's bubble shows the ability, on top, fitted into the screen, for 2 s of real time.
    const drennvale::UIPopupMini* bubble = popups->popupMini.get();
    ASSERT_NE(bubble, nullptr);
    ASSERT_GT(bubble->graphics.size(), drennvale::UIPopupMini::kCornerGraphic);
    EXPECT_EQ(bubble->graphics[drennvale::UIPopupMini::kCornerGraphic]->gameObject()->name(), "cornerBR")
        << "the screen-edge correction measures the tenth graphic";
    EXPECT_TRUE(bubble->gameObject()->activeSelf());
    EXPECT_EQ(bubble->textContent->text(), "\nAlpha description");
    EXPECT_EQ(bubble->textTitle->text(), "Alpha");
    EXPECT_FLOAT_EQ(bubble->maxTime, 2.0f);
    EXPECT_FLOAT_EQ(bubble->transform()->position().y, item->transform()->position().y - 40.0f - bubble->offset);
    EXPECT_TRUE(bubble->arrows[5]->activeSelf()) << "centre and up";
    EXPECT_TRUE(bubble->canFade && bubble->border->enabled() && bubble->repositionInScreen);
    // The last sibling is drawn over the others, which is what keeps the bubble on top.
    EXPECT_EQ(bubble->transform()->GetSiblingIndex(), bubble->transform()->parent()->childCount() - 1);

    // More acquired abilities than items: the panel shows as many as it has.
    panel->gameObject()->SetActive(false);
    // AddAbility has then been called five times more than there are items. The panel is closed
    // meanwhile and opened again so that it refills on activation.
    for (int i = 0; i < kAcquiredPanelItems + 3; ++i) abilities->AddAbility(Ability("More"));
    panel->gameObject()->SetActive(true);
    engine.StepFrames(100, kDt);
    for (const auto& each : panel->items) EXPECT_TRUE(each->gameObject()->activeSelf());
}

}  // namespace
}  // namespace content

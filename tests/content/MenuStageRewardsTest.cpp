#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/JsonRecords.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/ui/AlertManager.h"
#include "game/ui/ScreenType.h"
#include "game/ui/UILootItem.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/screens/UIScreenStageRewards.h"
#include "tests/content/MenuRewardsSupport.h"

namespace content {
namespace {

using drennvale::PlayerProfile;
using drennvale::ScreenType;
using drennvale::TitleData;
using drennvale::UIScreenStageRewards;
using Reward = drennvale::Json::PlayerChapterReward;

constexpr const char* kScreen = "Screens/StageRewards/";

class MenuStageRewardsTest : public MenuRewardsFixture {
protected:
    void SetUp() override {
        MenuRewardsFixture::SetUp();
        screens = drennvale::UIScreenManager::Instance();
    }

    // The screen as the map's collect button opens it.
    UIScreenStageRewards* Open() {
        // From the map the button is tapped as a player would; with the screen already open, as in
        // a second pass of a loop, it is shown directly. EXPECT is used because ASSERT cannot
        // stand in a function that returns a value.
        if (screens->GetActiveScreen() == ScreenType::Maps)
            EXPECT_TRUE(Tap("Screens/Maps/btnCollect"));
        else
            screens->ShowScreen(ScreenType::StageRewards);
        return screens->GetScreen<UIScreenStageRewards>(ScreenType::StageRewards);
    }
    std::string Text(const std::string& path) const { return Get<engine::Text>(kScreen + path)->text(); }
    // Looks at the parents too, so a text inside a hidden group counts as not shown.
    bool Shown(const std::string& path) const { return Find(kScreen + path)->activeInHierarchy(); }
    drennvale::UILootItem* Loot(const std::string& kind) const {
        return Get<drennvale::UILootItem>(std::string(kScreen) + "Loot/" + kind);
    }
    // The first chapter's rewards start at stage 5 here, as in a shorter first chapter.
    static void FirstRewardAtStageFive() { TitleData::progressRewards.chapter[0].data[0].stage = 5; }

    drennvale::UIScreenManager* screens = nullptr;
};

TEST_F(MenuStageRewardsTest, PendingRewardsShowTheOldestWithTheClaimButton) {
    Open();
    // (0, 2): stage 30 of the first chapter, 20 energy, a golden key and 50 hard currency.
    EXPECT_TRUE(Shown("claimButton"));
    EXPECT_FALSE(Shown("claimCTA"));
    EXPECT_EQ(Text("titleText"), "<color=yellow><size=50>REACH STAGE 30</size></color>\nChapter I");
    EXPECT_EQ(Text("currentStageInfo/stage"), "30");
    EXPECT_EQ(Text("currentStageInfo/chapter"), "Chapter I");
    EXPECT_EQ(Loot("HC")->amount->text(), "x50");
    EXPECT_EQ(Loot("energy")->amount->text(), "x20");
    EXPECT_EQ(Loot("goldenKey")->amount->text(), "x1");
    EXPECT_TRUE(Loot("HC")->gameObject()->activeSelf());
    EXPECT_FALSE(Loot("silverKey")->gameObject()->activeSelf()) << "a kind of amount 0 is hidden";
    EXPECT_EQ(Loot("goldenKey")->icon->sprite().name, "icon_key_golden");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MenuStageRewardsTest, WithoutPendingRewardsTheNextRewardByProgressIsTheGoal) {
    struct Case {
        int chapter;
        int stage;
        std::string title;
        std::string claim;
    };
    const Case cases[] = {
        {0, 2, "<color=yellow><size=50>REACH STAGE 5</size></color>\nChapter I", "Clear Stage 5, Chapter I to claim"},
        {0, 30, "<color=yellow><size=50>REACH STAGE 10</size></color>\nChapter II",
         "Clear Stage 10, Chapter II to claim"},
        {1, 45, "<color=yellow><size=50>REACH STAGE 40</size></color>\nChapter II",
         "Clear Stage 40, Chapter II to claim"},
    };
    FirstRewardAtStageFive();
    PlayerProfile::chapterRewards.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claim);
        PlayerProfile::chapter = c.chapter;
        PlayerProfile::stage = c.stage;
        // UpdateData is called as well because from the second case on the screen is already open,
        // and the changed progress has to be read again.
        Open()->UpdateData();
        EXPECT_FALSE(Shown("claimButton"));
        EXPECT_TRUE(Shown("claimCTA"));
        EXPECT_EQ(Text("titleText"), c.title);
        EXPECT_EQ(Text("claimCTA"), c.claim);
    }
}

TEST_F(MenuStageRewardsTest, TheNeighboursFollowTheRewardSequenceAcrossChapters) {
    struct Case {
        Reward shown;
        std::optional<std::string> prev;  // "stage chapter"
        std::optional<std::string> next;
    };
    const Case cases[] = {
        {{0, 0}, std::nullopt, "20 Chapter I"},    {{0, 1}, "10 Chapter I", "30 Chapter I"},
        {{0, 2}, "20 Chapter I", "10 Chapter II"}, {{1, 0}, "30 Chapter I", "25 Chapter II"},
        {{1, 2}, "25 Chapter II", std::nullopt},
    };
    UIScreenStageRewards* screen = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shown.chapter) + "," + std::to_string(c.shown.id));
        // A single pending reward is also the oldest, so this picks which one the screen shows.
        PlayerProfile::chapterRewards = {c.shown};
        screen->UpdateData();
        auto info = [&](const std::string& name) -> std::optional<std::string> {
            if (!Shown(name)) return std::nullopt;
            return Text(name + "/stage") + " " + Text(name + "/chapter");
        };
        EXPECT_EQ(info("prevStageInfo"), c.prev);
        EXPECT_EQ(info("nextStageInfo"), c.next);
    }
}

TEST_F(MenuStageRewardsTest, TheOldestRewardTakesAnEntryOnlyWhenBothItsChapterAndIdAreAtMost) {
    // A longer first chapter, so that (0, 5) exists.
    auto& first = TitleData::progressRewards.chapter[0].data;
    // Adds stages 40, 50 and 60 to the three there, giving ids 3 to 5.
    for (int stage = 40; first.size() < 6; stage += 10) first.push_back({stage, 0, 0, 0, 1});
    struct Case {
        std::vector<Reward> pending;
        std::optional<Reward> oldest;
    };
    // An entry further down the list replaces the one held only if its chapter and its id are both
    // no greater. For (0, 5) then (1, 0), chapter 1 is above 0, so (0, 5) stays; in the opposite
    // order id 5 is above 0, so (1, 0) stays. The same entries can thus give another result in
    // another order.
    const Case cases[] = {
        {{{0, 1}, {0, 2}, {1, 0}}, Reward{0, 1}},
        {{{0, 5}, {1, 0}}, Reward{0, 5}},
        {{{1, 0}, {0, 5}}, Reward{1, 0}},
        {{{1, 2}, {0, 1}}, Reward{0, 1}},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        PlayerProfile::chapterRewards = c.pending;
        EXPECT_EQ(UIScreenStageRewards::GetOldestReward(), c.oldest);
    }
    EXPECT_TRUE(log.Errors().empty());
    // The table has no chapter index 4, and id 9 is beyond the six entries of chapter I; each is
    // logged, and neither stops the search.
    PlayerProfile::chapterRewards = {{4, 0}, {0, 2}, {0, 9}};
    EXPECT_EQ(UIScreenStageRewards::GetOldestReward(), (Reward{0, 2})) << "entries outside the table are left out";
    EXPECT_TRUE(log.Contains("(4, 0) is not in the progress-reward table"));
    EXPECT_TRUE(log.Contains("(0, 9) is not in the progress-reward table"));
}

TEST_F(MenuStageRewardsTest, AClaimAppliesTheAnswerAndShowsTheNextState) {
    Open();
    auto* alerts = drennvale::AlertManager::Instance();
    // Holding the answer keeps the claim under way, so the overlay can be seen before
    // ReleaseAnswers lets it finish.
    backend->HoldAnswers(true);
    backend->QueueCloudScriptResult(engine::Json{
        {"virtualCurrency", {{"HC", 2500}, {"SC", 38750}, {"SK", 5}, {"GK", 3}}},
        {"chapterRewards", {{{"chapter", 1}, {"id", 0}}}},
        {"energyData",
         {{"energyTime", 4102444500000}, {"energy", 37}, {"maxEnergy", 30}, {"rechargeDuration", 300000}}}});
    const int clicks = Played("UIButtonGeneric");
    ASSERT_TRUE(Tap(std::string(kScreen) + "claimButton"));
    EXPECT_EQ(Played("UIButtonGeneric"), clicks + 1);
    EXPECT_TRUE(drennvale::UINetworkWait::Instance()->shown());
    ASSERT_EQ(backend->executeCloudScript.requests.size(), 1u);
    const auto& request = backend->executeCloudScript.requests[0];
    EXPECT_EQ(request.FunctionName, "collectChapterReward");
    EXPECT_EQ(OwnParameters(), R"({"chapter":0,"id":2})");
    EXPECT_TRUE(request.FunctionParameter["analytics"].is_null());
    ReleaseAnswers();
    EXPECT_FALSE(drennvale::UINetworkWait::Instance()->shown());
    EXPECT_EQ(PlayerProfile::chapterRewards, (std::vector<Reward>{{1, 0}}));
    EXPECT_EQ(PlayerProfile::hc, 2500);
    EXPECT_EQ(PlayerProfile::goldenKey, 3);
    EXPECT_EQ(PlayerProfile::energyData.energy, 37);
    EXPECT_EQ(Text("titleText"), "<color=yellow><size=50>REACH STAGE 10</size></color>\nChapter II");
    EXPECT_TRUE(Shown("claimButton"));
    // One reward is still pending, so the alert has to stay; it goes with the second claim.
    EXPECT_TRUE(alerts->GetAlert(drennvale::AlertType::hasChapterReward));
    // The profile holds the new totals at once, while the top bar is given time to catch up.
    Seconds(4);  // the gained icons drift, fly and count up
    EXPECT_EQ(Get<engine::Text>("TopBar/HC/btnText")->text(), "2,500");
    EXPECT_EQ(Get<engine::Text>("TopBar/Energy/btnText")->text(), "37/30");

    // No energyData this time: the answer may leave that part out. The empty reward list switches
    // the screen to the goal.
    backend->QueueCloudScriptResult(
        engine::Json{{"virtualCurrency", {{"HC", 2530}, {"SC", 38750}, {"SK", 7}, {"GK", 3}}},
                     {"chapterRewards", engine::Json::array()}});
    ASSERT_TRUE(Tap(std::string(kScreen) + "claimButton"));
    EXPECT_EQ(backend->executeCloudScript.requests.back().FunctionParameter["chapter"], 1);
    ReleaseAnswers();
    Frames(2);
    EXPECT_TRUE(PlayerProfile::chapterRewards.empty());
    EXPECT_FALSE(Shown("claimButton"));
    EXPECT_TRUE(Shown("claimCTA"));
    EXPECT_EQ(Text("claimCTA"), "Clear Stage 25, Chapter II to claim");
    EXPECT_FALSE(alerts->GetAlert(drennvale::AlertType::hasChapterReward));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MenuStageRewardsTest, AClaimWithNothingPendingOnlyClicks) {
    PlayerProfile::chapterRewards.clear();
    UIScreenStageRewards* screen = Open();
    const int clicks = Played("UIButtonGeneric");
    // Called directly, since the claim button is not shown in this state.
    screen->OnClickCollect();
    Frames(2);
    EXPECT_EQ(Played("UIButtonGeneric"), clicks + 1);
    EXPECT_TRUE(backend->executeCloudScript.requests.empty());
    EXPECT_FALSE(drennvale::UINetworkWait::Instance()->shown());
}

TEST_F(MenuStageRewardsTest, ARefusedOrFailedClaimChangesNothing) {
    for (const bool backendError : {false, true}) {
        SCOPED_TRACE(backendError);
        Open();
        // The refusal carries 1 HC and an empty reward list: had either been applied, the checks
        // for 2450 and two pending rewards would fail.
        if (backendError)
            backend->executeCloudScript.QueueError(1000);
        else
            backend->QueueCloudScriptResult(engine::Json{
                {"error", "not earned"}, {"virtualCurrency", {{"HC", 1}}}, {"chapterRewards", engine::Json::array()}});
        ASSERT_TRUE(Tap(std::string(kScreen) + "claimButton"));
        Frames(3);
        EXPECT_FALSE(drennvale::UINetworkWait::Instance()->shown());
        EXPECT_EQ(PlayerProfile::chapterRewards.size(), 2u);
        EXPECT_EQ(PlayerProfile::hc, 2450);
        EXPECT_TRUE(Shown("claimButton"));
    }
}

TEST_F(MenuStageRewardsTest, BackReturnsToTheMap) {
    Open();
    const int clicks = Played("UIButtonGeneric");
    ASSERT_TRUE(Tap(std::string(kScreen) + "btnBack"));
    EXPECT_EQ(screens->GetActiveScreen(), ScreenType::Maps);
    EXPECT_EQ(Played("UIButtonGeneric"), clicks + 1);

    Open();
    // Counted after opening, so that a sound from the tap on the map's button is left out.
    const int before = Played("UIButtonGeneric");
    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(screens->GetActiveScreen(), ScreenType::Maps);
    EXPECT_FALSE(drennvale::UIPopupManagerMain::Instance()->IsShowing(drennvale::PopupType::QuitConfirmation))
        << "the key that returned to the map asks nothing in the same frame";
    EXPECT_EQ(Played("UIButtonGeneric"), before) << "the back key makes no sound";
}

}  // namespace
}  // namespace content

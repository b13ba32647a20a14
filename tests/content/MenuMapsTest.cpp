// The chapter map, the chapter carousel and the resume offer, driven through taps on the shipped menu.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/StageScene.h"
#include "engine/data/Json.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/data/AssetStore.h"
#include "game/data/SkillType.h"
#include "game/data/TitleData.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/ui/PopupType.h"
#include "game/ui/ScreenType.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/popups/UIPopupMapSelect.h"
#include "tests/content/MenuSupport.h"

namespace content {
namespace {

using drennvale::PlayerProfile;
using drennvale::PopupType;
using drennvale::ScreenType;

// Adds lookups on top of MenuFixture that the map, carousel and resume tests below share; the map
// and the popups are read back by path or by type and never cached here.
class MenuMapsTest : public MenuFixture {
protected:
    std::string TextAt(std::string_view path) const {
        const auto* text = Get<engine::Text>(path);
        return text ? text->text() : std::string("<none>");
    }
    bool Showing(PopupType type) const { return drennvale::UIPopupManagerMain::Instance()->IsShowing(type); }
    // Lists the function names in the order the backend recorded them, so comparing the whole
    // vector checks which calls were sent, their order and that there were no extra ones.
    std::vector<std::string> CloudCalls() const {
        std::vector<std::string> names;
        for (const auto& request : backend->executeCloudScript.requests) names.push_back(request.FunctionName);
        return names;
    }
};

// One row of the map test: the three numbers are written into the profile before the menu loads,
// the strings are the texts and the sprite name expected afterwards. Chapters count from 0 here
// but from 1 on screen, so chapter 1 reads "Chapter II" and its goals start with "2-".
struct MapCase {
    const char* name;
    int chapter;  // highest reached
    int stage;
    // May lie below chapter, as in the EarlierChapter row, where the player looks back at a
    // chapter already left behind.
    int selected;
    const char* chapterText;
    const char* title;
    const char* preview;
    const char* topStage;
    // Follows the player's own chapter and stage, not the selected chapter: OwnChapter and
    // EarlierChapter differ only in the selection and both expect 2-25.
    const char* reach;
};

// GoogleTest finds this through the argument's namespace, so it has to stay next to MapCase; a
// failing case is then printed by its name and not as raw bytes.
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class MapRefreshTest : public MenuMapsTest, public ::testing::WithParamInterface<MapCase> {};

// The goal is the first one strictly above the player's stage. Stage 12 in chapter 1 skips 10 and
// gives 25, stage 0 gives 10, and stage 25 in chapter 0 gives 30. At stage 30 no goal in 10/20/30
// is left, so the text falls back to 50. A selected chapter below the player's own reads "Chapter
// Cleared" in place of a stage count.
TEST_P(MapRefreshTest, TheMapShowsTheSelectedChapterAndThePlayersOwnNextGoal) {
    const MapCase& c = GetParam();
    SignedIn();
    // The profile has to be complete before LoadMenu, because the texts are read straight after it
    // and the map is not shown a second time.
    PlayerProfile::chapter = c.chapter;
    PlayerProfile::stage = c.stage;
    PlayerProfile::SetCurrentChapter(c.selected);
    LoadMenu();
    EXPECT_EQ(TextAt("Screens/Maps/btnPlay/energyCostPlay"), "x5");
    EXPECT_EQ(TextAt("Screens/Maps/chapterText"), c.chapterText);
    EXPECT_EQ(TextAt("Screens/Maps/mapTitleText"), c.title);
    EXPECT_EQ(Get<engine::Image>("Screens/Maps/mapImage")->sprite().name, c.preview);
    EXPECT_EQ(TextAt("Screens/Maps/topStageText"), c.topStage);
    EXPECT_EQ(TextAt("Screens/Maps/reachStageText"), c.reach);
    EXPECT_TRUE(log.Errors().empty());
}

// The title fixture's chapters are 30 and 40 stages long, with goals at 10/20/30 and 10/25/40.
INSTANTIATE_TEST_SUITE_P(Cases, MapRefreshTest,
                         ::testing::Values(MapCase{"OwnChapter", 1, 12, 1, "Chapter II", "Foundry",
                                                   "chapter_preview_01", "TOP STAGE: 12/40", "REACH: 2-25"},
                                           MapCase{"EarlierChapter", 1, 12, 0, "Chapter I", "Harbor",
                                                   "chapter_preview_00", "Chapter Cleared", "REACH: 2-25"},
                                           MapCase{"NewlyReached", 1, 0, 1, "Chapter II", "Foundry",
                                                   "chapter_preview_01", "TOP STAGE: 0/40", "REACH: 2-10"},
                                           MapCase{"FirstChapter", 0, 25, 0, "Chapter I", "Harbor",
                                                   "chapter_preview_00", "TOP STAGE: 25/30", "REACH: 1-30"},
                                           MapCase{"PastTheLastGoal", 0, 30, 0, "Chapter I", "Harbor",
                                                   "chapter_preview_00", "TOP STAGE: 30/30", "REACH: 1-50"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuMapsTest, TheTimedRewardsButtonNeedsTheBenefitsSkill) {
    SignedIn();
    LoadMenu();
    EXPECT_TRUE(Find("Screens/Maps/btnTimeRewards")->activeSelf());
    // An entry of -1 takes the button away. It is written directly into the array, so the map is
    // shown again to make it look at the skill anew.
    PlayerProfile::skills[static_cast<std::size_t>(drennvale::SkillType::Benefits)] = -1;
    drennvale::UIScreenManager::Instance()->ShowScreen(ScreenType::Maps);
    EXPECT_FALSE(Find("Screens/Maps/btnTimeRewards")->activeSelf());
}

TEST_F(MenuMapsTest, AChapterTheTablesDoNotCoverShowsTheGuardedValuesAndIsLogged) {
    SignedIn();
    // Leaves only index 0 in the table while the signed-in player stands in chapter 1, stage 12.
    // The length then reads -1 and the goal 50.
    drennvale::TitleData::progressRewards.chapter.resize(1);
    LoadMenu();
    EXPECT_EQ(TextAt("Screens/Maps/topStageText"), "TOP STAGE: 12/-1");
    // The same 50 appears when a chapter has no goal left, so the text alone cannot tell the two
    // cases apart; the log entry does.
    EXPECT_EQ(TextAt("Screens/Maps/reachStageText"), "REACH: 2-50");
    EXPECT_TRUE(log.Contains("chapter 1 has no progress rewards"));
}

TEST_F(MenuMapsTest, AChapterWithoutItsDefinitionShowsTheStoresFallbackAndIsLogged) {
    SignedIn();
    // With one definition left, index 1 is out of range. The heading still says "Chapter II"
    // because it follows the selected number, while the title is taken from the definition the
    // store hands back.
    drennvale::AssetStore::Get().chapters.resize(1);
    PlayerProfile::SetCurrentChapter(1);
    LoadMenu();
    EXPECT_EQ(TextAt("Screens/Maps/chapterText"), "Chapter II");
    EXPECT_EQ(TextAt("Screens/Maps/mapTitleText"), "Harbor");  // the last chapter the store holds
    EXPECT_TRUE(log.Contains("no chapter 1"));
}

TEST_F(MenuMapsTest, AChapterWithoutPreviewKeepsThePictureAndIsLogged) {
    SignedIn();
    LoadMenu();
    // Establishes the starting picture; without it the check for an unchanged sprite at the end
    // would prove nothing.
    ASSERT_EQ(Get<engine::Image>("Screens/Maps/mapImage")->sprite().name, "chapter_preview_01");
    drennvale::AssetStore::Get().chapters[0]->art.chapterPreview.clear();
    PlayerProfile::SetCurrentChapter(0);
    drennvale::UIScreenManager::Instance()->ShowScreen(ScreenType::Maps);
    // The new title shows that the refresh did reach chapter 0, so the old picture below it was
    // kept and not merely left by a refresh that never ran.
    EXPECT_EQ(TextAt("Screens/Maps/mapTitleText"), "Harbor");
    EXPECT_EQ(Get<engine::Image>("Screens/Maps/mapImage")->sprite().name, "chapter_preview_01");
    EXPECT_TRUE(log.Contains("chapter 0 has no preview"));
}

TEST_F(MenuMapsTest, PlayWithEnoughEnergyEntersTheSelectedChapterAndStartsItsFirstStage) {
    // Registered before the menu loads, since the test goes on to wait for a StageManager to
    // appear.
    RegisterStageScene();
    SignedIn();
    // Exactly the price shown as "x5" on the button, so this is the lowest amount that lets the
    // player in; the next test uses 4.
    PlayerProfile::energyData.energy = 5;
    PlayerProfile::SetCurrentChapter(0);
    LoadMenu();
    ASSERT_TRUE(Until([] { return drennvale::StageManager::Instance() != nullptr; }));
    Frames(3);
    // Holding the answers keeps the request open while its name and parameters are checked. The
    // queued success is delivered at ReleaseAnswers, from where the timing below is measured.
    backend->HoldAnswers(true);
    backend->QueueCloudScriptResult(engine::Json::parse(R"({"success": true})"));
    const int buys = Played("UIButtonBuy");
    ASSERT_TRUE(Tap("Screens/Maps/btnPlay"));
    EXPECT_EQ(Played("UIButtonBuy"), buys + 1);
    Frames(1);
    ASSERT_EQ(CloudCalls(), std::vector<std::string>{"enterGame"});
    EXPECT_EQ(backend->executeCloudScript.requests[0].FunctionParameter.at("analytics"),
              engine::Json::parse(R"({"chapter": 0})"));
    ReleaseAnswers();
    // The menu does not vanish with the answer: it must still be there after 0.4 s and be gone
    // after 0.6 s, which brackets the delay without fixing its exact length.
    Seconds(0.4f);
    EXPECT_TRUE(drennvale::UIMainMenu::Instance()->shown());
    Seconds(0.2f);
    EXPECT_FALSE(drennvale::UIMainMenu::Instance()->shown());
    // The run begins at stage 0 even though the profile stands at stage 12 of the next chapter:
    // replaying an earlier chapter does not pick up the player's own stage.
    EXPECT_EQ(drennvale::StageManager::Instance()->currentStage, 0);
    EXPECT_EQ(PlayerProfile::currentChapter(), 0);
}

TEST_F(MenuMapsTest, PlayWithTooLittleEnergyOffersEnergyAndSendsNothing) {
    SignedIn();
    // One short of the price of 5. The refusal is decided in the client, which is why the request
    // list has to stay empty.
    PlayerProfile::energyData.energy = 4;
    LoadMenu();
    ASSERT_TRUE(Tap("Screens/Maps/btnPlay"));
    Frames(2);
    EXPECT_TRUE(Showing(PopupType::BuyEnergy));
    EXPECT_TRUE(CloudCalls().empty());
}

TEST_F(MenuMapsTest, TheOtherButtonsOpenTheirPopupsAndScreens) {
    SignedIn();
    LoadMenu();
    ASSERT_TRUE(Tap("Screens/Maps/btnMap"));
    EXPECT_TRUE(Showing(PopupType::MapSelect));
    // Clears the popup before the next tap, so each check starts with nothing left open from the
    // one before.
    drennvale::UIPopupManagerMain::Instance()->HideAllPopups();
    ASSERT_TRUE(Tap("Screens/Maps/btnTimeRewards"));
    EXPECT_TRUE(Showing(PopupType::TimeRewards));
    drennvale::UIPopupManagerMain::Instance()->HideAllPopups();
    ASSERT_TRUE(Tap("Screens/Maps/btnDailyRewards"));
    EXPECT_TRUE(Showing(PopupType::DailyRewards));
    drennvale::UIPopupManagerMain::Instance()->HideAllPopups();
    // Taken after the earlier taps, so the difference counts the sound of btnCollect alone.
    const int generic = Played("UIButtonGeneric");
    ASSERT_TRUE(Tap("Screens/Maps/btnCollect"));
    EXPECT_EQ(Played("UIButtonGeneric"), generic + 1);
    EXPECT_EQ(drennvale::UIScreenManager::Instance()->GetActiveScreen(), ScreenType::StageRewards);
    // The stage rewards screen has no button in the bar, and the bar goes away with it.
    EXPECT_FALSE(Find("BottomBar")->activeSelf());
}

// --- the chapter carousel ---

class MapSelectTest : public MenuMapsTest {
protected:
    // Selects the chapter first and shows the map again, so that the tap on btnMap opens the
    // carousel with that selection in place. It returns void because ASSERT_TRUE requires it. The
    // tests have to call it before they touch popup or scroll.
    void Open(int selected) {
        PlayerProfile::SetCurrentChapter(selected);
        drennvale::UIScreenManager::Instance()->ShowScreen(ScreenType::Maps);
        ASSERT_TRUE(Tap("Screens/Maps/btnMap"));
        popup = Get<drennvale::UIPopupMapSelect>("Popups/MapSelect");
        scroll = Get<engine::ScrollRect>("Popups/MapSelect/panel/Scroller");
    }
    // Becomes smaller as the content moves left, that is towards later chapters.
    float ContentX() const { return scroll->content()->anchoredPosition().x; }
    // The content position that centres item i.
    float Centred(int i) const {
        const auto* item =
            engine::RectTransform::Of(Find("Popups/MapSelect/panel/Scroller/Content/Item" + std::to_string(i)));
        // Half the scroller's width minus the item's own x. With a width of 1000 and an item at
        // 700 the content has to stand at -200, so an item further right needs a lower position.
        return engine::RectTransform::Of(scroll)->rect().width * 0.5f - item->anchoredPosition().x;
    }
    std::string Item(int i) const { return "Popups/MapSelect/panel/Scroller/Content/Item" + std::to_string(i); }

    // Null until Open has looked them up; both point at objects of the loaded menu, which the test
    // does not own.
    drennvale::UIPopupMapSelect* popup = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

TEST_F(MapSelectTest, OpensOnTheSelectedChapterCentredOnIt) {
    SignedIn();
    LoadMenu();
    Open(1);
    EXPECT_EQ(popup->selectedChapter(), 1);
    // Compared without running frames first: the opening position is set outright, whereas the
    // item scales further down are given half a second to settle.
    EXPECT_FLOAT_EQ(ContentX(), Centred(1));
    EXPECT_EQ(TextAt("Popups/MapSelect/panel/chapterText"), "Chapter II");
    EXPECT_EQ(TextAt("Popups/MapSelect/panel/mapName"), "Foundry");
    EXPECT_EQ(TextAt("Popups/MapSelect/panel/topStage"), "TOP STAGE: 12/40");
    EXPECT_TRUE(Find("Popups/MapSelect/panel/btnSelect")->activeSelf());
    EXPECT_EQ(TextAt(Item(0) + "/container/mapLengthText"), "Area Length: 30");
    EXPECT_FALSE(Find(Item(0) + "/locked")->activeSelf());
    // The sample content has two chapters: the carousel's other items stay hidden.
    EXPECT_FALSE(Find(Item(2))->activeSelf());
    EXPECT_FALSE(Find(Item(3))->activeSelf());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Find(Item(1) + "/container")->transform()->localScale().x, 1.0f);
    // The last step lands short of the normal size by less than one frame of the change.
    EXPECT_NEAR(Find(Item(0) + "/container")->transform()->localScale().x, 0.75f, 0.02f);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MapSelectTest, ALockedChapterIsGreyedWithItsLockAndCannotBeSelected) {
    SignedIn();
    // Chapter 0 as the highest one reached makes chapter 1 the locked one.
    PlayerProfile::chapter = 0;
    PlayerProfile::stage = 7;
    LoadMenu();
    Open(0);
    EXPECT_TRUE(Find(Item(1) + "/locked")->activeSelf());
    EXPECT_EQ(Get<engine::Image>(Item(1) + "/container/mapImage")->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Get<engine::Image>(Item(0) + "/container/mapImage")->color(), engine::Color::white);
    // Called on the popup directly, without scrolling. A locked chapter can be brought into focus
    // and its texts are filled in; what it lacks is the select button. Its count is 0/40, since
    // the player's 7 stages belong to chapter 0.
    popup->SelectMap(1);
    EXPECT_FALSE(Find("Popups/MapSelect/panel/btnSelect")->activeSelf());
    EXPECT_EQ(TextAt("Popups/MapSelect/panel/topStage"), "TOP STAGE: 0/40");
}

TEST_F(MapSelectTest, AReachedChapterWithoutStageTablesCannotBeSelected) {
    SignedIn();
    LoadMenu();
    // The player has reached chapter 1, so it is the missing stage table and not the lock that
    // hides the button. Going back to chapter 0 must bring the button back, which shows that it is
    // decided anew for each selection.
    drennvale::AssetStore::Get().stages.resize(1);
    Open(0);
    popup->SelectMap(1);
    EXPECT_FALSE(Find("Popups/MapSelect/panel/btnSelect")->activeSelf());
    popup->SelectMap(0);
    EXPECT_TRUE(Find("Popups/MapSelect/panel/btnSelect")->activeSelf());
    EXPECT_EQ(TextAt("Popups/MapSelect/panel/topStage"), "Chapter Cleared");
}

TEST_F(MapSelectTest, AFlingCoastsThenGlidesToTheNearestChapterWhichBecomesSelected) {
    SignedIn();
    LoadMenu();
    Open(0);
    // A negative speed carries the content left, towards chapter 1. At 3000 units a second, one
    // frame of 1/64 s is worth about 47 units before any slowing, well above the 20 asked for
    // below.
    scroll->SetVelocity({-3000, 0});
    Frames(1);
    const float coasting = ContentX();
    EXPECT_LT(coasting, Centred(0) - 20);  // it moved on its own
    EXPECT_EQ(popup->selectedChapter(), 0);
    // The order of the two waits matters: first the fling has to slow below kCoastSpeed, then the
    // glide has to bring the selection over to chapter 1.
    ASSERT_TRUE(Until([&] { return std::fabs(scroll->velocity().x) < drennvale::UIPopupMapSelect::kCoastSpeed; }));
    ASSERT_TRUE(Until([&] { return popup->selectedChapter() == 1; }));
    // The selection may change just before the glide has fully arrived, hence the tolerance of 2
    // units; the speed, however, must already be exactly zero.
    EXPECT_LT(std::fabs(ContentX() - Centred(1)), 2.0f);
    EXPECT_EQ(scroll->velocity().x, 0.0f);
    EXPECT_EQ(TextAt("Popups/MapSelect/panel/chapterText"), "Chapter II");
    // Hidden items never pull the carousel past the last chapter.
    scroll->SetVelocity({-20000, 0});
    // Position alone would pass at once, because the content still stands at chapter 1 when the
    // fling begins. Asking for zero speed as well makes the wait last until the fling is over.
    ASSERT_TRUE(Until([&] { return std::fabs(ContentX() - Centred(1)) < 2 && scroll->velocity().x == 0; }));
    EXPECT_EQ(popup->selectedChapter(), 1);
}

TEST_F(MapSelectTest, TheSnapFollowsTheScaledFrameTime) {
    SignedIn();
    LoadMenu();
    Open(1);
    // An offset of 100 units to either side of the centre would do; it only gives the snap a
    // distance that is easy to calculate with.
    scroll->content()->SetAnchoredPosition({Centred(1) + 100, 0});
    // At time scale 0 the scaled frame time is zero, so ten frames must not move the content at
    // all.
    engine::Time::SetTimeScale(0);
    Frames(10);
    EXPECT_FLOAT_EQ(ContentX(), Centred(1) + 100);
    engine::Time::SetTimeScale(1);
    Frames(1);
    // One frame of 1/64 s at a snap speed of 30 covers 30/64 of the way.
    EXPECT_NEAR(ContentX(), Centred(1) + 100 * (1 - 30.0f / 64), 0.01f);
}

TEST_F(MapSelectTest, TheChapterItemsScaleOnRealTime) {
    SignedIn();
    LoadMenu();
    // Counterpart of the snap test: time is stopped before the popup opens, yet the items must
    // reach 1.0 and 0.75 within half a second.
    engine::Time::SetTimeScale(0);
    Open(1);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Find(Item(1) + "/container")->transform()->localScale().x, 1.0f);
    EXPECT_NEAR(Find(Item(0) + "/container")->transform()->localScale().x, 0.75f, 0.02f);
}

TEST_F(MapSelectTest, SelectingStoresTheChapterRefreshesTheMapAndCloses) {
    SignedIn();
    LoadMenu();
    Open(1);
    popup->SelectMap(0);
    const int closes = Played("UIPopupClose");
    ASSERT_TRUE(Tap("Popups/MapSelect/panel/btnSelect"));
    // The choice is checked in the stored preference, in the profile and on the map behind the
    // popup. The test does not show the map again itself, so the new texts prove that the
    // selection refreshed it.
    EXPECT_EQ(drennvale::PrefsWrapper::GetInt(drennvale::PrefKeys::currentChapter), 0);
    EXPECT_EQ(PlayerProfile::currentChapter(), 0);
    EXPECT_EQ(TextAt("Screens/Maps/chapterText"), "Chapter I");
    EXPECT_EQ(TextAt("Screens/Maps/topStageText"), "Chapter Cleared");
    EXPECT_FALSE(Showing(PopupType::MapSelect));
    EXPECT_EQ(Played("UIPopupClose"), closes + 1);
}

// --- the resume offer ---

class ResumeOfferTest : public MenuMapsTest {
protected:
    // The saved run has to be in the preferences before StartMenu, because the offer is made while
    // the menu starts. The stage scene is registered first, as StartMenu waits for its
    // StageManager.
    void SetUp() override {
        MenuMapsTest::SetUp();
        RegisterStageScene();
        SignedIn();
        // More than the 5 a normal start costs, so a charge would be possible and an unchanged 20
        // shows that none was made.
        PlayerProfile::energyData.energy = 20;
        // Stage 1 of chapter 0 differs from the profile's stage 12 of chapter 1, so a run found at
        // stage 1 can be told from one built on the profile.
        drennvale::GameProgress::SavedGame saved;
        saved.stage = 1;
        saved.chapter = 0;
        saved.xp = 60;
        drennvale::PrefsWrapper::SetString(drennvale::PrefKeys::saved_game, drennvale::GameProgress::ToJson(saved));
        StartMenu();
    }
    // Kept apart from SetUp so that a test can start the menu a second time with whatever the
    // preferences hold by then.
    void StartMenu() {
        LoadMenu();
        ASSERT_TRUE(Until([] { return drennvale::StageManager::Instance() != nullptr; }));
        Frames(3);
    }
};

TEST_F(ResumeOfferTest, ConfirmingContinuesTheSavedRunWithoutEnergyOrRequest) {
    ASSERT_TRUE(Showing(PopupType::ResumeProgress));
    ASSERT_TRUE(Tap("Popups/ResumeProgress/panel/btnConfirm"));
    Frames(2);
    EXPECT_FALSE(Showing(PopupType::ResumeProgress));
    EXPECT_FALSE(drennvale::UIMainMenu::Instance()->shown());
    EXPECT_EQ(drennvale::StageManager::Instance()->currentStage, 1);
    EXPECT_EQ(PlayerProfile::energyData.energy, 20);
    EXPECT_TRUE(CloudCalls().empty());
}

TEST_F(ResumeOfferTest, CancellingForgetsTheSavedRunSoTheNextMenuStartOffersNothing) {
    ASSERT_TRUE(Showing(PopupType::ResumeProgress));
    ASSERT_TRUE(Tap("Popups/ResumeProgress/panel/btnCancel"));
    EXPECT_FALSE(Showing(PopupType::ResumeProgress));
    EXPECT_FALSE(drennvale::PrefsWrapper::HasKey(drennvale::PrefKeys::saved_game));
    // The second start runs on the same preferences, now without the key, so the menu must stay in
    // front with no question over it.
    StartMenu();
    EXPECT_FALSE(Showing(PopupType::ResumeProgress));
    EXPECT_TRUE(drennvale::UIMainMenu::Instance()->shown());
}

}  // namespace
}  // namespace content

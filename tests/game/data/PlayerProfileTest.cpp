/*
 * Checks how a decoded profile record fills the static PlayerProfile state, and how the queries
 * and edits on that state behave afterwards. Title data goes in before each test body, because
 * chapter ends and A/B variants are looked up there. A test then loads a JSON fixture, passes a
 * record to SetData or writes the static fields directly. Since the state is static, loops that
 * need a clean start between cases call Reset themselves. The time tests also rely on the server
 * clock kept by MyProfile, which the engine's frames move forward.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/PlayerPrefs.h"
#include "engine/world/GameObject.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/ui/AlertManager.h"
#include "tests/game/data/DataModelFixture.h"

namespace drennvale {
namespace {

using testing::DataModelTest;
using testing::DecodeFixture;
using testing::TitleFixture;

class PlayerProfileTest : public DataModelTest {
protected:
    void SetUp() override {
        DataModelTest::SetUp();
        // A fatal assertion here stops the test body from running, so no test goes on to check a
        // profile against missing tables.
        ASSERT_TRUE(TitleData::SetTitleData(TitleFixture()));
    }

    // Puts an account component into the world. It has to exist before the profile is loaded, or
    // the profile's segments do not reach the title data.
    MyProfile* Account() { return engine::GameObject::Create("MyProfile")->AddComponent<MyProfile>(); }
    // Asks the alert manager and not the profile, so a test can tell a changed item list from a
    // badge that was published for it.
    bool NewItemBadge() { return AlertManager::Instance()->GetAlert(AlertType::hasNewItem); }
};

TEST_F(PlayerProfileTest, NewPlayerFixture) {
    ASSERT_TRUE(LoadProfile("profile_new.json"));
    EXPECT_TRUE(PlayerProfile::loaded);
    EXPECT_EQ(PlayerProfile::name, "Recruit");
    EXPECT_EQ(PlayerProfile::country, "DE");
    EXPECT_TRUE(PlayerProfile::id.empty()) << "the id comes from the sign-in";
    EXPECT_EQ(PlayerProfile::hc, 100);
    EXPECT_EQ(PlayerProfile::sc, 1000);
    EXPECT_EQ(PlayerProfile::xp, 0);
    // Nine skills, and -1 marks one that is not owned. Level 0 is already an owned skill, so zero
    // cannot serve as the empty value.
    EXPECT_EQ(PlayerProfile::skills, std::vector<int>(9, -1));
    EXPECT_TRUE(PlayerProfile::items.empty());
    EXPECT_EQ(PlayerProfile::equippedItems, std::vector<std::string>(6)) << "null slots read as empty";
    EXPECT_EQ(PlayerProfile::energyData.energy, 30);
    EXPECT_TRUE(PlayerProfile::energyData.IsFull());
    EXPECT_EQ(PlayerProfile::rewaredVideoData.energyCount, 5);
    EXPECT_EQ(PlayerProfile::timeReward.blueprintSeed, 12345);
    // The same instant as the server time checked below, so a new player has no wait before the
    // first daily reward.
    EXPECT_EQ(PlayerProfile::dailyRewardController.nextClaim, 1767225600000);
    EXPECT_TRUE(PlayerProfile::ftueCheck.empty());
    EXPECT_TRUE(PlayerProfile::chapterRewards.empty());
    EXPECT_EQ(MyProfile::backendTimestamp(), 1767225600000);
    EXPECT_EQ(PlayerProfile::currentChapter(), 0);
    // The default of -1 separates a saved 0 from a key that was never written. Reading
    // currentChapter() on the line above is enough to save it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("currentChapter", -1), 0) << "the selection is saved";
    EXPECT_EQ(PlayerProfile::level(), 0);
}

TEST_F(PlayerProfileTest, MidGameFixtureFillsEveryField) {
    MyProfile* account = Account();
    // An account takes part when it was created at or after the test's time. The fixture's
    // SegmentB starts at 1700000000000, so 1750000000000 qualifies.
    MyProfile::creationTime = 1750000000000;  // inside the fixture's A/B test
    ASSERT_TRUE(LoadProfile("profile_midgame.json"));

    EXPECT_EQ(PlayerProfile::name, "Sergeant");
    EXPECT_EQ(PlayerProfile::country, "FR");
    EXPECT_EQ(PlayerProfile::hc, 2450);
    EXPECT_EQ(PlayerProfile::sc, 38750);
    EXPECT_EQ(PlayerProfile::goldenKey, 2);
    EXPECT_EQ(PlayerProfile::silverKey, 5);
    EXPECT_EQ(PlayerProfile::xp, 1200);
    EXPECT_EQ(PlayerProfile::level(), 4);
    EXPECT_EQ(PlayerProfile::battles, 57);
    EXPECT_EQ(PlayerProfile::stage, 12);
    EXPECT_EQ(PlayerProfile::chapter, 1);
    EXPECT_EQ(PlayerProfile::skills, (std::vector<int>{2, 1, 0, -1, 1, -1, 1, 0, -1}));
    // Each skill counts as its level plus one, so unowned ones add nothing: 3 + 2 + 1 + 0 + 2 + 0
    // + 2 + 1 + 0 = 11.
    EXPECT_EQ(PlayerProfile::GetTotalSkills(), 11);

    // 64-bit values above 2^31 survive.
    EXPECT_EQ(MyProfile::backendTimestamp(), 4102444800123);
    EXPECT_EQ(PlayerProfile::blueprints.tech, 6000000000);
    EXPECT_EQ(PlayerProfile::blueprints.armor, 14);
    EXPECT_EQ(PlayerProfile::energyData.energyTime, 4102444500000);
    EXPECT_EQ(PlayerProfile::energyData.energy, 17);
    EXPECT_EQ(PlayerProfile::energyData.rechargeDuration, 300000);
    EXPECT_EQ(PlayerProfile::rewaredVideoData.goldenCrateResetTime, 4102534800000);
    EXPECT_EQ(PlayerProfile::rewaredVideoData.lastVideoTime, 4102440000000);
    EXPECT_EQ(PlayerProfile::timeReward.startTime, 4102437600000);
    // Fits in 32 unsigned bits but not in 32 signed ones, where it would turn negative. The tech
    // blueprints above need more than 32 bits either way.
    EXPECT_EQ(PlayerProfile::timeReward.blueprintSeed, 2971215073);
    EXPECT_EQ(PlayerProfile::dailyRewardController.nextClaim, 4102480800000);
    EXPECT_EQ(PlayerProfile::dailyRewardController.dayCount, 3);

    const auto& security = PlayerProfile::gameSecurity;
    EXPECT_EQ(security.time, 4102444000000);
    EXPECT_EQ(security.key, "k-7731");
    EXPECT_EQ(security.iterations, 12);
    EXPECT_EQ(security.revives, 1);
    EXPECT_TRUE(security.canReviveForAds);
    // The generator's state is also above the signed 32-bit limit of 2147483647, so it has to be
    // read as a wider or unsigned number.
    EXPECT_EQ(security.random.state, 3000000000);

    ASSERT_EQ(PlayerProfile::items.size(), 10u);
    const auto tech = PlayerProfile::GetItemData("inst-t2");
    EXPECT_EQ(tech.type, EquipType::Tech);
    EXPECT_EQ(tech.rarity, 1);
    EXPECT_EQ(tech.id, "tech_blade");
    EXPECT_FALSE(tech.isNew);
    EXPECT_TRUE(tech.Equipped());
    EXPECT_FALSE(PlayerProfile::GetItemData("inst-w2").Equipped());
    EXPECT_FALSE(PlayerProfile::HasNewItem());
    // Slots hold instance ids, not item ids, so two copies of one item can be told apart.
    EXPECT_EQ(PlayerProfile::equippedItems[4], "inst-t1");
    // Each pair is a chapter and a zero-based reward index within it, so {0, 2} is the third
    // reward of chapter 0.
    EXPECT_EQ(PlayerProfile::chapterRewards, (std::vector<Json::PlayerChapterReward>{{0, 2}, {1, 0}}));
    // The record carries this map as JSON text that SetData parses. An entry whose value is false
    // is kept and not dropped.
    EXPECT_EQ(PlayerProfile::ftueCheck,
              (std::map<std::string, bool>{{"meta_upgrade", true}, {"meta_battle", true}, {"FirstUIRevive", false}}));

    EXPECT_EQ(account->playerSegments, (std::vector<std::string>{"SegmentB", "Veterans"}));
    // The base table says 30. Loading the profile hands its segments on, and SegmentB swaps in the
    // variant with 40.
    EXPECT_EQ(TitleData::energyData.maxEnergy, 40) << "the segment's variant applied";
    EXPECT_EQ(PlayerProfile::currentChapter(), 1);
}

// The same profile as in the test above, but with no MyProfile in the world. Loading still
// succeeds, and the base energy table stays in place.
TEST_F(PlayerProfileTest, WithoutAnAccountComponentSegmentsAreNotApplied) {
    ASSERT_TRUE(LoadProfile("profile_midgame.json"));
    EXPECT_EQ(TitleData::energyData.maxEnergy, 30);
}

// The order matters: the full profile goes in first, so that the empty answer has something to
// overwrite or keep. Plain values fall back to zero or empty text, while an array missing from the
// answer leaves the old one alone.
TEST_F(PlayerProfileTest, AnEmptyAnswerGivesDefaultsAndKeepsAbsentArrays) {
    ASSERT_TRUE(PlayerProfile::SetData(DecodeFixture<Json::PlayerProfile>("profile_midgame.json")));
    ASSERT_TRUE(PlayerProfile::SetData(engine::decode<Json::PlayerProfile>(engine::Json::object()).value()));
    EXPECT_TRUE(PlayerProfile::loaded);
    EXPECT_EQ(PlayerProfile::hc, 0);
    EXPECT_EQ(PlayerProfile::xp, 0);
    EXPECT_EQ(PlayerProfile::chapter, 0);
    EXPECT_EQ(PlayerProfile::energyData.maxEnergy, 0);
    EXPECT_TRUE(PlayerProfile::name.empty());
    // Absent arrays keep the profile's.
    EXPECT_EQ(PlayerProfile::items.size(), 10u);
    EXPECT_EQ(PlayerProfile::skills.size(), 9u);
    EXPECT_EQ(PlayerProfile::equippedItems[0], "inst-w1");
    EXPECT_EQ(PlayerProfile::chapterRewards.size(), 2u);
    EXPECT_EQ(PlayerProfile::ftueCheck.size(), 3u);

    // After a reset there are no earlier arrays to keep, so the same kind of record now gives
    // empty lists. Equipped items are the exception and still get their six slots.
    PlayerProfile::Reset();
    ASSERT_TRUE(PlayerProfile::SetData(Json::PlayerProfile{}));
    EXPECT_EQ(PlayerProfile::equippedItems, std::vector<std::string>(6));
    EXPECT_TRUE(PlayerProfile::skills.empty());
    EXPECT_TRUE(PlayerProfile::items.empty());
    EXPECT_EQ(PlayerProfile::currentChapter(), 0);
}

// Slots are read by fixed index elsewhere, so a short list is padded with empty text and a long
// one is cut. Three entries give x, x, x and three empty slots; eight give six.
TEST_F(PlayerProfileTest, EquippedItemsAlwaysHaveSixSlots) {
    for (std::size_t count : {0u, 3u, 6u, 8u}) {
        Json::PlayerProfile data;
        data.equippedItems = std::vector<std::string>(count, "x");
        ASSERT_TRUE(PlayerProfile::SetData(data));
        ASSERT_EQ(PlayerProfile::equippedItems.size(), 6u) << count;
        // Looks at the last slot that should be filled: index 2 for three entries, index 5 for
        // eight. Zero is handled apart because 0 - 1 would wrap around in an unsigned type.
        EXPECT_EQ(PlayerProfile::equippedItems[count == 0 ? 0 : std::min<std::size_t>(count, 6) - 1], count ? "x" : "");
        if (count < 6) {
            EXPECT_EQ(PlayerProfile::equippedItems[5], "") << count;
        }
    }
}

TEST_F(PlayerProfileTest, AMalformedFirstRunTextIsLoggedAndTheRestOfTheProfileApplies) {
    // Three ways to fail: text that is not JSON, an object whose value is not a boolean, and an
    // array where an object is needed.
    for (const char* text : {"{not json", R"({"a": 1})", "[true]"}) {
        PlayerProfile::Reset();
        // A leftover entry from before the call. It must be gone afterwards, which shows that a
        // bad text empties the map and does not keep the old one.
        PlayerProfile::ftueCheck = {{"old", true}};
        auto data = DecodeFixture<Json::PlayerProfile>("profile_midgame.json");
        data.ftueCheck = text;
        // Created anew for each text, so an error logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture capture;
        EXPECT_TRUE(PlayerProfile::SetData(data)) << text;
        EXPECT_TRUE(PlayerProfile::loaded) << text;
        EXPECT_EQ(PlayerProfile::hc, 2450) << text;
        EXPECT_EQ(PlayerProfile::items.size(), 10u) << text;
        EXPECT_TRUE(PlayerProfile::ftueCheck.empty()) << text;
        EXPECT_TRUE(capture.ContainsError("cannot read \"ftueCheck\"")) << text;
    }
}

// The selection comes from the saved preference, limited to the range from 0 to the unlocked
// chapter. With chapter 3 unlocked, a preference of 5 gives 3, 1 stays 1 and -4 gives 0; with no
// preference the unlocked chapter is taken.
TEST_F(PlayerProfileTest, SelectedChapter) {
    struct Case {
        int preference;  // -1: none
        int chapter;
        int selected;
    };
    for (const Case c : {Case{-1, 3, 3}, Case{5, 3, 3}, Case{1, 3, 1}, Case{-4, 3, 0}}) {
        PlayerProfile::Reset();
        // Reading the selection saves it, so without this the previous case's result would count
        // as the preference of the next one.
        engine::PlayerPrefs::DeleteAll();
        if (c.preference != -1) PrefsWrapper::SetInt(PrefKeys::currentChapter, c.preference);
        PlayerProfile::chapter = c.chapter;
        EXPECT_EQ(PlayerProfile::currentChapter(), c.selected) << c.preference;
        // Working the selection out again would now limit it to 0, so an unchanged answer shows
        // that the first read was remembered.
        PlayerProfile::chapter = 0;
        EXPECT_EQ(PlayerProfile::currentChapter(), c.selected) << "later reads return the selection";
    }

    PlayerProfile::Reset();
    // Chapter 9 is unlocked so that the unlocked chapter is not the limit here. With stages for
    // five chapters, a request for 7 ends at index 4.
    PlayerProfile::chapter = 9;
    assets->stages.resize(5);
    PlayerProfile::SetCurrentChapter(7);
    EXPECT_EQ(PlayerProfile::currentChapter(), 4);
    engine::PlayerPrefs::Close();  // saved: survives a reopen of the store
    EXPECT_EQ(engine::PlayerPrefs::GetInt("currentChapter"), 4);
    PlayerProfile::SetCurrentChapter(2);
    EXPECT_EQ(PlayerProfile::currentChapter(), 2);
    assets->stages.clear();
    PlayerProfile::SetCurrentChapter(2);
    EXPECT_EQ(PlayerProfile::currentChapter(), 0) << "no stage data: the first chapter, never -1";
}

// SetData runs the completion check too, but leaves the selected chapter alone. Passing true to
// CheckIfChapterIsCompleted also moves the selection to the newly unlocked chapter. Completing
// resets the stage to 0, so stage 30 of chapter 0 becomes stage 0 of chapter 1.
TEST_F(PlayerProfileTest, ChapterCompletion) {
    // Chapter 0 completes at stage 30, chapter 1 (the last) at 40.
    PrefsWrapper::SetInt(PrefKeys::currentChapter, 0);
    auto data = DecodeFixture<Json::PlayerProfile>("profile_new.json");
    data.stage = 30;
    ASSERT_TRUE(PlayerProfile::SetData(data));
    EXPECT_EQ(PlayerProfile::chapter, 1);
    EXPECT_EQ(PlayerProfile::stage, 0);
    EXPECT_EQ(PlayerProfile::currentChapter(), 0) << "SetData does not move the selection";

    // One stage short of the end, so nothing may change.
    PlayerProfile::stage = 39;
    PlayerProfile::CheckIfChapterIsCompleted(true);
    EXPECT_EQ(PlayerProfile::chapter, 1);

    // The end of the table: the last chapter completes, and past it nothing completes.
    PlayerProfile::stage = 40;
    // Going past the end of the reward table is normal play, so it must not log an error.
    engine::LogCapture capture;
    PlayerProfile::CheckIfChapterIsCompleted(true);
    EXPECT_EQ(PlayerProfile::chapter, 2);
    EXPECT_EQ(PlayerProfile::stage, 0);
    // Chapter 2 is now unlocked, but only chapters 0 and 1 have stages, so the selection stops at
    // 1.
    EXPECT_EQ(PlayerProfile::currentChapter(), 1) << "selected, capped to the chapters with stages";
    // Title data answers -1 as the last stage of a chapter it does not list. Taken as a threshold,
    // any stage would pass it and the chapter would keep rising.
    PlayerProfile::stage = 1000;
    PlayerProfile::CheckIfChapterIsCompleted(true);
    EXPECT_EQ(PlayerProfile::chapter, 2);
    EXPECT_EQ(PlayerProfile::stage, 1000);
    EXPECT_TRUE(capture.Errors().empty());
}

// The result is the highest index whose level changed, or -1 when the tables are equal. Going from
// seven zeros to {0, 0, 1, 0, 0, 3, 0} changes indices 2 and 5, so the answer is 5.
TEST_F(PlayerProfileTest, UpdateSkills) {
    EXPECT_EQ(PlayerProfile::UpdateSkills({0, 0, 0, 0, 0, 0, 0}), 6) << "created with the first length";
    EXPECT_EQ(PlayerProfile::UpdateSkills({0, 0, 0, 0, 0, 0, 0}), -1);
    EXPECT_EQ(PlayerProfile::UpdateSkills({0, 0, 1, 0, 0, 3, 0}), 5);
    EXPECT_EQ(PlayerProfile::UpdateSkills({0, 0, 1, 0, 0, 3, 0, -1, 2}), 8) << "a longer table is resized";
    EXPECT_EQ(PlayerProfile::skills.size(), 9u);
    EXPECT_EQ(PlayerProfile::UpdateSkills({0, 0, 1, 0, 0, 3, 0, -1, 2}), -1);
    // Entries that fall off the end are not reported. The answer is 1 because index 1 went from 0
    // to 1.
    EXPECT_EQ(PlayerProfile::UpdateSkills({0, 1}), 1) << "a shorter one too";
    EXPECT_EQ(PlayerProfile::skills, (std::vector<int>{0, 1}));
}

TEST_F(PlayerProfileTest, ItemsAndTheirBadge) {
    ASSERT_TRUE(LoadProfile("profile_midgame.json"));
    // Publishing by hand gives the badge a known start that matches the loaded items, none of
    // which is new.
    AlertManager::Instance()->Publish(AlertType::hasNewItem);
    EXPECT_FALSE(NewItemBadge());

    // The arguments are instance id, item id, type name, rarity and level. An unknown instance id
    // adds an item and marks it as new.
    PlayerProfile::UpdateItemData("inst-new", "helmet_combat", "helmet", 2, 0);
    ASSERT_EQ(PlayerProfile::items.size(), 11u);
    const auto added = PlayerProfile::items.back();
    EXPECT_EQ(added.type, EquipType::Helmet);
    EXPECT_EQ(added.rarity, 2);
    EXPECT_TRUE(added.isNew);
    EXPECT_TRUE(PlayerProfile::HasNewItem());
    EXPECT_TRUE(NewItemBadge()) << "adding publishes the badge";

    // This instance is already owned, so the item id and type passed here are ignored. They differ
    // from the stored ones on purpose, to make an overwrite visible.
    PlayerProfile::UpdateItemData("inst-w1", "weapon_pistol", "helmet", 4, 9);
    const auto updated = PlayerProfile::GetItemData("inst-w1");
    EXPECT_EQ(updated.rarity, 4);
    EXPECT_EQ(updated.level, 9);
    EXPECT_EQ(updated.id, "weapon_ak47") << "only rarity and level change";
    EXPECT_EQ(updated.type, EquipType::Weapon);
    EXPECT_FALSE(updated.isNew);
    EXPECT_EQ(PlayerProfile::items.size(), 11u);

    PlayerProfile::ResetNewItem("inst-new");
    EXPECT_FALSE(PlayerProfile::HasNewItem());
    EXPECT_FALSE(NewItemBadge()) << "clearing publishes the badge";
    PlayerProfile::UpdateItemData("inst-new2", "armor_vest", "armor", 0, 0);
    PlayerProfile::UpdateItemData("inst-new3", "tech_radar", "tech", 0, 0);
    // One call clears both items added above, and the badge follows without a separate publish.
    PlayerProfile::ResetNewItems();
    EXPECT_FALSE(NewItemBadge());

    // Revoking removes the item and empties its slot. The slot itself stays, because erasing it
    // would shift the items behind it into the wrong positions.
    PlayerProfile::RevokeItem("inst-a1");
    EXPECT_EQ(PlayerProfile::equippedItems[1], "");
    EXPECT_EQ(PlayerProfile::equippedItems[0], "inst-w1");
    EXPECT_EQ(PlayerProfile::equippedItems[2], "inst-h1");
    EXPECT_TRUE(PlayerProfile::GetItemData("inst-a1").instanceId.empty());
    // Eleven items, plus two added, minus the one revoked.
    EXPECT_EQ(PlayerProfile::items.size(), 12u);
    PlayerProfile::RevokeItem("nobody");
    EXPECT_EQ(PlayerProfile::items.size(), 12u);

    // An unknown id gives a default record, whose type reads as Weapon. Callers have to check for
    // an empty id to tell it from a real weapon.
    const auto none = PlayerProfile::GetItemData("nobody");
    EXPECT_EQ(none.type, EquipType::Weapon);
    EXPECT_EQ(none.rarity, 0);
    EXPECT_TRUE(none.id.empty());
    // Slot 1 is empty text after the revoke, so a plain search for "" would find a match there.
    EXPECT_FALSE(PlayerProfile::IsItemEquipped(""));
}

TEST_F(PlayerProfileTest, BlueprintsAndSkillLevels) {
    ASSERT_TRUE(LoadProfile("profile_midgame.json"));
    EXPECT_EQ(PlayerProfile::GetBlueprint(EquipType::Tech), 6000000000);
    EXPECT_EQ(PlayerProfile::GetBlueprint(EquipType::Weapon), 9);
    EXPECT_EQ(PlayerProfile::GetBlueprint(EquipType::None), 0);
    EXPECT_EQ(PlayerProfile::GetSkillLevel(SkillType::Vitality), 2);
    EXPECT_EQ(PlayerProfile::GetSkillLevel(SkillType::None), -1);
    // Skills are numbered 0 to 8, so 9 is the first value past the table and must not be used as
    // an index.
    EXPECT_EQ(PlayerProfile::GetSkillLevel(static_cast<SkillType>(9)), -1);
    // The skill list is still filled at this point. The flag alone makes the level unavailable.
    PlayerProfile::loaded = false;
    EXPECT_EQ(PlayerProfile::GetSkillLevel(SkillType::Vitality), -1);
}

TEST_F(PlayerProfileTest, EnergyUpdate) {
    // The values are energy time, energy, maximum and recharge duration, in that order.
    PlayerProfile::EnergyData energy{100, 5, 30, 300000};
    // An update of zeros is ignored, so an answer without energy data cannot wipe the known state.
    energy.Update({0, 0, 0, 0});
    EXPECT_EQ(energy.energyTime, 100);
    EXPECT_EQ(energy.energy, 5);
    EXPECT_EQ(energy.rechargeDuration, 300000);
    energy.Update({5000000000, 30, 30, 240000});
    EXPECT_EQ(energy.energyTime, 5000000000);
    EXPECT_TRUE(energy.IsFull());
}

TEST_F(PlayerProfileTest, TimeTestsFollowTheServerClock) {
    ASSERT_TRUE(LoadProfile("profile_midgame.json"));
    const std::int64_t now = 4102444800123;

    // Daily reward: claimable exactly when the clock reaches nextClaim.
    PlayerProfile::dailyRewardController.nextClaim = now + 1000;
    // The fixture set the server clock to the same value as now, so the whole 1000 ms remain.
    EXPECT_EQ(PlayerProfile::dailyRewardController.RemainingTime(), 1000);
    EXPECT_FALSE(PlayerProfile::dailyRewardController.CanClaim());
    // Leaves 20 ms to go, which is exactly one more frame of 0.02 seconds.
    engine.StepFrames(49, 0.02f);  // 980 ms of real time
    EXPECT_FALSE(PlayerProfile::dailyRewardController.CanClaim());
    engine.StepFrames(1, 0.02f);
    EXPECT_TRUE(PlayerProfile::dailyRewardController.CanClaim());

    // Timed reward: the Benefits skill is owned (level 0) and the minimum is one hour.
    MyProfile::SetBackendTimestamp(now);
    // The clock was put back first, because the frames above had moved it by a second. The start
    // lies 20 ms short of an hour ago, so a single frame completes the minimum.
    PlayerProfile::timeReward.startTime = now - 3600000 + 20;
    EXPECT_FALSE(PlayerProfile::timeReward.CanCollect());
    engine.Step(0.02f);
    EXPECT_TRUE(PlayerProfile::timeReward.CanCollect());
    PlayerProfile::skills[static_cast<int>(SkillType::Benefits)] = -1;
    EXPECT_FALSE(PlayerProfile::timeReward.CanCollect());

    // Energy videos: the day's counter until its reset, the daily cap after.
    auto videos = PlayerProfile::rewaredVideoData;
    // At the reset time itself the stored counters still hold; a frame later the energy count is
    // the daily cap of 5. This differs from the daily reward, which opens at its exact time.
    MyProfile::SetBackendTimestamp(videos.energyResetTime);
    EXPECT_EQ(videos.GetRemainingCount("energy"), 3);
    EXPECT_EQ(videos.GetRemainingCount("crate"), 0);
    engine.Step(0.02f);
    EXPECT_EQ(videos.GetRemainingCount("energy"), 5);
}

}  // namespace
}  // namespace drennvale

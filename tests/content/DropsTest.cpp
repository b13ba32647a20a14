/*
 * Runs the stage's drops through real frames: experience, hearts, items and blueprints appear,
 * fall, wait on the floor, fly to the player and are counted. The tests steer this mainly through
 * game->EnemyCount, since landed drops take flight only once it is zero. Results are read from
 * GameProgress, the game's xp, the player's health and the log of played sounds. Collected drops
 * stay in drops->alive, so the fixture's helpers look at active drops of one type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioLog.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/data/AssetManager.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/DropManager.h"
#include "game/stage/DropsPool.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "tests/content/StageRunSupport.h"

namespace content {
namespace {

using drennvale::Drop;
using drennvale::DropState;
using drennvale::DropType;
using drennvale::GameProgress;
using engine::Vector3;

class DropsTest : public RunExtrasTest {
protected:
    // Somewhere on the open ground beside the player's cover.
    const Vector3 spot{2.0f, 1.2f, 2.0f};

    // Skips null and inactive entries, as the list also keeps drops that were already picked up.
    // The result is a snapshot and must be asked for again after stepping.
    std::vector<Drop*> Shown(DropType type) const {
        std::vector<Drop*> out;
        for (const auto& drop : drops->alive)
            if (Drop* live = drop.get(); live && live->Active() && live->dropType == type) out.push_back(live);
        return out;
    }
    // A drop has landed once its floor timer is above zero. The answer is false while none is
    // shown, so a wait on it cannot end before the burst appears.
    bool AllLanded(DropType type) const {
        for (Drop* drop : Shown(type))
            if (drop->onFloorTimer <= 0) return false;
        return !Shown(type).empty();
    }
};

TEST_F(DropsTest, AKillSendsFourExperienceDropsAfterATenthOfASecondWithOneSound) {
    engine::AudioLog::Recording recording;
    drennvale::CEnemyHealth* soldier = SpawnAt(drennvale::EnemyType::Soldier, {0, 0, 30});
    // Steps of a millisecond make the short delays measurable. The limits below allow one step of
    // lateness plus 1e-4 for rounding.
    constexpr float dt = 0.001f;
    const float killedAt = engine::Time::time();
    soldier->Kill();
    std::vector<float> shownAt;
    // Gives up after one second of game time, so a missing drop fails the size check below instead
    // of looping for ever.
    while (shownAt.size() < 4 && engine::Time::time() < killedAt + 1) {
        engine.Step(dt);
        // Adds one time for each newly active drop; two that appear in the same step are both
        // recorded, with the same time.
        while (shownAt.size() < static_cast<size_t>(drops->CountActive(DropType::xp)))
            shownAt.push_back(engine::Time::time() - killedAt);
    }
    ASSERT_EQ(shownAt.size(), 4u);
    EXPECT_NEAR(shownAt[0], 0.1f, dt + 1e-4f);
    for (size_t i = 1; i < shownAt.size(); ++i) {
        EXPECT_GE(shownAt[i] - shownAt[i - 1], drops->dropInterval - 1e-4f);
        EXPECT_LE(shownAt[i] - shownAt[i - 1], drops->dropInterval + dt + 1e-4f);
    }
    // Runs on for a while to show that no fifth drop and no second sound follow.
    engine.StepFrames(20, kDt);
    EXPECT_EQ(drops->CountActive(DropType::xp), 4);
    EXPECT_EQ(engine::AudioLog::Count("DropSpawnXP"), 1);
}

TEST_F(DropsTest, DropsWaitOnTheFloorWhileEnemiesRemainThenFlyAndAddOneEnemysWorth) {
    engine::AudioLog::Recording recording;
    game->SetupXpDrop(7);  // an awkward share
    // The count alone holds the drops on the floor, so no enemy has to be spawned for this.
    game->EnemyCount = 1;
    drops->OnStartSpawnXP(0, spot, 0.1f);
    ASSERT_TRUE(StepUntil([&] { return AllLanded(DropType::xp); }, 3));
    for (Drop* drop : Shown(DropType::xp)) {
        EXPECT_FLOAT_EQ(drop->transform()->position().y, drops->floorY);  // below it the floor height holds
        EXPECT_EQ(drop->velocity, Vector3::zero);
    }
    engine.StepFrames(500, kDt);  // ten seconds: still waiting
    ASSERT_EQ(drops->CountActive(DropType::xp), 4);
    for (Drop* drop : Shown(DropType::xp)) EXPECT_EQ(drop->state, DropState::Falling);
    EXPECT_EQ(game->xp(), 0.0f);

    game->EnemyCount = 0;
    engine.Step(kDt);
    for (Drop* drop : Shown(DropType::xp)) EXPECT_EQ(drop->state, DropState::Attraction);  // landed long ago
    EXPECT_TRUE(StepUntil([&] { return drops->CountActive(DropType::xp) == 0; }, 5));
    // Compared for equality: the amounts brought by the four drops must add up to exactly one
    // enemy's worth, with nothing lost to division or rounding.
    EXPECT_EQ(game->xp(), game->XpPerEnemy());
    EXPECT_EQ(engine::AudioLog::Count("DropCollect"), 4);
    EXPECT_EQ(drops->alive.size(), 4u);  // a pick-up does not shorten the list
}

TEST_F(DropsTest, ADropLandsOnTheGroundFoundUnderIt) {
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    // A centre at 0.5 and a height of 1 put the crate's top at 1.0, where the drops must come to
    // rest. They start at 1.5, just above it.
    crate->transform()->SetPosition(Vector3(-6, 0.5f, 2));
    crate->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4, 1, 4));
    drops->sideForce = 0;  // straight up and down
    drops->OnStartSpawnXP(0, Vector3(-6, 1.5f, 2), 0);
    ASSERT_TRUE(StepUntil([&] { return AllLanded(DropType::xp); }, 3, 0.01f));
    for (Drop* drop : Shown(DropType::xp)) EXPECT_FLOAT_EQ(drop->transform()->position().y, 1.0f);
}

TEST_F(DropsTest, ADropThatLandsAfterTheClearWaitsItsTimeOnTheFloorFirst) {
    // With no enemies left from the start, only the drop's own waiting time can hold it on the
    // floor.
    game->EnemyCount = 0;
    drops->OnStartSpawnXP(0, spot, 0);
    ASSERT_TRUE(StepUntil([&] { return AllLanded(DropType::xp); }, 3, 0.01f));
    Drop* first = Shown(DropType::xp).front();
    // Works back to the moment of landing: at time 2.00 with 0.03 on the floor timer, the drop
    // landed at 1.97.
    const float landedAt = engine::Time::time() - first->onFloorTimer;
    ASSERT_TRUE(StepUntil([&] { return first->state == DropState::Attraction; }, 2, 0.01f));
    // The tolerance is one step of 0.01 plus a thousandth, since the change of state can only be
    // seen at the end of a step.
    EXPECT_NEAR(engine::Time::time() - landedAt, drops->attractionWaitTime, 0.011f);
    EXPECT_FALSE(first->trail->enabled());  // hidden while on the floor, shown in flight
    engine.Step(0.01f);
    EXPECT_TRUE(first->trail->enabled());
}

TEST_F(DropsTest, APausedGameFreezesDropsInTheAirAndInFlight) {
    game->EnemyCount = 0;
    drops->OnStartSpawnXP(0, spot, 0);
    engine.StepFrames(3, kDt);
    Drop* drop = Shown(DropType::xp).front();
    // Half speed already counts as a pause for drops: they must stand still, not fall more slowly.
    engine::Time::SetTimeScale(0.5f);
    const Vector3 falling = drop->transform()->position();
    engine.StepFrames(20, kDt);
    EXPECT_EQ(drop->transform()->position(), falling);
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(StepUntil([&] { return drop->state == DropState::Attraction; }, 3));
    // One frame of flight comes first, so that the pause catches a drop already under way.
    engine.Step(kDt);
    engine::Time::SetTimeScale(0);
    const Vector3 flying = drop->transform()->position();
    engine.StepFrames(20, kDt);
    EXPECT_EQ(drop->transform()->position(), flying);
    // The time scale is static state, so it is put back before the test ends.
    engine::Time::SetTimeScale(1);
}

TEST_F(DropsTest, NoDropSurvivesTheEndOfARunNorDoesAPendingBurst) {
    drops->OnStartSpawnXP(0, spot, 0);
    engine.StepFrames(10, kDt);
    ASSERT_EQ(drops->CountActive(DropType::xp), 4);
    drops->OnSpawnHeart(spot, 0.5f, false);  // still waiting when the run ends
    // Must clear the drops on show and also cancel the heart burst due in half a second. The 60
    // frames that follow last 1.2 seconds, well past that delay.
    game->ShowMatchOver();
    EXPECT_TRUE(drops->alive.empty());
    engine.StepFrames(60, kDt);
    EXPECT_EQ(drops->CountActive(DropType::heart), 0);
    // Looks into the pools themselves, because the emptied list could not reveal a drop that was
    // left active.
    for (const auto* pool : {drops->poolXP.get(), drops->poolHearts.get()})
        for (Drop* drop : pool->GetComponentsInChildren<Drop>(true)) EXPECT_FALSE(drop->Active());
}

TEST_F(DropsTest, AHeartTouchedByTwoOfThePlayersCollidersIsCollectedOnceWithOneSound) {
    engine::AudioLog::Recording recording;
    drennvale::CPlayerHealth* health = game->player.get();
    health->SetHp(100);
    // A second trigger partner on the player, where the first one is.
    engine::GameObject* extra = engine::GameObject::Create("ExtraCollider", player->transform());
    extra->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
    extra->transform()->SetLocalPosition(Vector3(0, 0.8f, 0));
    game->data->heartDropCount = 1;
    game->EnemyCount = 0;
    drops->OnSpawnHeart(spot, 0, false);
    // The list must also be non-empty: before the burst no heart is active either, and the wait
    // would end at once.
    ASSERT_TRUE(StepUntil([&] { return drops->CountActive(DropType::heart) == 0 && !drops->alive.empty(); }, 5));
    EXPECT_EQ(GameProgress::hearts, 1);
    EXPECT_EQ(health->hp(), 100 + drops->GetHeartHealAmount());
    EXPECT_EQ(engine::AudioLog::Count("DropCollect"), 1);
    EXPECT_EQ(engine::AudioLog::Count("VO_Health"), 1);
}

TEST_F(DropsTest, HeartsPickedUpWithinASecondAndAHalfPlayOneVoiceLine) {
    engine::AudioLog::Recording recording;
    game->player->SetHp(10);
    game->data->heartDropCount = 2;
    game->EnemyCount = 0;
    drops->OnSpawnHeart(spot, 0, false);
    std::vector<float> collectedAt;
    // The condition doubles as a recorder: as the frames pass, it notes the time whenever the
    // heart counter has risen.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (GameProgress::hearts > static_cast<int>(collectedAt.size()))
                collectedAt.push_back(engine::Time::time());
            return GameProgress::hearts == 2;
        },
        5));
    ASSERT_EQ(collectedAt.size(), 2u);
    // Secures the premise of the test. With pick-ups further apart than this, a second voice line
    // would be correct.
    ASSERT_LT(collectedAt[1] - collectedAt[0], 1.5f);
    EXPECT_EQ(engine::AudioLog::Count("VO_Health"), 1);
    // Later than that, the next heart speaks again.
    engine.StepFrames(80, kDt);
    game->data->heartDropCount = 1;
    drops->OnSpawnHeart(spot, 0, false);
    ASSERT_TRUE(StepUntil([&] { return GameProgress::hearts == 3; }, 5));
    EXPECT_EQ(engine::AudioLog::Count("VO_Health"), 2);
}

// The healer value is added to heal first; extra is then the share of that sum which is added on
// top.
struct HeartCase {
    int heal;
    int healerValue;
    float extra;
    int expected;
};

// Only the ability's share is rounded, not the total. The first two cases settle the rule
// together: rounding halves up would give 38 for the first, and rounding them down would give 40
// for the second.
TEST_F(DropsTest, TheHeartHealAddsTheHealerSkillAndTheAbilityRoundingHalvesToEven) {
    const HeartCase cases[] = {
        {20, 5, 0.5f, 37},  // 25 + 12.5 -> 12
        {27, 0, 0.5f, 41},  // 27 + 13.5 -> 14
        {50, 0, 0.0f, 50},
        {20, 0, 1.0f, 40},
    };
    for (const HeartCase& c : cases) {
        // Profile and title data are static, so a healer skill from one case would otherwise raise
        // the heal in the next.
        drennvale::PlayerProfile::Reset();
        drennvale::TitleData::Reset();
        if (c.healerValue) GiveSkill(drennvale::SkillType::Healer, c.healerValue);
        game->data->heartHealAmount = c.heal;
        abilities->stats.hpRestoreHealExtra = c.extra;
        EXPECT_EQ(drops->GetHeartHealAmount(), c.expected) << c.heal << " + " << c.healerValue << " × " << c.extra;
    }
}

TEST_F(DropsTest, AnItemDropNeedsTheCatalogAndShowsItsModelAndName) {
    {
        engine::AudioLog::Recording recording;
        drops->OnSpawnWeapon(spot, 0);
        engine.StepFrames(5, kDt);
        EXPECT_EQ(drops->CountActive(DropType::item), 0);
        EXPECT_EQ(engine::AudioLog::Count("DropSpawnXP"), 0);  // nothing made, nothing heard
    }

    // Once the catalog and the profile are marked as loaded and an item is owned, the same call
    // that made nothing above produces a drop.
    drennvale::Catalog::loaded = true;
    drennvale::PlayerProfile::loaded = true;
    drennvale::PlayerProfile::items.push_back({});  // owns an item: every kind but tech may drop
    drops->OnSpawnWeapon(spot, 0);
    engine.StepFrames(5, kDt);
    ASSERT_EQ(drops->CountActive(DropType::item), 1);
    Drop* drop = Shown(DropType::item).front();
    auto definition = drennvale::AssetManager::Instance()->GetItem(drop->itemId);
    ASSERT_TRUE(drop->item);
    EXPECT_NE(definition->type, drennvale::EquipType::Tech);
    std::string upper = definition->Name();
    // toupper is undefined for negative values other than EOF, and plain char may be signed, hence
    // the cast to unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(drop->text->text(), upper);
    if (definition->type == drennvale::EquipType::Weapon) {
        // A weapon's model hangs from the drop's pivot and comes without the InteractiveWeapon
        // component; other kinds skip these two checks.
        EXPECT_EQ(drop->item->transform()->parent(), drop->weaponPivot.get());
        EXPECT_FALSE(drop->item->GetComponent<drennvale::InteractiveWeapon>());
    }
    game->EnemyCount = 0;
    ASSERT_TRUE(StepUntil([&] { return drops->CountActive(DropType::item) == 0; }, 5));
    ASSERT_EQ(GameProgress::collectedItems.size(), 1u);
    // The drop object outlives its pick-up, so its itemId can still be compared with what was
    // collected.
    EXPECT_EQ(GameProgress::collectedItems[0], drop->itemId);
    EXPECT_FALSE(drop->item);  // the model went with the drop
}

TEST_F(DropsTest, BlueprintsShowTheirKindAndAreCountedButNotBeforeTheFirstItem) {
    drennvale::PlayerProfile::loaded = true;  // owns no item
    // The profile is loaded but empty, which alone holds the blueprint back: the second attempt
    // differs only in the one owned item.
    drops->OnSpawnBlueprint(spot, 0);
    engine.StepFrames(5, kDt);
    EXPECT_EQ(drops->CountActive(DropType::blueprint), 0);

    drennvale::PlayerProfile::items.push_back({});
    drops->OnSpawnBlueprint(spot, 0);
    engine.StepFrames(5, kDt);
    ASSERT_EQ(drops->CountActive(DropType::blueprint), 1);
    Drop* drop = Shown(DropType::blueprint).front();
    // Read before the pick-up, because the kind is the index both for the expected icon and for
    // the counter that must rise.
    const int kind = static_cast<int>(drop->blueprintType);
    ASSERT_GE(kind, 0);
    ASSERT_LT(kind, 4);  // never tech
    const auto& icons = drennvale::AssetManager::Instance()->sprites->bluePrintIcons;
    for (const auto& icon : drop->spriteRenderer) EXPECT_EQ(icon->sprite().name, icons[static_cast<size_t>(kind)]);
    game->EnemyCount = 0;
    ASSERT_TRUE(StepUntil([&] { return drops->CountActive(DropType::blueprint) == 0; }, 5));
    EXPECT_EQ(GameProgress::BP[static_cast<size_t>(kind)], 1);
}

}  // namespace
}  // namespace content

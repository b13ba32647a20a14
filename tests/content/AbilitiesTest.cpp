/*
 * Checks how abilities are offered, acquired, restored and reset, against the running game set up
 * by RunExtrasTest. The fixture keeps a pointer to the manager's list before each test and puts it
 * back afterwards, so a test can install a small list with UseList while Shipped still searches
 * the original. Effects are read back from the manager's stats, the player's health, the carried
 * weapons and the saved game.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioLog.h"
#include "engine/math/Random.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/combat/ShootBehaviour.h"
#include "game/data/AssetManager.h"
#include "game/data/AssetStore.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "tests/content/StageRunSupport.h"

namespace content {
namespace {

using drennvale::AbilitiesManager;
using drennvale::AbilityData;

class AbilitiesTest : public RunExtrasTest {
protected:
    void SetUp() override {
        RunExtrasTest::SetUp();
        // Only the pointer is kept. UseList swaps the manager's pointer for another list, so this
        // one stays alive and unchanged meanwhile.
        shipped = abilities->abilities;
    }
    void TearDown() override {
        // Runs before the base teardown so the manager does not keep a test's own list.
        abilities->abilities = shipped;
        RunExtrasTest::TearDown();
    }
    void UseList(std::vector<std::shared_ptr<AbilityData>> list) {
        abilities->abilities = std::make_shared<AbilitiesManager::AbilityList>(std::move(list));
    }
    std::shared_ptr<AbilityData> Shipped(const std::string& name) const {
        // Searches the kept list, not the manager's current one, so it also works after UseList.
        // An unknown name gives null.
        for (const auto& ability : *shipped)
            if (ability->name == name) return ability;
        return nullptr;
    }
    std::shared_ptr<AbilitiesManager::AbilityList> shipped;
};

TEST_F(AbilitiesTest, TheManagerSharesTheStoresShippedAbilities) {
    ASSERT_EQ(shipped, drennvale::AssetManager::Instance()->abilityData);
    ASSERT_GE(shipped->size(), 3u);
    auto heal = Shipped("Heal");
    ASSERT_TRUE(heal);
    EXPECT_EQ(heal->icon, "icon_ability_heal");
    EXPECT_EQ(abilities->heal(), heal);
    // A remote overwrite puts a copy in place, seen through the shared list; the held one keeps its values.
    drennvale::AssetManager::RemoteTable table;
    // Weight and icon are both sent, but the checks below accept only the weight: 120 becomes 5
    // and the icon stays. The unknown name must not make the load fail.
    table["Heal"] = R"({"weight": 5, "icon": "ignored"})";
    table["Unknown"] = R"({"weight": 1})";
    ASSERT_TRUE(drennvale::AssetManager::Instance()->LoadAbilityData(table));
    auto updated = Shipped("Heal");
    EXPECT_NE(updated, heal);
    EXPECT_FLOAT_EQ(updated->weight, 5);
    EXPECT_EQ(updated->icon, "icon_ability_heal");
    EXPECT_FLOAT_EQ(heal->weight, 120);
    // A weight that is not a number fails the load, and the entry must still be the very object
    // the first load put there.
    table["Heal"] = R"({"weight": "much"})";
    EXPECT_FALSE(drennvale::AssetManager::Instance()->LoadAbilityData(table));
    EXPECT_EQ(Shipped("Heal"), updated);
}

TEST_F(AbilitiesTest, OffersAreDistinctAndTheirSeededFrequenciesFollowTheWeights) {
    UseList({Ability("A", 100), Ability("B", 200), Ability("C", 300), Ability("D", 400), Ability("Never", 0)});
    // The fixed seed makes the 4000 offers the same on each run, so the tolerance below cannot
    // fail by chance.
    engine::Random::InitState(5);
    std::map<std::string, int> firstSlot;
    constexpr int kOffers = 4000;
    for (int i = 0; i < kOffers; ++i) {
        const AbilitiesManager::Offer offer = abilities->GetRandomAbility();
        std::set<std::string> names;
        for (const auto& slot : offer) {
            ASSERT_TRUE(slot);
            names.insert(slot->name);
        }
        EXPECT_EQ(names.size(), 3u);
        EXPECT_EQ(names.count("Never"), 0u);
        // Only the first slot is counted. It is drawn from the full weights, while a later slot
        // cannot repeat an earlier ability and so has other shares.
        firstSlot[offer[0]->name] += 1;
    }
    // Each weight over the sum of 1000, for example 300 / 1000 = 0.3 for C. The spread at 4000
    // draws is below 0.008, so 0.025 leaves about three times that.
    const std::map<std::string, float> weights = {{"A", 0.1f}, {"B", 0.2f}, {"C", 0.3f}, {"D", 0.4f}};
    for (const auto& [name, share] : weights)
        EXPECT_NEAR(static_cast<float>(firstSlot[name]) / kOffers, share, 0.025f) << name;
}

TEST_F(AbilitiesTest, WithFewerAbilitiesThanSlotsTheOfferHoldsWhatThereIs) {
    // Zero has no weight and can never fill a slot, so two of the three abilities are left and the
    // last slot stays empty.
    UseList({Ability("A"), Ability("Zero", 0), Ability("B")});
    for (int i = 0; i < 50; ++i) {
        const AbilitiesManager::Offer offer = abilities->GetRandomAbility();
        ASSERT_TRUE(offer[0] && offer[1]);
        EXPECT_NE(offer[0], offer[1]);
        EXPECT_FALSE(offer[2]);
    }
    UseList({});
    const AbilitiesManager::Offer none = abilities->GetRandomAbility();
    EXPECT_FALSE(none[0] || none[1] || none[2]);
}

TEST_F(AbilitiesTest, AHealRestoresItsShareOfTheCurrentMaximumOnceEachTime) {
    engine::AudioLog::Recording recording;
    drennvale::CPlayerHealth* health = game->player.get();
    auto tough = Ability("Tough");
    tough->stats.hpMax = 0.5f;
    auto heal = Ability("Heal");
    heal->stats.hpRestoreHeal = 0.1f;
    // Starts low so that the gain of 300 and two heals of 90 end at 580, under the maximum of 900,
    // and no clamp hides a wrong amount.
    health->SetHp(100);
    abilities->AddAbility(tough);  // the base maximum 600 grows to 900 and the player gains 300
    EXPECT_EQ(health->maxHp(), 900);
    EXPECT_EQ(health->hp(), 400);
    abilities->AddAbility(heal);
    EXPECT_EQ(health->hp(), 490);  // 0.1 × 900
    // The heal share is used up at once. If it stayed in the stats, the second heal would give 0.2
    // × 900 = 180 and end at 670.
    EXPECT_EQ(abilities->stats.hpRestoreHeal, 0);
    abilities->AddAbility(heal);
    EXPECT_EQ(health->hp(), 580);  // its own value again, not the sum
    EXPECT_EQ(engine::AudioLog::Count("VO_Health"), 2);
    ASSERT_EQ(abilities->GetAcquiredAbilitesNames(), (std::vector<std::string>{"Tough", "Heal", "Heal"}));
}

TEST_F(AbilitiesTest, AWeaponAbilityPicksUpTheRunsWeaponOfItsType) {
    engine::AudioLog::Recording recording;
    auto weapon = Shipped("WeaponAk47");
    ASSERT_TRUE(weapon);
    drennvale::InteractiveWeapon* ak = nullptr;
    for (const auto& candidate : game->weapons)
        if (candidate->weaponType == drennvale::WeaponType::Ak47) ak = candidate.get();
    ASSERT_TRUE(ak);
    abilities->AddAbility(weapon);
    EXPECT_EQ(engine::AudioLog::Count("VO_PickupWeapon"), 1);
    const auto& carried = player->shootBehaviour->weapons;
    // Compares object identity: the weapon carried must be the one from the run's own list, not
    // another of the same type.
    EXPECT_NE(std::find(carried.begin(), carried.end(), engine::Ref<drennvale::InteractiveWeapon>(ak)), carried.end());
}

TEST_F(AbilitiesTest, RestoringReappliesTheSavedAbilitiesWeaponsIncludedAndSkipsUnknownNames) {
    drennvale::StageManager::Instance()->currentStage = 0;
    // The unknown name is dropped without stopping the ones after it, and the rest keep their
    // order.
    abilities->RestoreAbilities({"MaxHealth", "Nope", "WeaponAk47", "AttackUp"});
    EXPECT_EQ(abilities->GetAcquiredAbilitesNames(), (std::vector<std::string>{"MaxHealth", "WeaponAk47", "AttackUp"}));
    EXPECT_FLOAT_EQ(abilities->stats.hpMax, Shipped("MaxHealth")->stats.hpMax);
    EXPECT_FLOAT_EQ(abilities->stats.attackDamage, Shipped("AttackUp")->stats.attackDamage);
    bool carried = false;
    for (const auto& weapon : player->shootBehaviour->weapons)
        carried = carried || (weapon && weapon->weaponType == drennvale::WeaponType::Ak47);
    EXPECT_TRUE(carried);
    abilities->ResetStats();
    EXPECT_TRUE(abilities->GetAcquiredAbilites().empty());
    EXPECT_FLOAT_EQ(abilities->stats.hpMax, 0);
}

TEST_F(AbilitiesTest, AnAbilityTakenInTheFirstStageSavesTheRunButARestoreDoesNot) {
    drennvale::PlayerProfile::loaded = true;
    // Clears any earlier save, so the check after the restore speaks only of the restore.
    drennvale::GameProgress::DeleteSavedGame();
    drennvale::StageManager* stage = drennvale::StageManager::Instance();
    stage->currentStage = 0;
    abilities->RestoreAbilities({"AttackUp"});
    EXPECT_FALSE(drennvale::GameProgress::GetSavedGame());  // the resume saves once its gains are back
    abilities->AddAbility(Shipped("MaxHealth"));
    const auto saved = drennvale::GameProgress::GetSavedGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->abilities, (std::vector<std::string>{"AttackUp", "MaxHealth"}));
    // Removed again so that a save found after the next ability could only come from taking it in
    // stage 1.
    drennvale::GameProgress::DeleteSavedGame();
    stage->currentStage = 1;  // later stages are saved by the next stage load
    abilities->AddAbility(Shipped("AttackUp"));
    EXPECT_FALSE(drennvale::GameProgress::GetSavedGame());
}

struct BonusCase {
    float health;  // share of the maximum
    float expected;
};

TEST_F(AbilitiesTest, TheDamageBonusGrowsAsHealthFallsBelowSeventyPercent) {
    drennvale::CPlayerHealth* health = game->player.get();
    abilities->stats.attackDamage = 0.2f;
    abilities->stats.attackDamageLowHP = 0.5f;
    // Below a share of 0.7 the low-health bonus grows linearly to its full value at 0. At 0.35 it
    // is half of 0.5, so 1 + 0.2 + 0.25 = 1.45; at 0 it is 1 + 0.2 + 0.5 = 1.7.
    const BonusCase cases[] = {{1.0f, 1.2f}, {0.7f, 1.2f}, {0.35f, 1.2f + 0.25f}, {0.0f, 1.7f}};
    for (const BonusCase& c : cases) {
        health->SetHp(static_cast<int>(c.health * static_cast<float>(health->maxHp())));
        EXPECT_NEAR(abilities->GetDamageBonus(), c.expected, 1e-5f) << c.health;
    }
}

TEST_F(AbilitiesTest, ResetStartsTheFireRateFromTheAthleticSkill) {
    GiveSkill(drennvale::SkillType::Athletic, 20);
    // Set to a non-zero value so that the 0 after the reset proves it was cleared.
    abilities->stats.attackDamage = 1;
    abilities->ResetStats();
    EXPECT_FLOAT_EQ(abilities->stats.attackSpeed, drennvale::PlayerProfile::GetPlayerFirerateBonus());
    // Without this the equality above would also hold if both sides were 0 and the skill had no
    // effect.
    EXPECT_GT(abilities->stats.attackSpeed, 0);
    EXPECT_EQ(abilities->stats.attackDamage, 0);
}

}  // namespace
}  // namespace content

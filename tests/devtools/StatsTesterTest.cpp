// The stats tester of the stage scene, set up with the shipped item definitions.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/data/AssetStore.h"
#include "game/devtools/StatsTester.h"
#include "tests/content/StageSupport.h"

namespace content {
namespace {

using drennvale::ArmorItemData;
using drennvale::BackpackItemData;
using drennvale::HelmetItemData;
using drennvale::StatsTester;
using drennvale::WeaponItemData;
using drennvale::WeaponType;

// The tester comes from the loaded stage scene, so its fields are set by hand in a test and its
// getters asked right after, without running frames.
class StatsTesterTest : public StageRunFixture {
protected:
    void SetUp() override {
        StageRunFixture::SetUp();
        LoadStageScene();
        // The instance exists only once the scene has loaded, so the order of these two lines
        // matters.
        tester = StatsTester::Instance();
        ASSERT_NE(tester, nullptr) << "the stage's tester registers itself";
    }
    template <class T>
    static std::shared_ptr<T> Item(const std::string& id) {
        return drennvale::AssetStore::Get().GetItem<T>(id);
    }
    StatsTester* tester = nullptr;
};

TEST_F(StatsTesterTest, HitPointsAddTheSetArmourAndHelmetSummedInFloatsAndTruncated) {
    struct Case {
        const char* armor;
        const char* helmet;
        int rarity;
        int level;
        int hp;
    };
    // The base is 600 and the fraction of the total is dropped: 600 + 78 + 23.4 = 701.4 gives 701,
    // and 1056.3 gives 1056. The vest adds 12 per level at rarity 0, so level 99 counts as 10 and
    // gives 720 + 120 = 840.
    for (const Case& c : {
             Case{nullptr, nullptr, 3, 7, 600}, Case{"armor_vest", nullptr, 0, 0, 720},  // 600 + 120
             Case{nullptr, "helmet_combat", 1, 3, 701},                                  // 600 + 78 + 7.8 x 3
             Case{"armor_vest", "helmet_combat", 2, 5, 1056},                            // 600 + 304.2 + 152.1
             Case{"armor_vest", nullptr, 0, 99, 840},  // the level stops at the rarity's maximum, 10
             Case{"armor_vest", nullptr, 0, -4, 720},  // and not below 0
         }) {
        SCOPED_TRACE(std::string(c.armor ? c.armor : "-") + " " + (c.helmet ? c.helmet : "-"));
        // A null name clears the slot, so that armour or a helmet from the row before does not
        // carry over.
        tester->armor = c.armor ? Item<ArmorItemData>(c.armor) : nullptr;
        tester->helmet = c.helmet ? Item<HelmetItemData>(c.helmet) : nullptr;
        tester->rarity = c.rarity;
        tester->level = c.level;
        EXPECT_EQ(tester->GetPlayerHP(), c.hp);
    }
    EXPECT_EQ(tester->GetPlayerEquippedArmor(), tester->armor);
}

TEST_F(StatsTesterTest, DamageIsTheGamesAtTheTestersRarityAndLevelAndThePistolsAtZeroEveryTime) {
    tester->rarity = 1;
    tester->level = 4;
    // The multiplier is applied before the fraction is dropped: 163.8 x 1.5 = 245.7 gives 245. The
    // Ak47 has no such factor, and 43.68 gives 43.
    EXPECT_EQ(tester->GetPlayerDamage(WeaponType::M40), 245);  // (117 + 11.7 x 4) x 1.5
    EXPECT_EQ(tester->GetPlayerDamage(WeaponType::Ak47), 43);  // 31.2 + 3.12 x 4
    EXPECT_EQ(tester->GetPlayerDamage(WeaponType::Pistol), 30);
    // The Pistol is asked twice and the M40 once more at the end, so that a level changed by the
    // first question would show up in a later answer.
    EXPECT_EQ(tester->GetPlayerDamage(WeaponType::Pistol), 30);
    EXPECT_EQ(tester->level, 4) << "the Pistol's question leaves the tester's level alone";
    EXPECT_EQ(tester->GetPlayerDamage(WeaponType::M40), 245);
}

TEST_F(StatsTesterTest, TheMagazineBonusTheWeaponAndTheTemplatesFollowWhatIsSet) {
    tester->rarity = 1;
    tester->level = 2;
    EXPECT_EQ(tester->GetPlayerMagazineBonus(), 0.0f);
    // With no weapon set the type falls back to the Pistol, while the template stays empty and
    // does not name a pistol model.
    EXPECT_EQ(tester->GetEquipedWeapon(), WeaponType::Pistol);
    EXPECT_EQ(tester->GetWeaponPrefab(), std::nullopt);
    EXPECT_EQ(tester->GetArmorPrefab(), std::nullopt);
    EXPECT_EQ(tester->GetHelmetPrefab(), std::nullopt);
    EXPECT_EQ(tester->GetBackPackPrefab(), std::nullopt);

    tester->backpack = Item<BackpackItemData>("backpack_supply");
    tester->weapon = Item<WeaponItemData>("weapon_ak47");
    tester->armor = Item<ArmorItemData>("armor_vest");
    tester->helmet = Item<HelmetItemData>("helmet_combat");
    // The item's bonus is in percent and the result is a fraction: 19.5 + 1.96 = 21.46 percent
    // gives 0.2146.
    EXPECT_FLOAT_EQ(tester->GetPlayerMagazineBonus(), (19.5f + 0.98f * 2) * 0.01f);
    EXPECT_EQ(tester->GetEquipedWeapon(), WeaponType::Ak47);
    EXPECT_EQ(tester->GetWeaponPrefab(), "model_weapon_ak47");
    EXPECT_EQ(tester->GetArmorPrefab(), "model_armor_vest");
    EXPECT_EQ(tester->GetHelmetPrefab(), "model_helmet_combat");
    EXPECT_EQ(tester->GetBackPackPrefab(), "model_backpack_supply");
}

TEST_F(StatsTesterTest, ARarityOutsideTheDataIsLoggedAndAddsNothing) {
    // The capture has to exist before the two getters run, as they write the errors checked below.
    engine::LogCapture log;
    tester->armor = Item<ArmorItemData>("armor_vest");
    tester->rarity = 6;
    // Only the base of 600 is left, so the vest's share is dropped and not taken from a
    // neighbouring rarity.
    EXPECT_EQ(tester->GetPlayerHP(), 600);
    EXPECT_EQ(tester->GetArmorPrefab(), std::nullopt);
    EXPECT_TRUE(log.ContainsError("has no stats for rarity 6"));
    EXPECT_TRUE(log.ContainsError("has no model for rarity 6"));
}

TEST_F(StatsTesterTest, AnInactiveTesterDoesNotRegister) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    // The object is off while the component is added, so that active can be cleared before
    // switching the object on wakes it. Otherwise the component would wake with active at its
    // default.
    other->SetActive(false);
    auto* second = other->AddComponent<StatsTester>();
    second->active = false;
    other->SetActive(true);
    EXPECT_EQ(StatsTester::Instance(), tester);
}

}  // namespace
}  // namespace content

/*
 * Checks the figures the player profile derives from equipped items, skills and title data: hit
 * points, damage, bonuses, and whether the player can upgrade, fuse, buy a skill or open a crate.
 * A test registers definitions under an id, adds owned instances that name them, and may put an
 * instance id in a slot; a figure is then worked out from slot to instance to definition. Profile,
 * catalog and title data are static state, so a test sets the loaded flags and tables it relies on
 * before it asks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/BackpackItemData.h"
#include "game/data/HelmetItemData.h"
#include "tests/game/data/DataModelFixture.h"

namespace drennvale {
namespace {

using testing::DataModelTest;
using Bonus = TechItemData::AttackTypeBonus;

class DerivedStatsTest : public DataModelTest {
protected:
    // The base set-up runs first so that the sizes set here stay in place. Skill writes into both
    // lists by index and needs the entries to exist; -1 stands for no upgrade bought.
    void SetUp() override {
        DataModelTest::SetUp();
        TitleData::skillsData.stats.assign(9, {});
        PlayerProfile::skills.assign(9, -1);
    }

    // Registers a definition with one-entry stat tables, so only rarity 0 has stats. The stat at a
    // level is base + perLevel * level, for example 100 + 10 * 3 = 130. The store and the caller
    // share the object, so a test can still set fields such as weaponType after the call.
    template <class T>
    std::shared_ptr<T> Define(const std::string& id, float base, float perLevel, int maxLevel) {
        auto item = std::make_shared<T>();
        item->name = id;
        item->backendData.ItemClass = std::string(Const::itemClassToType[static_cast<int>(item->type)]);
        item->stat_base = {base};
        item->stat_per_level = {perLevel};
        item->max_level = {maxLevel};
        assets->items[id] = item;
        return item;
    }
    // Owns an item and, for a slot of 0 or more, equips it there.
    void Own(const std::string& instanceId, const std::string& itemId, int level, int slot, int rarity = 0) {
        // The type is read from the definition, so Define has to run before Own; at() throws for
        // an unknown id.
        const EquipType type = AssetStore::Get().items.at(itemId)->type;
        PlayerProfile::items.push_back({type, rarity, level, itemId, instanceId, false});
        // A slot holds the instance id, not the definition's id. Slot 0 takes the weapon, 1 the
        // armor, 2 the helmet, 3 the backpack, 4 and 5 the tech items.
        if (slot >= 0) PlayerProfile::equippedItems[slot] = instanceId;
    }
    // Gives the player a skill whose value is `value`.
    void Skill(SkillType type, int value) {
        // A bought level is an index into the skill's values, so level 0 selects the single value
        // stored here.
        TitleData::skillsData.stats[static_cast<int>(type)] = {value};
        PlayerProfile::skills[static_cast<int>(type)] = 0;
    }
};

// Skills and keys that are set must not show through before the profile is loaded: hit points stay
// at the base 600, and damage is the pistol's first base stat without the 50 of Lethal.
TEST_F(DerivedStatsTest, NotLoaded) {
    Skill(SkillType::Lethal, 50);
    Skill(SkillType::Athletic, 50);
    PlayerProfile::goldenKey = 3;
    const float pistol = AssetStore::Get().GetItem(WeaponType::Pistol)->stat_base[0];
    EXPECT_EQ(PlayerProfile::GetPlayerHP(), 600);
    EXPECT_EQ(PlayerProfile::GetPlayerDamage(WeaponType::None, false), static_cast<int>(pistol));
    EXPECT_EQ(PlayerProfile::GetEquipedWeapon(), WeaponType::Pistol);
    EXPECT_EQ(PlayerProfile::GetSkillValue(SkillType::Lethal), 0);
    EXPECT_EQ(PlayerProfile::GetPlayerMagazineBonus(), 0);
    EXPECT_EQ(PlayerProfile::GetPlayerFirerateBonus(), 0);
    for (const auto& [kind, bonus] : PlayerProfile::GetTechDamageBonus()) EXPECT_EQ(bonus, 0) << static_cast<int>(kind);
    EXPECT_EQ(PlayerProfile::GetTechDamageBonus().size(), 4u);
    EXPECT_EQ(PlayerProfile::GetPlayerEquippedArmor(), nullptr);
    EXPECT_FALSE(PlayerProfile::CanFuseItems());
    EXPECT_FALSE(PlayerProfile::CanUpgrade());
    EXPECT_FALSE(PlayerProfile::CanBuySkill());
    EXPECT_FALSE(PlayerProfile::CanOpenCrate());
    EXPECT_FALSE(PlayerProfile::AreCrateUnlocked());
}

// Each worn piece adds its stat s plus floor(s * Berserker / 100), and Vitality is added once as a
// flat number. Rounding down per piece matters: 19.5 and 16.5 give 19 + 16 = 35, while rounding
// their sum would give 36.
TEST_F(DerivedStatsTest, HitPoints) {
    PlayerProfile::loaded = true;
    Define<ArmorItemData>("armor_t", 100, 10, 10);
    Define<HelmetItemData>("helmet_t", 50, 5, 10);
    Own("a", "armor_t", 3, 1);
    Skill(SkillType::Berserker, 15);
    Skill(SkillType::Vitality, 40);
    // s = 130, bonus = floor(19.5) = 19.
    EXPECT_EQ(PlayerProfile::GetPlayerHP(), 600 + 149 + 40);
    Own("h", "helmet_t", 12, 2);  // the level is not limited here: s = 110, bonus 16
    EXPECT_EQ(PlayerProfile::GetPlayerHP(), 600 + 149 + 126 + 40);
    EXPECT_EQ(PlayerProfile::GetPlayerEquippedArmor(), AssetStore::Get().GetItem<ArmorItemData>("armor_t"));
}

// Lethal is a flat addition, Berserker a percentage, and the result is cut to a whole number.
// Unlike for hit points, the level is limited to 0 through max_level: level 12 counts as 10, so 20
// + 2 * 10 + 5 = 45, and level -2 counts as 0.
TEST_F(DerivedStatsTest, WeaponDamage) {
    PlayerProfile::loaded = true;
    auto gun = Define<WeaponItemData>("gun_t", 20, 2, 10);
    gun->attackMultiplier = 1.5f;
    Skill(SkillType::Lethal, 5);
    struct Case {
        int level;
        bool multiplier;
        int damage;
    };
    // Lethal 5, Berserker 0: s = 20 at level 0 gives 25, times 1.5 gives 37.5.
    for (const Case c : {Case{0, false, 25}, Case{0, true, 37}, Case{12, false, 45}, Case{10, false, 45},
                         Case{-2, false, 25}, Case{3, false, 31}}) {
        EXPECT_EQ(GetWeaponDamage(*gun, 0, c.level, c.multiplier), c.damage) << c.level << " " << c.multiplier;
    }
    Skill(SkillType::Berserker, 10);
    EXPECT_EQ(GetWeaponDamage(*gun, 0, 5, false), 30 + 3 + 5);

    engine::LogCapture capture;
    // Without stats for the rarity the answer is 0; the Lethal and Berserker shares are not added
    // on their own.
    EXPECT_EQ(GetWeaponDamage(*gun, 3, 0, false), 0) << "a rarity past the definition's tables";
    EXPECT_TRUE(capture.ContainsError("no stats for rarity 3"));
}

// None asks for the equipped weapon's kind. The definition is then looked up by kind and not by
// the equipped item's id, so the expected value is computed from what the store returns for that
// kind.
TEST_F(DerivedStatsTest, PlayerDamageUsesTheWeaponKindAndTheEquippedLevel) {
    PlayerProfile::loaded = true;
    auto rifle = Define<WeaponItemData>("rifle_t", 40, 4, 10);
    rifle->weaponType = WeaponType::M4a1;
    Own("w", "rifle_t", 2, 0);
    EXPECT_EQ(PlayerProfile::GetEquipedWeapon(), WeaponType::M4a1);
    const auto& first = *AssetStore::Get().GetItem(WeaponType::M4a1);
    EXPECT_EQ(PlayerProfile::GetPlayerDamage(WeaponType::None, false), GetWeaponDamage(first, 0, 2, false))
        << "the first definition of the kind, at the equipped item's level";
    // Asking for another kind changes the definition but not the level: the pistol is rated at the
    // equipped rifle's level 2.
    const auto& pistol = *AssetStore::Get().GetItem(WeaponType::Pistol);
    EXPECT_EQ(PlayerProfile::GetPlayerDamage(WeaponType::Pistol, false), GetWeaponDamage(pistol, 0, 2, false));
}

// A slot whose instance is not owned counts as empty. The armor "a" is owned, but slot 1 names
// "ghost-a", so it adds nothing, and the weapon falls back to the pistol at level 0.
TEST_F(DerivedStatsTest, ASlotNamingAnItemNotOwnedIsIgnored) {
    PlayerProfile::loaded = true;
    Define<ArmorItemData>("armor_t", 100, 10, 10);
    Own("a", "armor_t", 0, -1);
    PlayerProfile::equippedItems = {"ghost-w", "ghost-a", "", "ghost-b", "ghost-t", ""};
    engine::LogCapture capture;
    EXPECT_EQ(PlayerProfile::GetPlayerHP(), 600);
    EXPECT_EQ(PlayerProfile::GetEquipedWeapon(), WeaponType::Pistol);
    const auto& pistol = *AssetStore::Get().GetItem(WeaponType::Pistol);
    EXPECT_EQ(PlayerProfile::GetPlayerDamage(WeaponType::None, false), GetWeaponDamage(pistol, 0, 0, false));
    EXPECT_EQ(PlayerProfile::GetPlayerMagazineBonus(), 0);
    EXPECT_EQ(PlayerProfile::GetTechDamageBonus()[Bonus::air], 0);
    EXPECT_EQ(PlayerProfile::GetPlayerEquippedArmor(), nullptr);
    EXPECT_FALSE(PlayerProfile::CanUpgrade());
    EXPECT_TRUE(capture.ContainsError("slot 1 holds \"ghost-a\", which the player does not own"));

    // Owned, but its definition is gone (or of another kind).
    PlayerProfile::equippedItems[1] = "a";
    assets->items.erase("armor_t");
    EXPECT_EQ(PlayerProfile::GetPlayerHP(), 600);
}

// Rarity indexes the definition's tables, which have one entry here, so -1, 1 and 6 lie below,
// just past and far past them. A stat that cannot be read counts as 0, while the weapon's kind
// needs no table and is still reported.
TEST_F(DerivedStatsTest, ARarityFromTheServerOutsideTheDefinitionIsGuarded) {
    PlayerProfile::loaded = true;
    Define<ArmorItemData>("armor_t", 100, 10, 10);
    Define<BackpackItemData>("pack_t", 10, 2, 10);
    auto air = Define<TechItemData>("air_t", 8, 1, 10);
    air->attackTypeBonus = Bonus::air;
    auto rifle = Define<WeaponItemData>("rifle_t", 40, 4, 10);
    rifle->weaponType = WeaponType::M4a1;
    for (const int rarity : {-1, 1, 6}) {
        SCOPED_TRACE(rarity);
        // The instance ids repeat in each round, so items of an earlier round would share their id
        // with the new ones and could be found in their place.
        PlayerProfile::items.clear();
        Own("w", "rifle_t", 2, 0, rarity);
        Own("a", "armor_t", 2, 1, rarity);
        Own("b", "pack_t", 2, 3, rarity);
        Own("t", "air_t", 2, 4, rarity);
        engine::LogCapture capture;
        EXPECT_EQ(PlayerProfile::GetPlayerHP(), 600);
        EXPECT_EQ(PlayerProfile::GetPlayerMagazineBonus(), 0);
        EXPECT_EQ(PlayerProfile::GetTechDamageBonus()[Bonus::air], 0);
        EXPECT_EQ(PlayerProfile::GetPlayerDamage(WeaponType::None, false), 0);
        EXPECT_EQ(PlayerProfile::GetEquipedWeapon(), WeaponType::M4a1);
        EXPECT_TRUE(capture.ContainsError("no stats for rarity " + std::to_string(rarity)));
    }
}

// 2147483520 is 2^31 - 128, the largest float below 2^31. The limit has to cover the whole sum:
// adding the base 600 to an int already at this value would overflow.
TEST_F(DerivedStatsTest, StatsBeyondTheIntegerRangeSaturate) {
    PlayerProfile::loaded = true;
    Define<ArmorItemData>("armor_t", 3e30f, 0, 10);
    auto gun = Define<WeaponItemData>("gun_t", -3e30f, 0, 10);
    Own("a", "armor_t", 0, 1);
    EXPECT_EQ(PlayerProfile::GetPlayerHP(), 2147483520);
    EXPECT_EQ(GetWeaponDamage(*gun, 0, 0, false), -2147483520);
}

// The backpack's stat is a percentage returned as a fraction: 10 + 2 * 5 = 20 becomes 0.2. Both
// tech slots use the same definition and add up, each at its own level: 8 + 1 * 2 = 10 and 8.
TEST_F(DerivedStatsTest, Bonuses) {
    PlayerProfile::loaded = true;
    Define<BackpackItemData>("pack_t", 10, 2, 10);
    auto air = Define<TechItemData>("air_t", 8, 1, 10);
    air->attackTypeBonus = Bonus::air;
    Own("b", "pack_t", 5, 3);
    Own("t1", "air_t", 2, 4);
    Own("t2", "air_t", 0, 5);
    Skill(SkillType::Athletic, 15);
    EXPECT_FLOAT_EQ(PlayerProfile::GetPlayerMagazineBonus(), 0.2f);
    EXPECT_FLOAT_EQ(PlayerProfile::GetPlayerFirerateBonus(), 0.15f);
    auto bonus = PlayerProfile::GetTechDamageBonus();
    EXPECT_FLOAT_EQ(bonus[Bonus::air], 10 + 8);
    EXPECT_EQ(bonus[Bonus::ground], 0);
    EXPECT_EQ(bonus[Bonus::melee], 0);
    EXPECT_EQ(bonus[Bonus::range], 0);
}

// bpCost is indexed by the current level, so level 4 costs 5 blueprints and 4 are too few. With
// max_level 10, level 9 is already the last: it is refused even with 1000 blueprints, although the
// cost table has an entry for it.
TEST_F(DerivedStatsTest, Upgrades) {
    PlayerProfile::loaded = true;
    Catalog::loaded = true;
    Define<ArmorItemData>("armor_t", 100, 10, 10);
    TitleData::upgradesData.bpCost = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    PlayerProfile::blueprints.armor = 5;
    struct Case {
        int level;
        std::int64_t blueprints;
        bool upgrade;
    };
    for (const Case c :
         {Case{4, 5, true}, Case{4, 4, false}, Case{8, 9, true}, Case{9, 1000, false}, Case{-1, 1000, false}}) {
        PlayerProfile::PlayerItem item{EquipType::Armor, 0, c.level, "armor_t", "x", false};
        PlayerProfile::blueprints.armor = c.blueprints;
        EXPECT_EQ(item.CanUpgrade(), c.upgrade) << c.level << " " << c.blueprints;
    }
    // 64-bit blueprint counts compare as such.
    TitleData::upgradesData.bpCost[0] = 2000000000;
    PlayerProfile::blueprints.armor = 6000000000;
    EXPECT_TRUE((PlayerProfile::PlayerItem{EquipType::Armor, 0, 0, "armor_t", "x", false}.CanUpgrade()));
    // A level past the cost table, a rarity past the level limits, no id, no catalog.
    TitleData::upgradesData.bpCost = {1, 2};
    EXPECT_FALSE((PlayerProfile::PlayerItem{EquipType::Armor, 0, 5, "armor_t", "x", false}.CanUpgrade()));
    EXPECT_FALSE((PlayerProfile::PlayerItem{EquipType::Armor, 4, 0, "armor_t", "x", false}.CanUpgrade()));
    EXPECT_FALSE((PlayerProfile::PlayerItem{EquipType::Armor, 0, 0, "", "x", false}.CanUpgrade()));
    Catalog::loaded = false;
    EXPECT_FALSE((PlayerProfile::PlayerItem{EquipType::Armor, 0, 0, "armor_t", "x", false}.CanUpgrade()));

    Catalog::loaded = true;
    // Level 0 costs 1 and the blueprints set above cover it, so being equipped is the one
    // condition still open.
    Own("a", "armor_t", 0, -1);
    EXPECT_FALSE(PlayerProfile::CanUpgrade()) << "only equipped items count";
    PlayerProfile::equippedItems[1] = "a";
    EXPECT_TRUE(PlayerProfile::CanUpgrade());
}

// A skill entry is the index of the last upgrade bought, so an entry v counts as v + 1. The total
// then selects the next requirement, and the level comes from the highest table entry the xp has
// reached.
TEST_F(DerivedStatsTest, SkillPurchase) {
    PlayerProfile::loaded = true;
    TitleData::levelTable = {0, 100, 200, 300, 400};
    TitleData::skillsData.levelRequirement = {0, 0, 1, 1, 3, 4};
    PlayerProfile::skills = {1, 0, 0, -1};  // 2 + 1 + 1 + 0 upgrades bought
    ASSERT_EQ(PlayerProfile::GetTotalSkills(), 4);
    PlayerProfile::xp = 299;  // level 2
    EXPECT_FALSE(PlayerProfile::CanBuySkill()) << "the fifth entry (index 4) asks for level 3";
    PlayerProfile::xp = 300;
    EXPECT_TRUE(PlayerProfile::CanBuySkill());
    // The total has to be checked against the six requirements before it is used as an index,
    // however high the player's level is.
    PlayerProfile::skills = {2, 2, 2, -1};  // 9 bought: past the table
    PlayerProfile::xp = 100000;
    EXPECT_FALSE(PlayerProfile::CanBuySkill()) << "every upgrade bought";
}

// A key opens a crate even without items, while a reached reset time counts only once the player
// owns an item. So the first check is false although the silver time already lies 1000 in the
// past.
TEST_F(DerivedStatsTest, Crates) {
    PlayerProfile::loaded = true;
    MyProfile::SetBackendTimestamp(5000000000000);
    PlayerProfile::rewaredVideoData.silverCrateResetTime = 4999999999000;
    PlayerProfile::rewaredVideoData.goldenCrateResetTime = 5000000001000;
    EXPECT_FALSE(PlayerProfile::CanOpenCrate()) << "no keys, no items";
    EXPECT_FALSE(PlayerProfile::AreCrateUnlocked());
    Define<HelmetItemData>("helmet_t", 50, 5, 10);
    Own("h", "helmet_t", 0, -1);
    EXPECT_TRUE(PlayerProfile::CanOpenCrate()) << "the silver crate's reset time has passed";
    EXPECT_TRUE(PlayerProfile::AreCrateUnlocked());
    PlayerProfile::rewaredVideoData.silverCrateResetTime = 5000000002000;
    EXPECT_FALSE(PlayerProfile::CanOpenCrate());
    PlayerProfile::rewaredVideoData.goldenCrateResetTime = 5000000000000;
    EXPECT_TRUE(PlayerProfile::CanOpenCrate()) << "the golden one's, reached exactly";
    PlayerProfile::items.clear();
    PlayerProfile::silverKey = 1;
    EXPECT_TRUE(PlayerProfile::CanOpenCrate());
    EXPECT_TRUE(PlayerProfile::AreCrateUnlocked());
}

// Fusing takes three items of the same id and rarity; their levels may differ. Before the fifth
// item the best match is two, since item 3 differs in rarity and item 4 in id.
TEST_F(DerivedStatsTest, Fusion) {
    PlayerProfile::loaded = true;
    Define<HelmetItemData>("helmet_t", 50, 5, 10);
    Define<HelmetItemData>("helmet_t1", 50, 5, 10);
    Own("1", "helmet_t", 0, -1, 1);
    Own("2", "helmet_t", 4, -1, 1);
    Own("3", "helmet_t", 0, -1, 2);
    Own("4", "helmet_t1", 0, -1, 1);
    EXPECT_FALSE(PlayerProfile::CanFuseItems());
    Own("5", "helmet_t", 9, -1, 1);
    EXPECT_TRUE(PlayerProfile::CanFuseItems());
}

}  // namespace
}  // namespace drennvale

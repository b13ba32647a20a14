/*
 * Checks item definitions apart from the store: their defaults, the override of authored values by
 * catalog data, the export of custom data, armor resistance, and creating or cloning an item
 * through its base type. FromBackend takes the catalog entry for the texts and a JSON string for
 * the stats, and either applies both or changes nothing. GetCustomData is the way back, leaving
 * out the fields that FromBackend does not accept from the string.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "game/data/ArmorItemData.h"
#include "game/data/BackpackItemData.h"
#include "game/data/HelmetItemData.h"
#include "game/data/TechItemData.h"
#include "game/data/WeaponItemData.h"

namespace drennvale {
namespace {

// Catalog data names only some keys, so these defaults are what a definition shows for whatever is
// left unset.
TEST(ItemDataTest, NewDefinitionsHoldTheirDefaults) {
    WeaponItemData weapon;
    EXPECT_EQ(weapon.type, EquipType::Weapon);
    EXPECT_EQ(weapon.weaponType, WeaponType::None);
    EXPECT_FLOAT_EQ(weapon.attackMultiplier, 1);
    EXPECT_FLOAT_EQ(weapon.shotRateFactor, 2);
    EXPECT_FLOAT_EQ(weapon.recoilAngle, 1);
    EXPECT_FLOAT_EQ(weapon.spread, 0.01f);
    EXPECT_EQ(weapon.burstSize, 1);
    EXPECT_EQ(weapon.shotCount, 1);
    EXPECT_EQ(weapon.magSize, 1);
    EXPECT_EQ(weapon.totalBullets, 1);
    EXPECT_FLOAT_EQ(weapon.reloadSpeed, 1);
    EXPECT_FALSE(weapon.gameOnly);
    EXPECT_TRUE(weapon.stat_base.empty());
    EXPECT_TRUE(weapon.Name().empty());
    EXPECT_TRUE(weapon.Description().empty());

    ArmorItemData armor;
    EXPECT_EQ(armor.resistanceType, ArmorItemData::ResistanceType::None);
    EXPECT_FLOAT_EQ(armor.resistanceAmount, 0);
    EXPECT_EQ(TechItemData().attackTypeBonus, TechItemData::AttackTypeBonus::melee);
    EXPECT_EQ(HelmetItemData().type, EquipType::Helmet);
    EXPECT_EQ(BackpackItemData().type, EquipType::BackPack);
}

// The stat tables hold two rarities, so a test can tell a replaced list from one that was only
// partly changed. The display name is left unset, which lets an empty Name() show that no catalog
// entry was applied.
WeaponItemData AuthoredRifle() {
    WeaponItemData rifle;
    rifle.name = "weapon_ak47";
    rifle.weaponType = WeaponType::Ak47;
    rifle.stat_base = {24, 31};
    rifle.stat_per_level = {2.4f, 3.1f};
    rifle.max_level = {10, 20};
    rifle.models = {"model_weapon_ak47", "model_weapon_ak47"};
    rifle.icon = {"icon_weapon_ak47"};
    rifle.magSize = 30;
    rifle.backendData.ItemClass = "weapon";
    return rifle;
}

BackendItemData CatalogTexts() {
    BackendItemData entry;
    entry.ItemClass = "weapon";
    entry.DisplayName = "AK-47";
    entry.Description = "Hard-hitting assault rifle.";
    entry.IsTradable = true;
    return entry;
}

// A list that is named replaces the old one whole, so stat_base becomes 30, 40. The models, icon
// and backendData keys have no effect, so the name stays the one from the entry, and a null leaves
// spread at 0.01.
TEST(ItemDataTest, CustomDataChangesOnlyTheKeysItNames) {
    WeaponItemData rifle = AuthoredRifle();
    engine::LogCapture capture;
    // Inherited and own keys; the excluded keys and a null are ignored.
    ASSERT_TRUE(rifle.FromBackend(CatalogTexts(), R"({"stat_base": [30, 40], "gameOnly": true, "magSize": 35,
        "models": ["other"], "icon": [], "backendData": {"DisplayName": "hacked"}, "spread": null})"));
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_EQ(rifle.stat_base, (std::vector<float>{30, 40}));
    EXPECT_TRUE(rifle.gameOnly);
    EXPECT_EQ(rifle.magSize, 35);
    EXPECT_FLOAT_EQ(rifle.spread, 0.01f);
    EXPECT_EQ(rifle.stat_per_level, (std::vector<float>{2.4f, 3.1f}));
    EXPECT_EQ(rifle.max_level, (std::vector<int>{10, 20}));
    EXPECT_EQ(rifle.models, (std::vector<std::string>{"model_weapon_ak47", "model_weapon_ak47"}));
    EXPECT_EQ(rifle.icon, (std::vector<std::string>{"icon_weapon_ak47"}));
    EXPECT_EQ(rifle.weaponType, WeaponType::Ak47);
    EXPECT_EQ(rifle.Name(), "AK-47");
    EXPECT_EQ(rifle.Description(), "Hard-hitting assault rifle.");
    EXPECT_TRUE(rifle.backendData.IsTradable);
}

// An empty string means no custom data and counts as success, unlike text that is broken JSON.
TEST(ItemDataTest, EmptyCustomDataTakesOnlyTheTexts) {
    WeaponItemData rifle = AuthoredRifle();
    ASSERT_TRUE(rifle.FromBackend(CatalogTexts(), ""));
    EXPECT_EQ(rifle.Name(), "AK-47");
    EXPECT_EQ(rifle.magSize, 30);
}

// Each case gives exactly one error, which names the key, down to the list index, or the kind of
// fault. In the first case gameOnly is valid but stays false, and the catalog texts are not taken
// over either, so the item is left as authored.
TEST(ItemDataTest, BadCustomDataIsReportedAndChangesNothing) {
    struct Case {
        const char* customData;
        const char* error;
    };
    const Case cases[] = {
        {R"({"magSize": "thirty", "gameOnly": true})", "magSize"},
        {R"({"stat_base": [1, "x"]})", "stat_base[1]"},
        {R"({"magSize": 3)", "does not parse"},
        {R"([1, 2])", "is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customData);
        WeaponItemData rifle = AuthoredRifle();
        engine::LogCapture capture;
        EXPECT_FALSE(rifle.FromBackend(CatalogTexts(), c.customData));
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_TRUE(capture.ContainsError(c.error)) << capture.Errors()[0];
        EXPECT_EQ(rifle.magSize, 30);
        EXPECT_FALSE(rifle.gameOnly);
        EXPECT_EQ(rifle.stat_base, (std::vector<float>{24, 31}));
        EXPECT_TRUE(rifle.Name().empty());
    }
}

// Enums are exported as numbers: Ak47 is 2 and the weapon type is 0. Renumbering them would change
// the meaning of data already exported.
TEST(ItemDataTest, CustomDataLeavesOutTheAvoidedFields) {
    const engine::Json json = engine::Json::parse(AuthoredRifle().GetCustomData());
    EXPECT_FALSE(json.contains("backendData"));
    EXPECT_FALSE(json.contains("models"));
    EXPECT_FALSE(json.contains("icon"));
    EXPECT_EQ(json["magSize"], 30);
    EXPECT_EQ(json["weaponType"], 2);
    EXPECT_EQ(json["type"], 0);
}

// The second argument tells an explosion from a bullet. Where the armor's type covers the hit, the
// damage is reduced by the amount as a fraction, 100 * (1 - 0.3) = 70; otherwise it passes in
// full. General covers both.
TEST(ItemDataTest, ResistanceTypesAgainstExplosionsAndBullets) {
    using R = ArmorItemData::ResistanceType;
    struct Case {
        R type;
        float explosion;
        float bullet;
    };
    const Case cases[] = {
        {R::None, 100, 100},
        {R::General, 70, 70},
        {R::Exposion, 70, 100},
        {R::Projectile, 100, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ArmorItemData armor;
        armor.resistanceType = c.type;
        armor.resistanceAmount = 0.3f;
        EXPECT_FLOAT_EQ(armor.ApplyResistance(100, true), c.explosion);
        EXPECT_FLOAT_EQ(armor.ApplyResistance(100, false), c.bullet);
    }
}

// None and numbers outside the enum give a null pointer, so a caller that takes the type from data
// has to check the result.
TEST(ItemDataTest, CreateMakesTheKindOfTheType) {
    EXPECT_NE(std::dynamic_pointer_cast<WeaponItemData>(GameItemData::Create(EquipType::Weapon)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ArmorItemData>(GameItemData::Create(EquipType::Armor)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<HelmetItemData>(GameItemData::Create(EquipType::Helmet)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<BackpackItemData>(GameItemData::Create(EquipType::BackPack)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TechItemData>(GameItemData::Create(EquipType::Tech)), nullptr);
    EXPECT_EQ(GameItemData::Create(EquipType::None), nullptr);
    EXPECT_EQ(GameItemData::Create(static_cast<EquipType>(9)), nullptr);
}

// Clone is called for a pointer to the base type, yet the copy must still be a weapon with its own
// fields. Changing the copy's magazine must not reach the original.
TEST(ItemDataTest, CloneKeepsTheKindAndIsIndependent) {
    WeaponItemData rifle = AuthoredRifle();
    std::shared_ptr<GameItemData> copy = rifle.Clone();
    auto weapon = std::dynamic_pointer_cast<WeaponItemData>(copy);
    ASSERT_NE(weapon, nullptr);
    weapon->magSize = 99;
    EXPECT_EQ(rifle.magSize, 30);
    EXPECT_EQ(weapon->name, "weapon_ak47");
}

}  // namespace
}  // namespace drennvale

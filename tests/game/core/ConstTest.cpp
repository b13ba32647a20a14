/*
 * Pins the values in Const, so that an accidental edit to a tag, number, layer, mask or table
 * fails here. Masks are checked twice, as literals and as shifts of their layer numbers, which
 * keeps the two sets of constants in step. The store link is different: it is built from the
 * application identifier at the time of the call, so its test swaps the identifier and puts it
 * back.
 */
#include "game/core/utilities/Const.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/app/Application.h"

namespace drennvale {
namespace {

TEST(Const, TagsAndNumbers) {
    EXPECT_EQ(Const::TAG_PLAYER, "Player");
    EXPECT_EQ(Const::TAG_BULLETS, "EnemyBullet");
    EXPECT_EQ(Const::TAG_ENEMY, "Enemy");
    EXPECT_EQ(Const::TAG_WALL, "Wall");
    EXPECT_EQ(Const::TAG_POWERUP, "PowerUp");
    EXPECT_EQ(Const::TAG_EXPLOSIVE_BARREL, "ExplosiveBarrel");
    EXPECT_EQ(Const::TAG_ROCKET, "Rocket");
    EXPECT_EQ(Const::TAG_DUMMY_TARGET, "Target");
    EXPECT_EQ(Const::PLAYER_AIM_MAX_DIST, 50.0f);
    EXPECT_EQ(Const::PLAYER_BASE_HP, 600);
    EXPECT_EQ(Const::PLAYER_BASE_DAMAGE, 0);
    EXPECT_EQ(Const::PLAYER_MAX_HP, 600);
    // The comparison is exact, so the constant must equal the float nearest to 5.99; a double 5.99
    // would not.
    EXPECT_EQ(Const::REVIVE_POPUP_DURATION, 5.99f);
    EXPECT_EQ(Const::REVIVE_CHANCES, 1);
    EXPECT_EQ(Const::REVIVE_COST_IN_HC, 30);
    EXPECT_EQ(Const::ENERGY_PLAY_COST, 5);
    EXPECT_FALSE(Const::godMode);
    EXPECT_EQ(Const::ABILITY_INVINCIBLE_WAITTIME, 10.0f);
    EXPECT_EQ(Const::backendVersion, 1);
    EXPECT_EQ(Const::forceUpdateVersion, 1);
}

TEST(Const, LayersAndMasksAgree) {
    // The order must match the expected array below, since the two are compared by index.
    const int layers[] = {Const::LAYER_DEFAULT,        Const::LAYER_IGNORE_RAY,      Const::LAYER_COVER,
                          Const::LAYER_IGNORE_SHOT,    Const::LAYER_COVER_INVISIBLE, Const::LAYER_PLAYER,
                          Const::LAYER_ENEMY,          Const::LAYER_BULLET,          Const::LAYER_MISSILE,
                          Const::LAYER_MISSILE_TARGET, Const::LAYER_MISSILE_DROP,    Const::LAYER_MELEE};
    const int expected[] = {0, 2, 8, 9, 10, 11, 12, 13, 14, 15, 16, 28};
    // The bound is written by hand and has to follow the length of both arrays.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(layers[i], expected[i]) << i;

    // Layer 0 gives 1 << 0 = 1.
    EXPECT_EQ(Const::MASK_DEFAULT, 1);
    EXPECT_EQ(Const::MASK_COVER, 256);
    EXPECT_EQ(Const::MASK_PLAYER, 2048);
    EXPECT_EQ(Const::MASK_ENEMY, 4096);
    EXPECT_EQ(Const::MASK_BULLET, 8192);
    EXPECT_EQ(Const::MASK_MISSILE, 16384);
    EXPECT_EQ(Const::MASK_COVER, 1 << Const::LAYER_COVER);
    EXPECT_EQ(Const::MASK_PLAYER, 1 << Const::LAYER_PLAYER);
    EXPECT_EQ(Const::MASK_ENEMY, 1 << Const::LAYER_ENEMY);
    EXPECT_EQ(Const::MASK_BULLET, 1 << Const::LAYER_BULLET);
    EXPECT_EQ(Const::MASK_MISSILE, 1 << Const::LAYER_MISSILE);
    // The excluded layers 2, 9, 10 and 11 give 4 + 512 + 1024 + 2048 = 3588, and ~3588 is -3589.
    EXPECT_EQ(Const::MASK_PLAYER_SHOT, -3589);
    EXPECT_EQ(Const::MASK_PLAYER_SHOT, ~((1 << Const::LAYER_IGNORE_RAY) | (1 << Const::LAYER_IGNORE_SHOT) |
                                         (1 << Const::LAYER_COVER_INVISIBLE) | (1 << Const::LAYER_PLAYER)));
}

TEST(Const, SlotAndWordTables) {
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Order counts as well as content, and Tech fills the last two slots.
    EXPECT_EQ(Const::equipmentSlotType,
              (std::array<EquipType, 6>{EquipType::Weapon, EquipType::Armor, EquipType::Helmet, EquipType::BackPack,
                                        EquipType::Tech, EquipType::Tech}));
    EXPECT_EQ(Const::blueprintToKey, (std::array<std::string_view, 5>{"WB", "AB", "HB", "BB", "TB"}));
    EXPECT_EQ(Const::itemClassToType,
              (std::array<std::string_view, 5>{"weapon", "armor", "helmet", "backpack", "tech"}));
}

TEST(Const, StoreLinkUsesTheApplicationIdentifier) {
    // A copy, so it still holds the old value after SetIdentifier.
    const std::string original = engine::Application::identifier();
    EXPECT_FALSE(original.empty());
    EXPECT_EQ(Const::Google_ID(), original);
    EXPECT_EQ(Const::RateLinkAndroid(), "market://details?id=" + original);

    engine::Application::SetIdentifier("com.example.other");
    EXPECT_EQ(Const::Google_ID(), "com.example.other");
    EXPECT_EQ(Const::RateLinkAndroid(), "market://details?id=com.example.other");
    // The identifier is shared by the whole process, so it is restored for later tests; failed
    // EXPECT checks above do not skip this line.
    engine::Application::SetIdentifier(original);
}

}  // namespace
}  // namespace drennvale

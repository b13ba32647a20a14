#pragma once
#include <array>
#include <string>
#include <string_view>

#include "game/data/Enums.h"

namespace drennvale {

// Fixed numbers and words shared by the code, the authored scenes and the backend.
class Const {
public:
    // Tags.
    static constexpr std::string_view TAG_PLAYER = "Player";
    static constexpr std::string_view TAG_BULLETS = "EnemyBullet";
    static constexpr std::string_view TAG_ENEMY = "Enemy";
    static constexpr std::string_view TAG_WALL = "Wall";
    static constexpr std::string_view TAG_POWERUP = "PowerUp";
    static constexpr std::string_view TAG_EXPLOSIVE_BARREL = "ExplosiveBarrel";
    static constexpr std::string_view TAG_ROCKET = "Rocket";
    static constexpr std::string_view TAG_DUMMY_TARGET = "Target";

    // The player's aiming distance limit, in world units.
    static constexpr float PLAYER_AIM_MAX_DIST = 50.0f;

    // Physics layers.
    static constexpr int LAYER_DEFAULT = 0;
    static constexpr int LAYER_IGNORE_RAY = 2;
    static constexpr int LAYER_COVER = 8;
    static constexpr int LAYER_IGNORE_SHOT = 9;
    static constexpr int LAYER_COVER_INVISIBLE = 10;
    static constexpr int LAYER_PLAYER = 11;
    static constexpr int LAYER_ENEMY = 12;
    static constexpr int LAYER_BULLET = 13;
    static constexpr int LAYER_MISSILE = 14;
    static constexpr int LAYER_MISSILE_TARGET = 15;
    static constexpr int LAYER_MISSILE_DROP = 16;
    static constexpr int LAYER_MELEE = 28;

    // Layer masks.
    static constexpr int MASK_DEFAULT = 1;
    static constexpr int MASK_COVER = 256;
    static constexpr int MASK_PLAYER = 2048;
    static constexpr int MASK_ENEMY = 4096;
    static constexpr int MASK_BULLET = 8192;
    static constexpr int MASK_MISSILE = 16384;
    // Every layer except ignore-ray, ignore-shot, invisible cover and the player: what the player's shot
    // rays and projectile line checks can hit.
    static constexpr int MASK_PLAYER_SHOT = -3589;

    // Player, revive and energy numbers.
    static constexpr int PLAYER_BASE_HP = 600;
    static constexpr int PLAYER_BASE_DAMAGE = 0;
    static constexpr int PLAYER_MAX_HP = 600;
    static constexpr float REVIVE_POPUP_DURATION = 5.99f;
    static constexpr int REVIVE_CHANCES = 1;
    static constexpr int REVIVE_COST_IN_HC = 30;
    static constexpr int ENERGY_PLAY_COST = 5;

    // While set the player takes no damage; toggled by the developer tools.
    static inline bool godMode = false;
    // Seconds of the player's invincibility wait, before the abilities' bonus.
    static constexpr float ABILITY_INVINCIBLE_WAITTIME = 10.0f;
    // Suffix of title-data keys, the catalog version and the "version" parameter of cloud functions.
    static constexpr int backendVersion = 1;
    // This client's version, compared with the backend's forced-update gate.
    static constexpr int forceUpdateVersion = 1;

    // The equipment type of each of the six slots, by slot index.
    static constexpr std::array<EquipType, 6> equipmentSlotType = {
        EquipType::Weapon, EquipType::Armor, EquipType::Helmet, EquipType::BackPack, EquipType::Tech, EquipType::Tech};
    // Key of each blueprint type (weapon, armor, helmet, backpack, tech) in the run's gains.
    static constexpr std::array<std::string_view, 5> blueprintToKey = {"WB", "AB", "HB", "BB", "TB"};
    // Catalog item class word of each equipment type 0..4.
    static constexpr std::array<std::string_view, 5> itemClassToType = {"weapon", "armor", "helmet", "backpack",
                                                                        "tech"};

    // The installed package's application identifier.
    static std::string Google_ID();
    // The store page of this application.
    static std::string RateLinkAndroid();
};

}  // namespace drennvale

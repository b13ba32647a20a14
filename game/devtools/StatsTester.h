#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/data/ArmorItemData.h"
#include "game/data/AssetHandles.h"
#include "game/data/BackpackItemData.h"
#include "game/data/Enums.h"
#include "game/data/HelmetItemData.h"
#include "game/data/WeaponItemData.h"

namespace drennvale {

class AbilityData;

// The equipment stats of a loadout set on the component, for the developers to compare items without a
// profile. Its stats leave out the profile's skill bonuses, except the weapon damage, which is the game's.
class StatsTester : public engine::Kestrane {
public:
    bool active = true;
    std::shared_ptr<WeaponItemData> weapon;
    std::shared_ptr<ArmorItemData> armor;
    std::shared_ptr<HelmetItemData> helmet;
    std::shared_ptr<BackpackItemData> backpack;
    int level = 0;
    int rarity = 0;  // 0-5
    std::vector<std::shared_ptr<AbilityData>> abilities;

    static StatsTester* Instance() { return s_Instance.get(); }

    void Awake() override;

    // 600 plus the set armour's and helmet's stats, summed in floats and truncated.
    int GetPlayerHP() const;
    // The game's damage of the weapon definition for the type at the tester's rarity and level; the Pistol
    // at rarity 0 and level 0.
    int GetPlayerDamage(WeaponType weaponType) const;
    // The backpack's stat as a fraction; 0 without a backpack.
    float GetPlayerMagazineBonus() const;
    // The set weapon's type; the Pistol when none is set.
    WeaponType GetEquipedWeapon() const;
    std::shared_ptr<ArmorItemData> GetPlayerEquippedArmor() const { return armor; }

    // The set definition's visual template at the tester's rarity; none when the definition is not set.
    std::optional<ModelRef> GetArmorPrefab() const;
    std::optional<ModelRef> GetWeaponPrefab() const;
    std::optional<ModelRef> GetHelmetPrefab() const;
    std::optional<ModelRef> GetBackPackPrefab() const;

private:
    // An item's stat at the tester's rarity and level (clamped to the rarity's maximum), without skills;
    // 0 (logged) when the definition has no stats for the rarity.
    float ItemStat(const GameItemData& item) const;
    std::optional<ModelRef> Prefab(const GameItemData* item) const;

    static inline engine::Ref<StatsTester> s_Instance;
};

}  // namespace drennvale

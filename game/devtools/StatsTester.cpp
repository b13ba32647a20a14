/*
 * Works out equipment stats from the items set on the component. Health and the magazine bonus go
 * through ItemStat, which reads the item's tables at the tester's rarity and level; weapon damage
 * is left to GetWeaponDamage, and the prefab getters share one rarity lookup.
 */
#include "game/devtools/StatsTester.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/core/utilities/Const.h"
#include "game/data/AssetStore.h"
#include "game/data/PlayerProfile.h"

namespace drennvale {
namespace {

bool HasRarity(const GameItemData& item, int rarity) {
    const auto r = static_cast<std::size_t>(rarity);
    // The three tables may differ in length, so the rarity must fit each of them; the sign test
    // rejects negatives, which the cast turns into huge indices.
    const bool ok =
        rarity >= 0 && r < item.stat_base.size() && r < item.stat_per_level.size() && r < item.max_level.size();
    if (!ok) engine::Log::Error("StatsTester> item \"", item.name, "\" has no stats for rarity ", rarity);
    return ok;
}

}  // namespace

void StatsTester::Awake() {
    // The last active tester to wake becomes the instance; an inactive one leaves it unchanged.
    if (active) s_Instance = this;
}

float StatsTester::ItemStat(const GameItemData& item) const {
    if (!HasRarity(item, rarity)) return 0;
    const auto r = static_cast<std::size_t>(rarity);
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With
    // base 10, 2.5 per level and a maximum of 4, level 9 counts as 4 and gives 20.
    const int l = std::clamp(level, 0, std::max(item.max_level[r], 0));
    return item.stat_base[r] + item.stat_per_level[r] * static_cast<float>(l);
}

int StatsTester::GetPlayerHP() const {
    float hp = static_cast<float>(Const::PLAYER_BASE_HP);
    if (armor) hp += ItemStat(*armor);
    if (helmet) hp += ItemStat(*helmet);
    // Truncated once, after the sum: 600 + 10.6 + 5.6 gives 616, where truncating each part would
    // give 615.
    return engine::Mathf::TruncToInt(hp);
}

// The definition is looked up by type, so the set `weapon` plays no part.
int StatsTester::GetPlayerDamage(WeaponType weaponType) const {
    const std::shared_ptr<WeaponItemData> definition = AssetStore::Get().GetItem(weaponType);
    // The Pistol is every player's first weapon: it is measured at its lowest rarity and level.
    if (weaponType == WeaponType::Pistol) return GetWeaponDamage(*definition, 0, 0, true);
    return GetWeaponDamage(*definition, rarity, level, true);
}

// The stat is a percentage: 25 becomes 0.25.
float StatsTester::GetPlayerMagazineBonus() const { return backpack ? ItemStat(*backpack) * 0.01f : 0.0f; }

WeaponType StatsTester::GetEquipedWeapon() const { return weapon ? weapon->weaponType : WeaponType::Pistol; }

std::optional<ModelRef> StatsTester::Prefab(const GameItemData* item) const {
    if (!item) return std::nullopt;
    // Checked apart from the stat tables, since `models` has its own length.
    if (rarity < 0 || static_cast<std::size_t>(rarity) >= item->models.size()) {
        engine::Log::Error("StatsTester> item \"", item->name, "\" has no model for rarity ", rarity);
        return std::nullopt;
    }
    return item->models[static_cast<std::size_t>(rarity)];
}

std::optional<ModelRef> StatsTester::GetArmorPrefab() const { return Prefab(armor.get()); }
std::optional<ModelRef> StatsTester::GetWeaponPrefab() const { return Prefab(weapon.get()); }
std::optional<ModelRef> StatsTester::GetHelmetPrefab() const { return Prefab(helmet.get()); }
std::optional<ModelRef> StatsTester::GetBackPackPrefab() const { return Prefab(backpack.get()); }

}  // namespace drennvale

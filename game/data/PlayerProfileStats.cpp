// The derived stats and availability tests of the profile record.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/Const.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetStore.h"
#include "game/data/BackpackItemData.h"
#include "game/data/Catalog.h"
#include "game/data/HelmetItemData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaturatingMath.h"
#include "game/data/TitleData.h"

namespace drennvale {
namespace {

using engine::Log;

// Whether the definition has stats for the rarity; logged when not (bad data must not read past the arrays).
bool HasStats(const GameItemData& item, int rarity, bool needsMaxLevel) {
    // A negative rarity becomes a huge index in this cast, and the explicit test against zero
    // turns it away. The max_level table is checked only on request, because GetWeaponDamage reads
    // it and BoostedStat does not.
    const auto r = static_cast<std::size_t>(rarity);
    const bool ok = rarity >= 0 && r < item.stat_base.size() && r < item.stat_per_level.size() &&
                    (!needsMaxLevel || r < item.max_level.size());
    if (!ok) Log::Error("PlayerProfile> item \"", item.name, "\" has no stats for rarity ", rarity);
    return ok;
}

// The main stat with the Berserker bonus, in single precision as the combat numbers are.
float BoostedStat(const GameItemData& item, int rarity, int level) {
    if (!HasStats(item, rarity, false)) return 0;
    const float s = item.stat_base[rarity] + item.stat_per_level[rarity] * static_cast<float>(level);
    const float berserker = static_cast<float>(PlayerProfile::GetSkillValue(SkillType::Berserker));
    // The bonus is rounded down before it is added. With base 100, 10 per level and level 3 the
    // stat is 130; Berserker 15 makes 19.5 of that, which counts as 19, so 149 is returned. The
    // level is used as given, without a cap.
    const float bonus = std::floor(s * berserker * 0.01f);
    return s + bonus;
}

// The owned item in a slot; null for an empty slot, and (logged) for a slot naming an item not owned.
const PlayerProfile::PlayerItem* SlotItem(int slot, PlayerProfile::PlayerItem& storage) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= PlayerProfile::equippedItems.size()) return nullptr;
    const std::string& instanceId = PlayerProfile::equippedItems[slot];
    if (instanceId.empty()) return nullptr;
    // The item is copied into the caller's storage and the returned pointer refers to that copy,
    // so it must not outlive the caller's record. An empty instanceId in the copy is the sign that
    // nothing was found.
    storage = PlayerProfile::GetItemData(instanceId);
    if (storage.instanceId.empty()) {
        Log::Error("PlayerProfile> slot ", slot, " holds \"", instanceId, "\", which the player does not own");
        return nullptr;
    }
    return &storage;
}

// The equipped item of a slot with its definition of the requested kind; false when there is none.
template <class T>
bool Equipped(int slot, PlayerProfile::PlayerItem& item, std::shared_ptr<T>& definition) {
    if (!SlotItem(slot, item)) return false;
    definition = AssetStore::Get().GetItem<T>(item.id);  // logs an unknown id or another kind
    return definition != nullptr;
}

template <class T>
float EquippedBoostedStat(EquipType type) {
    PlayerProfile::PlayerItem item;
    std::shared_ptr<T> definition;
    // An empty slot, an item not owned or a definition of another kind adds nothing to the total
    // instead of stopping the calculation.
    if (!Equipped(Utils::Utils::EquipTypeToSlot(type), item, definition)) return 0;
    return BoostedStat(*definition, item.rarity, item.level);
}

std::int64_t ServerNow() { return MyProfile::backendTimestamp(); }

// Truncation toward zero that stays defined for stats from data beyond the int range (and NaN).
int TruncateToInt(float value) {
    // NaN is the only value that differs from itself. It would pass through the clamp unchanged,
    // and casting it to int is undefined.
    if (!(value == value)) return 0;
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace

// The level is held between 0 and the rarity's maximum. With base 55, 5 per level and maximum 10,
// level 12 counts as 10 and gives 105. Berserker 15 adds 15 (15.75 rounded down) and Lethal 8 adds
// 8, making 128; a multiplier of 1.5 then gives 192. Lethal is added after the Berserker share, so
// it is not raised by it, but the multiplier covers both.
int GetWeaponDamage(const WeaponItemData& weapon, int rarity, int level, bool withMultiplier) {
    if (!HasStats(weapon, rarity, true)) return 0;
    const int l = std::clamp(level, 0, std::max(weapon.max_level[rarity], 0));
    const float s = weapon.stat_base[rarity] + weapon.stat_per_level[rarity] * static_cast<float>(l);
    const float berserker = static_cast<float>(PlayerProfile::GetSkillValue(SkillType::Berserker));
    float damage =
        s + std::floor(s * berserker * 0.01f) + static_cast<float>(PlayerProfile::GetSkillValue(SkillType::Lethal));
    if (withMultiplier) damage *= weapon.attackMultiplier;
    return TruncateToInt(damage);
}

// Computed from xp on each call, so a new level table takes effect without touching the profile.
int PlayerProfile::level() { return TitleData::GetLevel(xp); }

int PlayerProfile::GetSkillValue(SkillType type) {
    // Without a loaded profile skills count as 0, which also removes the Berserker and Lethal
    // shares from the damage formulas.
    if (!loaded) return 0;
    return TitleData::skillsData.GetSkillStat(type, GetSkillLevel(type));
}

int PlayerProfile::GetPlayerHP() {
    if (!loaded) return Const::PLAYER_MAX_HP;
    float hp = static_cast<float>(Const::PLAYER_BASE_HP);
    // Armor and helmet each bring their own Berserker bonus, rounded down separately. Vitality is
    // added afterwards and is not raised by it. The sum stays in float until the single truncation
    // at the end.
    hp += EquippedBoostedStat<ArmorItemData>(EquipType::Armor);
    hp += EquippedBoostedStat<HelmetItemData>(EquipType::Helmet);
    return TruncateToInt(hp + static_cast<float>(GetSkillValue(SkillType::Vitality)));
}

int PlayerProfile::GetPlayerDamage(WeaponType weaponType, bool withMultiplier) {
    int rarity = 0;
    int itemLevel = 0;
    PlayerItem item;
    // Rarity and level come from the item in the weapon slot even when the caller asks for another
    // weapon type. With no such item both stay 0, the lowest stats of the requested weapon.
    if (loaded && SlotItem(Utils::Utils::EquipTypeToSlot(EquipType::Weapon), item)) {
        rarity = item.rarity;
        itemLevel = item.level;
    }
    if (weaponType == WeaponType::None) weaponType = GetEquipedWeapon();
    return GetWeaponDamage(*AssetStore::Get().GetItem(weaponType), rarity, itemLevel, withMultiplier);
}

WeaponType PlayerProfile::GetEquipedWeapon() {
    PlayerItem item;
    std::shared_ptr<WeaponItemData> weapon;
    // The pistol is the fallback for an unloaded profile, an empty slot and an item whose
    // definition is not a weapon.
    if (!loaded || !Equipped(Utils::Utils::EquipTypeToSlot(EquipType::Weapon), item, weapon)) return WeaponType::Pistol;
    return weapon->weaponType;
}

float PlayerProfile::GetPlayerMagazineBonus() {
    if (!loaded) return 0;
    // The stat is read as a percentage: 25 becomes a bonus of 0.25.
    return EquippedBoostedStat<BackpackItemData>(EquipType::BackPack) * 0.01f;
}

float PlayerProfile::GetPlayerFirerateBonus() {
    return loaded ? static_cast<float>(GetSkillValue(SkillType::Athletic)) * 0.01f : 0;
}

std::map<TechItemData::AttackTypeBonus, float> PlayerProfile::GetTechDamageBonus() {
    using Bonus = TechItemData::AttackTypeBonus;
    // The four kinds are entered with 0 first, so a caller finds a value for each even when no
    // module is equipped.
    std::map<Bonus, float> bonus{{Bonus::air, 0.f}, {Bonus::ground, 0.f}, {Bonus::melee, 0.f}, {Bonus::range, 0.f}};
    if (!loaded) return bonus;
    for (std::size_t slot = 0; slot < Const::equipmentSlotType.size(); ++slot) {
        // The slot table is walked directly because several slots can hold modules. Those with the
        // same attack kind add up in the map, and an empty slot is skipped.
        if (Const::equipmentSlotType[slot] != EquipType::Tech) continue;
        PlayerItem item;
        std::shared_ptr<TechItemData> tech;
        if (!Equipped(static_cast<int>(slot), item, tech)) continue;
        bonus[tech->attackTypeBonus] += BoostedStat(*tech, item.rarity, item.level);
    }
    return bonus;
}

std::shared_ptr<ArmorItemData> PlayerProfile::GetPlayerEquippedArmor() {
    PlayerItem item;
    std::shared_ptr<ArmorItemData> armor;
    if (!loaded || !Equipped(Utils::Utils::EquipTypeToSlot(EquipType::Armor), item, armor)) return nullptr;
    return armor;
}

bool PlayerProfile::CanFuseItems() {
    if (!loaded) return false;
    std::map<std::pair<std::string, int>, int> alike;  // by item id and rarity
    for (const auto& item : items) {
        // Stops at the third copy. Two items of one id at rarity 1 and a third at rarity 2 are
        // counted apart and do not qualify.
        if (++alike[{item.id, item.rarity}] >= 3) return true;
    }
    return false;
}

bool PlayerProfile::PlayerItem::CanUpgrade() const {
    if (id.empty() || !Catalog::loaded) return false;
    auto definition = AssetStore::Get().GetItem<GameItemData>(id);
    if (!definition || rarity < 0 || static_cast<std::size_t>(rarity) >= definition->max_level.size()) return false;
    // AddSat keeps a level at the int maximum from wrapping to a negative number, which would pass
    // this test.
    if (AddSat(level, 1) >= definition->max_level[rarity]) return false;
    // No cost is known for a level outside the cost table: nothing to offer.
    const auto& bpCost = TitleData::upgradesData.bpCost;
    if (level < 0 || static_cast<std::size_t>(level) >= bpCost.size()) return false;
    // The cost is looked up by the current level and compared with the blueprints held for this
    // item's kind. Only blueprints are tested here.
    return GetBlueprint(type) >= static_cast<std::int64_t>(bpCost[level]);
}

bool PlayerProfile::CanUpgrade() {
    if (!loaded) return false;
    for (const std::string& instanceId : equippedItems) {
        if (instanceId.empty()) continue;
        const PlayerItem* owned = nullptr;
        // The item is searched in the owned list, so a slot naming an item not owned is passed
        // over silently. One upgradable equipped item is enough for true.
        for (const auto& item : items) {
            if (item.instanceId == instanceId) {
                owned = &item;
                break;
            }
        }
        if (owned && owned->CanUpgrade()) return true;
    }
    return false;
}

bool PlayerProfile::CanBuySkill() {
    if (!loaded) return false;
    // Every upgrade bought: the requirement table has no further entry, so there is nothing to buy.
    const auto n = static_cast<std::size_t>(GetTotalSkills());
    const auto& requirement = TitleData::skillsData.levelRequirement;
    return n < requirement.size() && level() >= requirement[n];
}

bool PlayerProfile::CanOpenCrate() {
    if (!loaded) return false;
    // A key of either kind is enough by itself. Without keys the player must own at least one
    // item, and the reset time of one of the two crates must have come.
    if (goldenKey > 0 || silverKey > 0) return true;
    if (items.empty()) return false;
    const std::int64_t now = ServerNow();
    return now >= rewaredVideoData.silverCrateResetTime || now >= rewaredVideoData.goldenCrateResetTime;
}

// Unlike CanOpenCrate, this ignores the reset times, so it can be true while no crate can be
// opened yet.
bool PlayerProfile::AreCrateUnlocked() { return loaded && (goldenKey > 0 || silverKey > 0 || !items.empty()); }

int PlayerProfile::RewardedVideoData::GetRemainingCount(std::string_view type) const {
    if (type != "energy") return 0;
    // Until the reset time has passed the stored count holds; afterwards the full daily cap is
    // reported, without changing the stored count.
    return energyResetTime >= ServerNow() ? energyCount : TitleData::rewardedVideoData.energyDailyCap;
}

}  // namespace drennvale

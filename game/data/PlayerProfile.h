#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/utilities/RandomNumberGenerator.h"
#include "game/data/ArmorItemData.h"
#include "game/data/Enums.h"
#include "game/data/JsonRecords.h"
#include "game/data/SkillType.h"
#include "game/data/TechItemData.h"
#include "game/data/WeaponItemData.h"

namespace drennvale {

// The client's copy of the player's account, process-wide. `SetData` fills it from the full profile;
// server actions copy their answers into the fields. The only values it derives itself are the chapter
// advance and the chapter selected on the map (kept in the preferences). The derived stats are
// questions asked of it whenever needed; none of them changes anything.
class PlayerProfile {
public:
    struct PlayerItem {
        EquipType type = EquipType::Weapon;
        int rarity = 0;
        int level = 0;
        std::string id;  // the item's definition
        std::string instanceId;
        bool isNew = false;  // client-side only: shown with a new mark until looked at

        static PlayerItem From(const Json::PlayerItem& item);
        bool Equipped() const;
        // Below the rarity's level limit (the catalog loaded) with enough blueprints of its kind for the
        // next level. Soft currency is not part of the test.
        bool CanUpgrade() const;
    };

    struct EnergyData {
        std::int64_t energyTime = 0;
        int energy = 0;
        int maxEnergy = 0;
        std::int64_t rechargeDuration = 0;

        static EnergyData From(const Json::EnergyData& data);
        // Copies the answer's energy, unless it carries none (maxEnergy 0).
        void Update(const Json::EnergyData& data);
        bool IsFull() const { return energy >= maxEnergy; }
    };

    struct RewardedVideoData {
        int energyCount = 0;
        std::int64_t energyResetTime = 0;
        std::int64_t lastVideoTime = 0;
        std::int64_t silverCrateResetTime = 0;
        std::int64_t goldenCrateResetTime = 0;

        static RewardedVideoData From(const Json::RewardedVideoData& data);
        // Videos left today for "energy" (the daily cap again once the day has expired); 0 for other types.
        int GetRemainingCount(std::string_view type) const;
    };

    // The current run's server data.
    struct GameSecurity {
        std::int64_t time = 0;
        std::string key;
        int iterations = 0;
        int revives = 0;  // revives still allowed; lowered by the revive
        bool canReviveForAds = false;
        Utils::RandomNumberGenerator random{0};  // the run's generator, from the server's seed
        std::int64_t randomSeed = 0;             // that seed as issued: the game-over hash replays it afresh

        static GameSecurity From(const Json::GameSecurity& data);
    };

    static constexpr int kSlotCount = 6;

    // (Members of the nested record types are defined in the .cpp: they need the complete types.)
    static inline std::int64_t xp = 0;
    static inline int sc = 12000;
    static inline int hc = 10000;
    static inline int goldenKey = 0;
    static inline int silverKey = 0;
    static EnergyData energyData;
    static RewardedVideoData rewaredVideoData;
    static inline std::vector<int> skills;  // by SkillType; -1 not owned
    static inline std::vector<PlayerItem> items;
    static inline Json::Blueprints blueprints;
    static inline int battles = 0;
    static inline Json::TimeReward timeReward;
    static inline bool loaded = false;
    static inline std::string id;  // set by the sign-in, never by SetData
    static inline std::string name;
    static inline std::string country;
    // One instance id per slot of Const::equipmentSlotType; empty: an empty slot. Always six entries.
    static inline std::vector<std::string> equippedItems = std::vector<std::string>(kSlotCount);
    // Chapter-progress rewards earned and not yet collected.
    static inline std::vector<Json::PlayerChapterReward> chapterRewards;
    static GameSecurity gameSecurity;
    static inline int stage = 0;    // reached in the highest chapter
    static inline int chapter = 0;  // highest chapter reached
    static inline std::map<std::string, bool> ftueCheck;
    static inline Json::DailyRewardController dailyRewardController;

    // Fills the record from the full profile. Arrays the answer lacks keep their values. A malformed
    // "ftueCheck" text is logged and counts as no flags set, the rest still applies; `loaded` is set last.
    static bool SetData(const Json::PlayerProfile& data);

    // Stores new skill levels (the table takes the new length); the index of the last changed level, -1
    // when none changed.
    static int UpdateSkills(const std::vector<int>& newSkills);
    // Changes rarity and level of the owned item of that instance id, or adds a new, marked item and
    // raises the new-item badge.
    static void UpdateItemData(const std::string& instanceId, const std::string& itemId, std::string_view itemClass,
                               int rarity, int level);
    // Removes the item and empties the slot that holds it.
    static void RevokeItem(const std::string& instanceId);
    // A copy of the owned item; an empty record when none has that id.
    static PlayerItem GetItemData(const std::string& instanceId);
    static bool IsItemEquipped(const std::string& instanceId);
    static bool HasNewItem();
    static void ResetNewItem(const std::string& instanceId);
    static void ResetNewItems();
    static std::int64_t GetBlueprint(EquipType equipType);
    // The skill's level when loaded and the kind is in the table; -1 otherwise.
    static int GetSkillLevel(SkillType skillType);
    // Skill upgrades bought: the sum of level + 1.
    static int GetTotalSkills();

    // The chapter selected on the map (preference "currentChapter"), never above `chapter`.
    static int currentChapter();
    // Capped to `chapter` and to the chapters with stage data; written to the preferences and saved.
    static void SetCurrentChapter(int value);
    // Advances to the next chapter when the current one's completion stage is reached.
    static void CheckIfChapterIsCompleted(bool fromGame);

    // Derived stats.
    static int level();
    static int GetSkillValue(SkillType type);
    static int GetPlayerHP();
    static int GetPlayerDamage(WeaponType weaponType, bool withMultiplier);
    static WeaponType GetEquipedWeapon();
    static float GetPlayerMagazineBonus();
    static float GetPlayerFirerateBonus();
    static std::map<TechItemData::AttackTypeBonus, float> GetTechDamageBonus();
    static std::shared_ptr<ArmorItemData> GetPlayerEquippedArmor();
    static bool CanFuseItems();
    static bool CanUpgrade();
    static bool CanBuySkill();
    static bool CanOpenCrate();
    static bool AreCrateUnlocked();

    // Back to the values before the first load (between tests).
    static void Reset();

private:
    static inline int s_CurrentChapterOverride = -1;
};

// A weapon definition's damage at a rarity and level (clamped to 0 .. max_level) with the player's skill
// bonuses; 0 (logged) when the definition has no stats for the rarity.
int GetWeaponDamage(const WeaponItemData& weapon, int rarity, int level, bool withMultiplier);

}  // namespace drennvale

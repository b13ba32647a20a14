#pragma once
// The backend's answer records shared by the data model and the backend client. A key missing from an
// answer (or null) leaves the field at its default; arrays that may be absent are optional so that the
// reader can tell "absent" from "empty". Times are server times in ms since 1970; durations are ms.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "game/data/SaturatingMath.h"

namespace drennvale::Json {

struct CurrencyResponse {
    int HC = 0;
    int SC = 0;
    int SK = 0;
    int GK = 0;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("HC", &CurrencyResponse::HC), engine::Field("SC", &CurrencyResponse::SC),
                          engine::Field("SK", &CurrencyResponse::SK), engine::Field("GK", &CurrencyResponse::GK)};
    }
};

// Blueprints held per equipment kind.
struct Blueprints {
    std::int64_t armor = 0;
    std::int64_t weapon = 0;
    std::int64_t helmet = 0;
    std::int64_t backpack = 0;
    std::int64_t tech = 0;

    // Field-wise differences, not clamped at zero (what an answer added); saturating, as counts come from
    // the backend.
    friend Blueprints operator-(const Blueprints& a, const Blueprints& b) {
        return {SubSat(a.armor, b.armor), SubSat(a.weapon, b.weapon), SubSat(a.helmet, b.helmet),
                SubSat(a.backpack, b.backpack), SubSat(a.tech, b.tech)};
    }
    friend bool operator==(const Blueprints&, const Blueprints&) = default;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("armor", &Blueprints::armor), engine::Field("weapon", &Blueprints::weapon),
                          engine::Field("helmet", &Blueprints::helmet),
                          engine::Field("backpack", &Blueprints::backpack), engine::Field("tech", &Blueprints::tech)};
    }
};

struct EnergyData {
    std::int64_t energyTime = 0;  // from when the next point is counted
    int energy = 0;
    int maxEnergy = 0;                  // 0: the answer carried no energy
    std::int64_t rechargeDuration = 0;  // per point

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("energyTime", &EnergyData::energyTime),
                          engine::Field("energy", &EnergyData::energy),
                          engine::Field("maxEnergy", &EnergyData::maxEnergy),
                          engine::Field("rechargeDuration", &EnergyData::rechargeDuration)};
    }
};

struct RewardedVideoData {
    int energyCount = 0;  // energy videos left until energyResetTime
    std::int64_t energyResetTime = 0;
    std::int64_t lastVideoTime = 0;
    std::int64_t silverCrateResetTime = 0;  // from when the crate may again be opened for a video
    std::int64_t goldenCrateResetTime = 0;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("energyCount", &RewardedVideoData::energyCount),
                          engine::Field("energyResetTime", &RewardedVideoData::energyResetTime),
                          engine::Field("lastVideoTime", &RewardedVideoData::lastVideoTime),
                          engine::Field("silverCrateResetTime", &RewardedVideoData::silverCrateResetTime),
                          engine::Field("goldenCrateResetTime", &RewardedVideoData::goldenCrateResetTime)};
    }
};

// One owned item.
struct PlayerItem {
    std::string type;  // class word: "weapon", "armor", "helmet", "backpack" or "tech"
    int rarity = 0;
    int level = 0;
    std::string id;  // the item's definition
    std::string instanceId;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("type", &PlayerItem::type), engine::Field("rarity", &PlayerItem::rarity),
                          engine::Field("level", &PlayerItem::level), engine::Field("id", &PlayerItem::id),
                          engine::Field("instanceId", &PlayerItem::instanceId)};
    }
};

// A chapter-progress reward: the chapter and the index of the reward in that chapter's list.
struct PlayerChapterReward {
    int chapter = 0;
    int id = 0;

    friend bool operator==(const PlayerChapterReward&, const PlayerChapterReward&) = default;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("chapter", &PlayerChapterReward::chapter),
                          engine::Field("id", &PlayerChapterReward::id)};
    }
};

// The per-run data the server issues when a run starts.
struct GameSecurity {
    std::int64_t time = 0;
    std::string key;  // input of the game-over integrity entry
    int iterations = 0;
    std::int64_t randomSeed = 0;  // seed of the run's generator
    int revives = 0;
    bool canReviveForAds = false;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("time", &GameSecurity::time),
                          engine::Field("key", &GameSecurity::key),
                          engine::Field("iterations", &GameSecurity::iterations),
                          engine::Field("randomSeed", &GameSecurity::randomSeed),
                          engine::Field("revives", &GameSecurity::revives),
                          engine::Field("canReviveForAds", &GameSecurity::canReviveForAds)};
    }
};

struct TimeReward {
    std::int64_t startTime = 0;  // from when the reward accumulates
    std::int64_t blueprintSeed = 0;

    // The profile is loaded, the Benefits skill is owned and the minimum time has passed on the server clock.
    bool CanCollect() const;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("startTime", &TimeReward::startTime),
                          engine::Field("blueprintSeed", &TimeReward::blueprintSeed)};
    }
};

struct DailyRewardController {
    std::int64_t nextClaim = 0;
    int dayCount = 0;  // zero-based index of the next day to claim

    // nextClaim minus the server clock.
    std::int64_t RemainingTime() const;
    bool CanClaim() const { return RemainingTime() <= 0; }

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("nextClaim", &DailyRewardController::nextClaim),
                          engine::Field("dayCount", &DailyRewardController::dayCount)};
    }
};

// The title-data form of the skills table.
struct SkillsData {
    struct Stats {
        std::vector<int> values;  // by skill level

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("values", &Stats::values)};
        }
    };

    std::vector<int> levelRequirement;
    std::vector<int> cost;
    std::vector<Stats> stats;  // by skill kind

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("levelRequirement", &SkillsData::levelRequirement),
                          engine::Field("cost", &SkillsData::cost), engine::Field("stats", &SkillsData::stats)};
    }
};

// The full profile ("getAllUserData").
struct PlayerProfile {
    std::string id;  // not applied: the id comes from the sign-in
    std::string name;
    std::string country;
    int HC = 0;
    int SC = 0;
    int GK = 0;
    int SK = 0;
    std::int64_t time = 0;  // the server clock at the answer
    std::int64_t xp = 0;
    RewardedVideoData rewardedVideoData;
    EnergyData energyData;
    std::optional<std::vector<int>> skills;  // by SkillType value; -1 not owned
    Blueprints blueprints;
    std::optional<std::vector<PlayerItem>> items;
    std::optional<std::vector<std::string>> equippedItems;  // instance id per slot; empty: an empty slot
    TimeReward timeReward;
    std::optional<std::vector<PlayerChapterReward>> chapterRewards;  // earned, not yet collected
    int stage = 0;
    int chapter = 0;
    int battles = 0;
    std::optional<std::vector<std::string>> segments;
    GameSecurity security;
    std::optional<std::string> ftueCheck;  // a JSON object of first-run keys to booleans, as text
    DailyRewardController dailyRewardController;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("id", &PlayerProfile::id),
            engine::Field("name", &PlayerProfile::name),
            engine::Field("country", &PlayerProfile::country),
            engine::Field("HC", &PlayerProfile::HC),
            engine::Field("SC", &PlayerProfile::SC),
            engine::Field("GK", &PlayerProfile::GK),
            engine::Field("SK", &PlayerProfile::SK),
            engine::Field("time", &PlayerProfile::time),
            engine::Field("xp", &PlayerProfile::xp),
            engine::Field("rewardedVideoData", &PlayerProfile::rewardedVideoData),
            engine::Field("energyData", &PlayerProfile::energyData),
            engine::Field("skills", &PlayerProfile::skills),
            engine::Field("blueprints", &PlayerProfile::blueprints),
            engine::Field("items", &PlayerProfile::items),
            engine::Field("equippedItems", &PlayerProfile::equippedItems),
            engine::Field("timeReward", &PlayerProfile::timeReward),
            engine::Field("chapterRewards", &PlayerProfile::chapterRewards),
            engine::Field("stage", &PlayerProfile::stage),
            engine::Field("chapter", &PlayerProfile::chapter),
            engine::Field("battles", &PlayerProfile::battles),
            engine::Field("segments", &PlayerProfile::segments),
            engine::Field("security", &PlayerProfile::security),
            engine::Field("ftueCheck", &PlayerProfile::ftueCheck),
            engine::Field("dailyRewardController", &PlayerProfile::dailyRewardController),
        };
    }
};

// The answer of "pullInfo": the server clock.
struct PulledInfo {
    std::int64_t backendTime = 0;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("backendTime", &PulledInfo::backendTime)};
    }
};

}  // namespace drennvale::Json

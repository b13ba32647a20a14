#pragma once
// The cloud functions' answer records. A key missing from an answer (or null) leaves its field at the
// default; nested records, arrays and texts are optional, so that a caller applies only what an answer
// carries and can tell an absent record from one present with zeros. The nested records themselves and
// the full profile live with the data model (game/data/JsonRecords.h).
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "game/data/JsonRecords.h"

namespace drennvale::Json {

// "getEnergy".
struct GetEnergyResponse {
    std::optional<EnergyData> energyData;
    std::int64_t time = 0;  // the server clock

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("energyData", &GetEnergyResponse::energyData),
                          engine::Field("time", &GetEnergyResponse::time)};
    }
};

// "resetProfile", "ftueCheck".
struct SimpleResponse {
    bool success = false;
    std::optional<std::string> errorCode;  // not read by the game

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("success", &SimpleResponse::success),
                          engine::Field("errorCode", &SimpleResponse::errorCode)};
    }
};

// "changePlayerName".
struct NameChangeRequest {
    bool success = false;
    std::optional<std::string> status;  // the stored name: the new name followed by its country code

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("success", &NameChangeRequest::success),
                          engine::Field("status", &NameChangeRequest::status)};
    }
};

// "enterGame".
struct EnterGameResponse {
    bool success = false;  // the run may start
    std::optional<EnergyData> energyData;
    std::optional<GameSecurity> security;  // the new run's data

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("success", &EnterGameResponse::success),
                          engine::Field("energyData", &EnterGameResponse::energyData),
                          engine::Field("security", &EnterGameResponse::security)};
    }
};

// "onRewaredVideo" (the record's name is spelled as the peer spells it).
struct RewardedVideoReponse {
    bool success = false;
    std::optional<EnergyData> energyData;
    std::optional<RewardedVideoData> rewardedVideoData;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("success", &RewardedVideoReponse::success),
                          engine::Field("energyData", &RewardedVideoReponse::energyData),
                          engine::Field("rewardedVideoData", &RewardedVideoReponse::rewardedVideoData)};
    }
};

// "convertSCtoHC", "revive".
struct SimpleCurrencyResponse {
    bool success = false;
    std::optional<CurrencyResponse> virtualCurrency;
    std::optional<Blueprints> blueprints;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("success", &SimpleCurrencyResponse::success),
                          engine::Field("virtualCurrency", &SimpleCurrencyResponse::virtualCurrency),
                          engine::Field("blueprints", &SimpleCurrencyResponse::blueprints)};
    }
};

// "buyEnergy".
struct BuyEnergyResponse {
    bool success = false;
    std::optional<EnergyData> energyData;
    std::optional<CurrencyResponse> virtualCurrency;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("success", &BuyEnergyResponse::success),
                          engine::Field("energyData", &BuyEnergyResponse::energyData),
                          engine::Field("virtualCurrency", &BuyEnergyResponse::virtualCurrency)};
    }
};

// "openCrate", "upgradeItem", "fuseItems": the item created or changed, and what it cost.
struct ItemModifyResponse {
    std::optional<CurrencyResponse> virtualCurrency;
    std::optional<Blueprints> blueprints;
    int rarity = 0;
    std::optional<std::string> itemId;
    std::optional<std::string> instanceId;
    int level = 0;
    std::optional<std::string> itemClass;  // "weapon" .. "tech"
    bool success = false;
    std::optional<std::string> error;                    // present on failure
    std::optional<std::vector<std::string>> revokedId;   // instance ids consumed by a fusion
    std::optional<RewardedVideoData> rewardedVideoData;  // after a crate opening

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("virtualCurrency", &ItemModifyResponse::virtualCurrency),
                          engine::Field("blueprints", &ItemModifyResponse::blueprints),
                          engine::Field("rarity", &ItemModifyResponse::rarity),
                          engine::Field("itemId", &ItemModifyResponse::itemId),
                          engine::Field("instanceId", &ItemModifyResponse::instanceId),
                          engine::Field("level", &ItemModifyResponse::level),
                          engine::Field("itemClass", &ItemModifyResponse::itemClass),
                          engine::Field("success", &ItemModifyResponse::success),
                          engine::Field("error", &ItemModifyResponse::error),
                          engine::Field("revokedId", &ItemModifyResponse::revokedId),
                          engine::Field("rewardedVideoData", &ItemModifyResponse::rewardedVideoData)};
    }
};

// "collectDailyReward".
struct CollectDailyRewardResponse {
    std::optional<CurrencyResponse> virtualCurrency;
    std::optional<Blueprints> blueprints;
    std::optional<DailyRewardController> dailyRewardController;  // the next claim
    int rarity = 0;                                              // the item granted, on an item day
    std::optional<std::string> itemId;
    std::optional<std::string> instanceId;
    int level = 0;
    std::optional<std::string> itemClass;
    bool success = false;
    std::optional<EnergyData> energyData;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("virtualCurrency", &CollectDailyRewardResponse::virtualCurrency),
                          engine::Field("blueprints", &CollectDailyRewardResponse::blueprints),
                          engine::Field("dailyRewardController", &CollectDailyRewardResponse::dailyRewardController),
                          engine::Field("rarity", &CollectDailyRewardResponse::rarity),
                          engine::Field("itemId", &CollectDailyRewardResponse::itemId),
                          engine::Field("instanceId", &CollectDailyRewardResponse::instanceId),
                          engine::Field("level", &CollectDailyRewardResponse::level),
                          engine::Field("itemClass", &CollectDailyRewardResponse::itemClass),
                          engine::Field("success", &CollectDailyRewardResponse::success),
                          engine::Field("energyData", &CollectDailyRewardResponse::energyData)};
    }
};

// "collectTimeReward".
struct CollectTimeRewardResponse {
    bool success = false;
    std::optional<CurrencyResponse> virtualCurrency;
    std::optional<Blueprints> blueprints;
    std::optional<TimeReward> timeReward;  // the new accrual

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("success", &CollectTimeRewardResponse::success),
                          engine::Field("virtualCurrency", &CollectTimeRewardResponse::virtualCurrency),
                          engine::Field("blueprints", &CollectTimeRewardResponse::blueprints),
                          engine::Field("timeReward", &CollectTimeRewardResponse::timeReward)};
    }
};

// "equipItems".
struct EquipItemsResponse {
    std::optional<std::vector<std::string>> equippedItems;  // the slots as stored; empty: an empty slot
    std::optional<std::string> error;                       // present on failure

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("equippedItems", &EquipItemsResponse::equippedItems),
                          engine::Field("error", &EquipItemsResponse::error)};
    }
};

// "buySkill".
struct BuySkillResponse {
    std::optional<std::vector<int>> skills;  // every skill's level after the purchase
    std::optional<CurrencyResponse> virtualCurrency;
    std::optional<TimeReward> timeReward;  // applied only with a startTime above 0
    bool success = false;
    std::optional<std::string> errorCode;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("skills", &BuySkillResponse::skills),
                          engine::Field("virtualCurrency", &BuySkillResponse::virtualCurrency),
                          engine::Field("timeReward", &BuySkillResponse::timeReward),
                          engine::Field("success", &BuySkillResponse::success),
                          engine::Field("errorCode", &BuySkillResponse::errorCode)};
    }
};

// "collectChapterReward".
struct CollectChapterRewardResponse {
    std::optional<CurrencyResponse> virtualCurrency;
    std::optional<std::vector<PlayerChapterReward>> chapterRewards;  // still to collect
    std::optional<EnergyData> energyData;
    std::optional<std::string> error;  // present on failure

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("virtualCurrency", &CollectChapterRewardResponse::virtualCurrency),
                          engine::Field("chapterRewards", &CollectChapterRewardResponse::chapterRewards),
                          engine::Field("energyData", &CollectChapterRewardResponse::energyData),
                          engine::Field("error", &CollectChapterRewardResponse::error)};
    }
};

// "getPlayerInfoSmall": the looked-up account.
struct PlayerInfoSmall {
    std::optional<std::string> name;
    std::optional<std::string> country;
    int level = 0;
    bool error = false;             // the lookup failed
    bool accountDontExist = false;  // no account has that id

    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("name", &PlayerInfoSmall::name), engine::Field("country", &PlayerInfoSmall::country),
            engine::Field("level", &PlayerInfoSmall::level), engine::Field("error", &PlayerInfoSmall::error),
            engine::Field("accountDontExist", &PlayerInfoSmall::accountDontExist)};
    }
};

// Of "gameOver": the player's progress after the run.
struct GameOverStats {
    int stage = 0;
    int chapter = 0;
    int xp = 0;  // total experience
    int battles = 0;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("stage", &GameOverStats::stage),
                          engine::Field("chapter", &GameOverStats::chapter), engine::Field("xp", &GameOverStats::xp),
                          engine::Field("battles", &GameOverStats::battles)};
    }
};
// Of "gameOver"; not read by the game.
struct GameOverLevelUpData {
    bool levelUp = false;
    int reward = 0;
    int level = 0;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("levelUp", &GameOverLevelUpData::levelUp),
                          engine::Field("reward", &GameOverLevelUpData::reward),
                          engine::Field("level", &GameOverLevelUpData::level)};
    }
};

// "gameOver".
struct GameOverResponse {
    using Stats = GameOverStats;
    using LevelUpData = GameOverLevelUpData;

    std::optional<CurrencyResponse> virtualCurrency;
    std::optional<Blueprints> blueprints;
    std::optional<std::vector<PlayerItem>> newItems;  // granted or changed by the run
    std::optional<Stats> newStats;
    std::optional<LevelUpData> levelUpData;
    bool stageUp = false;                                            // the run advanced the player's stage or chapter
    std::optional<std::string> error;                                // present when the report was refused
    std::optional<std::vector<PlayerChapterReward>> chapterRewards;  // applied only with stageUp

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("virtualCurrency", &GameOverResponse::virtualCurrency),
                          engine::Field("blueprints", &GameOverResponse::blueprints),
                          engine::Field("newItems", &GameOverResponse::newItems),
                          engine::Field("newStats", &GameOverResponse::newStats),
                          engine::Field("levelUpData", &GameOverResponse::levelUpData),
                          engine::Field("stageUp", &GameOverResponse::stageUp),
                          engine::Field("error", &GameOverResponse::error),
                          engine::Field("chapterRewards", &GameOverResponse::chapterRewards)};
    }
};

}  // namespace drennvale::Json

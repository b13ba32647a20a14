#pragma once
// The backend's cloud functions, one entry each: the name as the server knows it (spelled as it is
// spelled there: "onRewaredVideo", "convertSCtoHC"), the parameter object, the analytics object and the
// answer record. `None` means no map: the call then carries only the common entries ("analytics" null).
// The parameter records are the wire form both ways: the game writes them, the server reads them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "game/backend/AnswerRecords.h"
#include "game/data/JsonRecords.h"

namespace drennvale::CloudFunctions {

struct None {};

struct GetAllUserData {
    static constexpr std::string_view name = "getAllUserData";
    using Answer = Json::PlayerProfile;
    using Parameters = None;
    using Analytics = None;
};

struct PullInfo {
    static constexpr std::string_view name = "pullInfo";
    using Answer = Json::PulledInfo;
    using Parameters = None;
    using Analytics = None;
};

struct GetEnergy {
    static constexpr std::string_view name = "getEnergy";
    using Answer = Json::GetEnergyResponse;
    using Parameters = None;
    using Analytics = None;
};

struct GetPlayerInfoSmall {
    static constexpr std::string_view name = "getPlayerInfoSmall";
    using Answer = Json::PlayerInfoSmall;
    struct Parameters {
        std::string userId;  // a backend player id

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("userId", &Parameters::userId)};
        }
    };
    using Analytics = None;
};

struct ResetProfile {
    static constexpr std::string_view name = "resetProfile";
    using Answer = Json::SimpleResponse;
    using Parameters = None;
    using Analytics = None;
};

struct EnterGame {
    static constexpr std::string_view name = "enterGame";
    using Answer = Json::EnterGameResponse;
    using Parameters = None;
    struct Analytics {
        int chapter = 0;  // the chapter selected on the map

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("chapter", &Analytics::chapter)};
        }
    };
};

// Sent in request form, with the integrity entry "hash" added to the parameters.
struct GameOver {
    static constexpr std::string_view name = "gameOver";
    using Answer = Json::GameOverResponse;
    // The run's gains.
    struct Parameters {
        int SC = 0;
        int xp = 0;  // the chapter's run experience
        int HC = 0;
        int WB = 0;  // blueprints: weapon, armor, helmet, backpack, tech
        int AB = 0;
        int HB = 0;
        int BB = 0;
        int TB = 0;
        int stage = 0;  // the stage index reached
        int chapter = 0;
        std::string collectedItems;  // item ids picked up, joined with ","; empty for none

        static std::string JoinCollectedItems(const std::vector<std::string>& itemIds);

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("SC", &Parameters::SC),
                              engine::Field("xp", &Parameters::xp),
                              engine::Field("HC", &Parameters::HC),
                              engine::Field("WB", &Parameters::WB),
                              engine::Field("AB", &Parameters::AB),
                              engine::Field("HB", &Parameters::HB),
                              engine::Field("BB", &Parameters::BB),
                              engine::Field("TB", &Parameters::TB),
                              engine::Field("stage", &Parameters::stage),
                              engine::Field("chapter", &Parameters::chapter),
                              engine::Field("collectedItems", &Parameters::collectedItems)};
        }
    };
    struct Analytics {
        std::vector<std::string> powerups;  // abilities acquired, asset names in lower case, in order
        int kills = 0;
        int hearts = 0;
        std::vector<std::map<std::string, int>> enemies_by_stage;  // per stage: count by enemy kind name
        std::string killer_enemy;                                  // the EnemyType name

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("powerups", &Analytics::powerups),
                              engine::Field("kills", &Analytics::kills), engine::Field("hearts", &Analytics::hearts),
                              engine::Field("enemies_by_stage", &Analytics::enemies_by_stage),
                              engine::Field("killer_enemy", &Analytics::killer_enemy)};
        }
    };
};

struct OpenCrate {
    static constexpr std::string_view name = "openCrate";
    using Answer = Json::ItemModifyResponse;
    struct Parameters {
        std::string crateType;  // "silver" or "golden"
        int openCount = 0;      // crates of the kind opened in a row, clamped to the price table
        bool isRewardedVideo = false;

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("crateType", &Parameters::crateType),
                              engine::Field("openCount", &Parameters::openCount),
                              engine::Field("isRewardedVideo", &Parameters::isRewardedVideo)};
        }
    };
    using Analytics = None;
};

// Buys soft currency with hard currency.
struct ConvertSCtoHC {
    static constexpr std::string_view name = "convertSCtoHC";
    using Answer = Json::SimpleCurrencyResponse;
    struct Parameters {
        int amount = 0;  // soft currency

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("amount", &Parameters::amount)};
        }
    };
    using Analytics = None;
};

struct OnRewaredVideo {
    static constexpr std::string_view name = "onRewaredVideo";
    using Answer = Json::RewardedVideoReponse;
    struct Parameters {
        std::string type;  // what the video pays for: "energy"

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("type", &Parameters::type)};
        }
    };
    using Analytics = None;
};

struct FtueCheck {
    static constexpr std::string_view name = "ftueCheck";
    using Answer = Json::SimpleResponse;
    struct Parameters {
        std::string key;  // the first-run flag to set

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("key", &Parameters::key)};
        }
    };
    using Analytics = None;
};

struct ChangePlayerName {
    static constexpr std::string_view name = "changePlayerName";
    using Answer = Json::NameChangeRequest;
    struct Parameters {
        std::string name;  // the new name directly followed by the two-letter country code

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("name", &Parameters::name)};
        }
    };
    using Analytics = None;
};

struct BuyEnergy {
    static constexpr std::string_view name = "buyEnergy";
    using Answer = Json::BuyEnergyResponse;
    using Parameters = None;
    using Analytics = None;
};

struct UpgradeItem {
    static constexpr std::string_view name = "upgradeItem";
    using Answer = Json::ItemModifyResponse;
    struct Parameters {
        std::string instanceId;

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("instanceId", &Parameters::instanceId)};
        }
    };
    using Analytics = None;
};

struct EquipItems {
    static constexpr std::string_view name = "equipItems";
    using Answer = Json::EquipItemsResponse;
    struct Parameters {
        std::vector<std::optional<std::string>> equippedItems;  // per slot, in slot order; none: empty

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("equippedItems", &Parameters::equippedItems)};
        }
    };
    using Analytics = None;
};

struct FuseItems {
    static constexpr std::string_view name = "fuseItems";
    using Answer = Json::ItemModifyResponse;
    struct Parameters {
        std::vector<std::string> instanceIds;  // the three items, in slot order

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("instanceIds", &Parameters::instanceIds)};
        }
    };
    using Analytics = None;
};

struct BuySkill {
    static constexpr std::string_view name = "buySkill";
    using Answer = Json::BuySkillResponse;
    using Parameters = None;
    using Analytics = None;
};

struct CollectDailyReward {
    static constexpr std::string_view name = "collectDailyReward";
    using Answer = Json::CollectDailyRewardResponse;
    using Parameters = None;
    using Analytics = None;
};

struct CollectTimeReward {
    static constexpr std::string_view name = "collectTimeReward";
    using Answer = Json::CollectTimeRewardResponse;
    using Parameters = None;
    using Analytics = None;
};

struct CollectChapterReward {
    static constexpr std::string_view name = "collectChapterReward";
    using Answer = Json::CollectChapterRewardResponse;
    struct Parameters {
        int chapter = 0;
        int id = 0;  // the reward's index in the chapter's list

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("chapter", &Parameters::chapter), engine::Field("id", &Parameters::id)};
        }
    };
    using Analytics = None;
};

struct Revive {
    static constexpr std::string_view name = "revive";
    using Answer = Json::SimpleCurrencyResponse;
    struct Parameters {
        bool ads = false;  // paid by a rewarded video instead of hard currency

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("ads", &Parameters::ads)};
        }
    };
    // Where the player died.
    struct Analytics {
        int stage = 0;
        int chapter = 0;

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("stage", &Analytics::stage), engine::Field("chapter", &Analytics::chapter)};
        }
    };
};

// The whole catalogue, in one list.
using Catalogue =
    std::tuple<GetAllUserData, PullInfo, GetEnergy, GetPlayerInfoSmall, ResetProfile, EnterGame, GameOver, OpenCrate,
               ConvertSCtoHC, OnRewaredVideo, FtueCheck, ChangePlayerName, BuyEnergy, UpgradeItem, EquipItems,
               FuseItems, BuySkill, CollectDailyReward, CollectTimeReward, CollectChapterReward, Revive>;

}  // namespace drennvale::CloudFunctions

#pragma once
// What the cloud functions rule by: the title data's tables and the catalog's equipment and currency packs,
// read from the store once per start (the seed replaces both only then), and the server's own settings for
// what the title data does not give. Plain values only: the functions run on the server's threads.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/DailyRewardData.h"
#include "game/data/TitleData.h"

struct sqlite3;

namespace server {

// Limits no table gives. The defaults never cut a run played on the shipped content.
struct FunctionSettings {
    int scPerStage = 1000;        // soft currency a report may claim per stage reached
    int hcPerStage = 50;          // hard currency a report may claim per stage reached
    int blueprintsPerStage = 20;  // blueprints of each kind a report may claim per stage reached
    int convertCap = 1000000;     // the largest soft-currency amount one conversion buys
    int minIterations = 2;        // the integrity entry's rounds, drawn per run
    int maxIterations = 5;
    std::optional<std::uint64_t> seed;  // the server's draws: seeded (tests, scenarios) or from the system source
};

struct CatalogItem {
    std::string id;
    std::string itemClass;       // "weapon", "armor", "helmet", "backpack" or "tech"
    std::vector<int> max_level;  // by rarity; the highest stored level is max_level - 1
    bool gameOnly = false;
};

struct CurrencyPack {
    int price = 0;   // hard currency
    int amount = 0;  // hours of income
    std::string id;
};

struct FunctionRules {
    drennvale::TitleData::RewardedVideoData rewardedVideo;
    drennvale::TitleData::EnergyData energy;
    drennvale::TitleData::UpgradeData upgrades;
    drennvale::TitleData::CrateData crates;
    drennvale::TitleData::TimeRewardData timeReward;
    drennvale::TitleData::ProgressRewards progressRewards;
    drennvale::TitleData::SkillsData skills;
    std::vector<std::int64_t> levelTable;
    std::vector<int> xpPerChapter;
    std::vector<drennvale::DailyRewardData::Reward> dailyRewards;
    std::map<std::string, CatalogItem> items;  // the catalog's equipment by item id
    std::vector<CurrencyPack> scPacks;         // ascending amount
    FunctionSettings settings;

    // Reads the stored title data (entries of the backend version) and the catalog of that version. A
    // table that is missing reads as empty; a malformed one is logged and reads as empty too, so that the
    // functions that need it refuse instead of guessing.
    static FunctionRules Load(sqlite3* db, FunctionSettings settings);

    // The zero-based player level of an experience total.
    int Level(std::int64_t xp) const;
    // The run experience of a chapter; 0 past the table.
    int XpPerChapter(int chapter) const;
    // The chapters a run may be played in.
    int Chapters() const { return static_cast<int>(progressRewards.chapter.size()); }
    // The equipment a drop may give: no tech, no game-only item.
    bool Droppable(const std::string& itemId) const;
    // The catalog's equipment held at that rarity, in id order (game-only items left out).
    std::vector<const CatalogItem*> ItemsOfRarity(int rarity) const;
};

}  // namespace server

#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "game/core/singletons/EssentialSingleton.h"
#include "game/core/utilities/Const.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetManager.h"
#include "game/data/JsonRecords.h"
#include "game/data/SkillType.h"

namespace drennvale {

// The backend's remote configuration (title data): economy and progression tables, and replacements for
// the built-in definitions. Keys end in the backend version ("energyData_1"); "forceUpdate" is the
// version gate; entries that name no table are kept raw as A/B variants. The tables are process-wide.
class TitleData : public EssentialSingleton<TitleData> {
public:
    struct RewardedVideoData {
        int energyDailyCap = 0;  // energy videos per day
        int energyAmount = 0;
        std::int64_t waitAmount = 0;

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("energyDailyCap", &RewardedVideoData::energyDailyCap),
                              engine::Field("energyAmount", &RewardedVideoData::energyAmount),
                              engine::Field("waitAmount", &RewardedVideoData::waitAmount)};
        }
    };

    // "rechageDuration" is spelled as the backend stores it.
    struct EnergyData {
        int rechageDuration = 0;
        int maxEnergy = 0;
        int refillCost = 0;    // hard currency per refill
        int refillAmount = 0;  // energy per refill

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("rechageDuration", &EnergyData::rechageDuration),
                              engine::Field("maxEnergy", &EnergyData::maxEnergy),
                              engine::Field("refillCost", &EnergyData::refillCost),
                              engine::Field("refillAmount", &EnergyData::refillAmount)};
        }
    };

    struct SkillsData {
        std::vector<int> levelRequirement;    // player level needed for the n-th skill purchase
        std::vector<int> cost;                // soft currency of the n-th purchase
        std::vector<std::vector<int>> stats;  // by skill kind, then skill level

        // The skill's value at a level; a level past the table reads the last entry; 0 for a kind without
        // an entry (or an empty one) and for a level below 0.
        int GetSkillStat(SkillType type, int level) const;
        // The number of levels of the kind minus 1; 1 for a kind without an entry.
        int GetSkillMaxLevel(SkillType type) const;
    };

    struct UpgradeData {
        std::vector<int> scCost;  // by the item's current level
        std::vector<int> bpCost;

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("scCost", &UpgradeData::scCost),
                              engine::Field("bpCost", &UpgradeData::bpCost)};
        }
    };

    struct CrateData {
        struct Crate {
            std::vector<int> price;  // by openings in a row
            std::vector<int> rarityChance;

            template <class = void>
            static auto JsonFields() {
                return std::tuple{engine::Field("price", &Crate::price),
                                  engine::Field("rarityChance", &Crate::rarityChance)};
            }
        };
        Crate silver;
        Crate golden;

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("silver", &CrateData::silver), engine::Field("golden", &CrateData::golden)};
        }
    };

    struct TimeRewardData {
        std::int64_t maxTime = 0;           // ms
        std::int64_t minTime = 0;           // ms
        std::int64_t blueprintMaxTime = 0;  // seconds: the timed reward's blueprint replay draws whole seconds

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("maxTime", &TimeRewardData::maxTime),
                              engine::Field("minTime", &TimeRewardData::minTime),
                              engine::Field("blueprintMaxTime", &TimeRewardData::blueprintMaxTime)};
        }
    };

    struct ProgressRewards {
        struct ChapterRewardData {
            int stage = 0;  // reaching it earns the reward
            int energy = 0;
            int GK = 0;
            int SK = 0;
            int HC = 0;

            template <class = void>
            static auto JsonFields() {
                return std::tuple{
                    engine::Field("stage", &ChapterRewardData::stage),
                    engine::Field("energy", &ChapterRewardData::energy), engine::Field("GK", &ChapterRewardData::GK),
                    engine::Field("SK", &ChapterRewardData::SK), engine::Field("HC", &ChapterRewardData::HC)};
            }
        };
        struct ChapterReward {
            std::vector<ChapterRewardData> data;  // ascending stage

            template <class = void>
            static auto JsonFields() {
                return std::tuple{engine::Field("data", &ChapterReward::data)};
            }
        };
        using Reward = Json::PlayerChapterReward;

        std::vector<int> level;  // currency shown as the reward of each player level
        std::vector<ChapterReward> chapter;

        // The stage of the chapter's last reward: reaching it completes the chapter. -1 for a chapter past
        // the table or without rewards, which therefore never completes.
        int GetMaxStage(int chapterIndex) const;
        // The first reward stage of the chapter above `stage`; 50 when there is none.
        int GetNextStage(int chapterIndex, int stage) const;
        // The reward before (chapter, id), walking back over chapters without rewards; none before the first.
        std::optional<Reward> GetPrevReward(int chapterIndex, int id) const;
        // The first reward above the stage in this chapter, or any reward of a later chapter; the very last
        // reward when none is left; none when the table holds no reward at all.
        std::optional<Reward> GetCurrentReward(int chapterIndex, int stage) const;
        // The reward after (chapter, id), walking on over chapters without rewards; none after the last.
        std::optional<Reward> GetNextReward(int chapterIndex, int id) const;
        // The reward's record; null for an address outside the table.
        const ChapterRewardData* Find(const Reward& reward) const;

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("level", &ProgressRewards::level),
                              engine::Field("chapter", &ProgressRewards::chapter)};
        }
    };

    // An A/B test: the variant entries it applies, for accounts created at or after `time`.
    struct AbTestData {
        std::optional<std::vector<std::string>> key;
        std::int64_t time = 0;

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("key", &AbTestData::key), engine::Field("time", &AbTestData::time)};
        }
    };

    // The remote forms of the experience tables, which wrap the tables themselves.
    struct XpPerChapterJson {
        std::vector<int> xp;
        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("xp", &XpPerChapterJson::xp)};
        }
    };
    struct LevelTableJson {
        std::vector<std::int64_t> levelTable;
        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("levelTable", &LevelTableJson::levelTable)};
        }
    };

    using TitleMap = Utils::StringDictionary;  // key to text, in the backend's order

    static inline bool loaded = false;
    static inline std::string version = "_" + std::to_string(Const::backendVersion);
    static inline float pullFrequency = 50;     // seconds between server-time refreshes
    static inline int cloudscriptVersion = -1;  // -1: the live revision
    static RewardedVideoData rewardedVideoData;
    static inline std::vector<std::int64_t> levelTable = {0, 1, 2, 3, 4};
    static EnergyData energyData;
    static inline SkillsData skillsData;
    static inline UpgradeData upgradesData;
    static inline CrateData cratesData;
    static TimeRewardData timeRewardData;
    static inline ProgressRewards progressRewards;
    static inline std::vector<int> xpPerChapter = std::vector<int>(9, 0);
    static inline std::map<std::string, AbTestData> segmentsTitleDataKeys;
    static inline std::map<std::string, std::string> ABTestData;
    // The remote "abilities" entry, kept for the ability store to overwrite its abilities from.
    static inline AssetManager::RemoteTable abilitiesData;

    // Applies one sign-in's title data. Every entry is parsed before anything is installed: a malformed
    // entry is logged, installs nothing and returns false. An outdated client (the "forceUpdate" gate)
    // installs the entries before the gate only and returns false. A failed call leaves `loaded` as it was.
    static bool SetTitleData(const TitleMap& titleData);
    // Applies the A/B variants of the player's segments, in order (the last one applied wins).
    static void SetABTest(const std::vector<std::string>& segments);
    // The 0-based player level of an experience total.
    static int GetLevel(std::int64_t xp);
    // The run experience of a chapter; 0 for a chapter past the table.
    static int GetXpPerChapter(int chapter);

    // Back to the initial values (between tests).
    static void Reset();

    void Awake() override;

protected:
    void DestroyBehaviour() override;

private:
    bool m_Registered = false;  // a duplicate's destruction must not clear the flag
};

}  // namespace drennvale

/*
 * Turns the backend's title data into the game's configuration tables and answers lookups on them.
 * SetTitleData copies the live tables into a Staged value, lets ProcessData parse entries into it,
 * and installs the result in one go, so a malformed entry leaves the live tables alone. SetABTest
 * runs after it, because it reads the segments and variant texts that call stored, and puts
 * variants through the same staging. Changes to the definition store wait as functions until
 * Install. The lookups read the shared static tables, so their answers change with each install.
 */
#include "game/data/TitleData.h"

#include <charconv>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/StringCompress.h"
#include "game/data/AssetStore.h"
#include "game/data/ChapterData.h"
#include "game/data/DailyRewardData.h"
#include "game/data/DefinitionJson.h"
#include "game/data/GameData.h"
#include "game/data/SaturatingMath.h"
#include "game/services/ConnectionStatus.h"

namespace drennvale {

TitleData::RewardedVideoData TitleData::rewardedVideoData;
TitleData::EnergyData TitleData::energyData;
TitleData::TimeRewardData TitleData::timeRewardData;

namespace {

using engine::Log;

using XpPerChapterJson = TitleData::XpPerChapterJson;
using LevelTableJson = TitleData::LevelTableJson;

// Every table an application can change, parsed and checked before any of it is installed.
struct Staged {
    // Capture fills these members by position. A member added or moved here needs the same change
    // in Capture's list, and a matching line in Install.
    int cloudscriptVersion;
    TitleData::RewardedVideoData rewardedVideoData;
    std::vector<std::int64_t> levelTable;
    TitleData::EnergyData energyData;
    TitleData::SkillsData skillsData;
    TitleData::UpgradeData upgradesData;
    TitleData::CrateData cratesData;
    TitleData::TimeRewardData timeRewardData;
    TitleData::ProgressRewards progressRewards;
    std::vector<int> xpPerChapter;
    std::map<std::string, TitleData::AbTestData> segmentsTitleDataKeys;
    std::map<std::string, std::string> ABTestData;
    AssetManager::RemoteTable abilitiesData;
    // Definition-store changes, run in entry order on install; each was checked on a scratch store.
    std::vector<std::function<void(AssetManager&)>> assetChanges;

    // Starting from copies of the live tables means that a table with no entry in the new data
    // keeps its present values.
    static Staged Capture() {
        return {TitleData::cloudscriptVersion,
                TitleData::rewardedVideoData,
                TitleData::levelTable,
                TitleData::energyData,
                TitleData::skillsData,
                TitleData::upgradesData,
                TitleData::cratesData,
                TitleData::timeRewardData,
                TitleData::progressRewards,
                TitleData::xpPerChapter,
                TitleData::segmentsTitleDataKeys,
                TitleData::ABTestData,
                TitleData::abilitiesData,
                {}};
    }

    // The larger tables are moved out, so a Staged value is spent after one call.
    void Install() {
        TitleData::cloudscriptVersion = cloudscriptVersion;
        TitleData::rewardedVideoData = rewardedVideoData;
        TitleData::levelTable = std::move(levelTable);
        TitleData::energyData = energyData;
        TitleData::skillsData = std::move(skillsData);
        TitleData::upgradesData = std::move(upgradesData);
        TitleData::cratesData = std::move(cratesData);
        TitleData::timeRewardData = timeRewardData;
        TitleData::progressRewards = std::move(progressRewards);
        TitleData::xpPerChapter = std::move(xpPerChapter);
        TitleData::segmentsTitleDataKeys = std::move(segmentsTitleDataKeys);
        TitleData::ABTestData = std::move(ABTestData);
        TitleData::abilitiesData = std::move(abilitiesData);
        // The definition store is fetched only when there is something to change in it.
        if (!assetChanges.empty()) {
            AssetManager& assets = AssetStore::Get();
            for (auto& change : assetChanges) change(assets);
        }
        // Some changes move their captured data into the store, so running them twice would
        // install emptied tables.
        assetChanges.clear();
    }
};

// Decodes a whole table from JSON text (keys it leaves out read as 0 or empty); logs why it fails.
template <class T>
bool DecodeTable(std::string_view name, std::string_view text, T& out) {
    // The target is usually a staged table. Whatever a failed decode leaves in it is dropped with
    // the Staged value, as the callers do not install after a failure.
    const engine::JsonResult result = engine::decode_text(text, out);
    if (!result) Log::Error("TitleData> cannot read \"", name, "\": ", DescribeJsonError(result));
    return static_cast<bool>(result);
}

// A JSON object of key to text, in the text's order.
bool ParseRemoteTable(std::string_view name, std::string_view text, AssetManager::RemoteTable& out) {
    engine::OrderedJson json;
    std::string error;
    if (!engine::ParseJson(text, json, &error)) {
        Log::Error("TitleData> cannot read \"", name, "\": ", error);
        return false;
    }
    if (!json.is_object()) {
        Log::Error("TitleData> cannot read \"", name, "\": expected an object of texts");
        return false;
    }
    // Filled apart from the output, so a bad entry halfway through leaves the caller's table
    // untouched.
    AssetManager::RemoteTable table;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().is_string()) {
            Log::Error("TitleData> cannot read \"", name, "\": entry \"", it.key(), "\" is not a text");
            return false;
        }
        table[it.key()] = it.value().get<std::string>();
    }
    out = std::move(table);
    return true;
}

// The whole text must be the number: "42" and "-1" pass, while "", " 42", "+42", "42a" and a value
// too large for int fail. The output changes only on success.
bool ParseInteger(std::string_view text, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

// Parses into an object that is thrown away, only to learn whether the text is readable. It has to
// be known beforehand, because Install has no way to report a failure or turn back.
template <class T>
bool CheckOnScratch(std::string_view name, std::string_view text) {
    T scratch;
    const bool ok = scratch.FromJson(text);
    if (!ok) Log::Error("TitleData> cannot read \"", name, "\"");
    return ok;
}

// Applies one entry to the staged tables. `name` is the entry's name without the version suffix (or an
// A/B variant's name without its last character).
bool ProcessData(Staged& staged, const std::string& name, const std::string& text) {
    // This entry is the one that arrives compressed. It unpacks to an object that maps names to
    // texts, like the enemies and abilities entries.
    if (name == "stages") {
        std::optional<std::string> json = StringCompress::Decompress(text);  // logs why it fails
        AssetManager::RemoteTable table;
        if (!json || !ParseRemoteTable(name, *json, table)) {
            Log::Error("TitleData> cannot read \"stages\"");
            return false;
        }
        // The layouts are built in a separate manager and only its stages are taken over, so the
        // live store keeps its current ones until Install.
        AssetManager scratch;
        if (!scratch.LoadStagesData(table)) return false;
        staged.assetChanges.push_back(
            [stages = std::move(scratch.stages)](AssetManager& assets) mutable { assets.stages = std::move(stages); });
        return true;
    }
    if (name == "enemies") {
        AssetManager::RemoteTable table;
        if (!ParseRemoteTable(name, text, table)) return false;
        AssetManager scratch;
        if (!scratch.LoadEnemiesData(table)) return false;
        staged.assetChanges.push_back([enemies = std::move(scratch.enemyData)](AssetManager& assets) mutable {
            assets.enemyData = std::move(enemies);
        });
        return true;
    }
    if (name == "abilities") {
        AssetManager::RemoteTable table;
        if (!ParseRemoteTable(name, text, table)) return false;
        // The first unreadable ability rejects the whole entry, and the log names it as
        // "abilities/" and its key.
        for (const auto& [key, entry] : table)
            if (!CheckOnScratch<AbilityData>(name + "/" + key, entry)) return false;
        // This function takes its own copy of the table, so it must be created before the next
        // line moves the table away.
        staged.assetChanges.push_back([table](AssetManager& assets) { assets.LoadAbilityData(table); });
        staged.abilitiesData = std::move(table);
        return true;
    }
    if (name == "chapters") {
        // Decoded only as a check. The text itself is kept and read again by the store on install.
        Chapters parsed;
        if (!DecodeTable(name, text, parsed)) return false;
        // The text is captured by value because the function runs later, after this call has
        // returned.
        staged.assetChanges.push_back([text](AssetManager& assets) { assets.LoadChapters(text); });
        return true;
    }
    if (name == "gameData") {
        if (!CheckOnScratch<GameData>(name, text)) return false;
        staged.assetChanges.push_back([text](AssetManager& assets) { assets.LoadGameData(text); });
        return true;
    }
    if (name == "dailyRewardData") {
        if (!CheckOnScratch<DailyRewardData>(name, text)) return false;
        staged.assetChanges.push_back([text](AssetManager& assets) { assets.LoadDailyRewardData(text); });
        return true;
    }
    // These tables are replaced as a whole, not merged: a key left out of the text does not keep
    // its former value.
    if (name == "rewardedVideo") return DecodeTable(name, text, staged.rewardedVideoData);
    if (name == "energyData") return DecodeTable(name, text, staged.energyData);
    if (name == "upgradeData") return DecodeTable(name, text, staged.upgradesData);
    if (name == "crateData") return DecodeTable(name, text, staged.cratesData);
    if (name == "progressRewards") return DecodeTable(name, text, staged.progressRewards);
    if (name == "timeRewardData") return DecodeTable(name, text, staged.timeRewardData);
    if (name == "xpPerChapter") {
        XpPerChapterJson parsed;
        if (!DecodeTable(name, text, parsed)) return false;
        staged.xpPerChapter = std::move(parsed.xp);
        return true;
    }
    if (name == "levelTable") {
        LevelTableJson parsed;
        if (!DecodeTable(name, text, parsed)) return false;
        staged.levelTable = std::move(parsed.levelTable);
        return true;
    }
    if (name == "skillsData") {
        Json::SkillsData parsed;
        if (!DecodeTable(name, text, parsed)) return false;
        TitleData::SkillsData skills;
        skills.levelRequirement = std::move(parsed.levelRequirement);
        skills.cost = std::move(parsed.cost);
        // Drops the object around each skill's values, leaving stats[skill][level]. The order of
        // the list matters, since the numeric SkillType value is the index.
        for (auto& stat : parsed.stats) skills.stats.push_back(std::move(stat.values));
        staged.skillsData = std::move(skills);
        return true;
    }
    if (name == "cloudscriptVersion") {
        if (!ParseInteger(text, staged.cloudscriptVersion)) {
            Log::Error("TitleData> cannot read \"cloudscriptVersion\": \"", text, "\" is not a decimal integer");
            return false;
        }
        return true;
    }
    if (name == "ABTest") return DecodeTable(name, text, staged.segmentsTitleDataKeys);
    // An unrecognised name is not an error. Its text is kept unparsed, which is how variants wait
    // here until SetABTest picks them by name.
    staged.ABTestData[name] = text;
    return true;
}

// The text must be longer than the suffix, so the name left after cutting it is never empty. An
// empty suffix matches nothing, so no versioned entry is taken without a version.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return !suffix.empty() && text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

bool TitleData::SetTitleData(const TitleMap& titleData) {
    // A failed call leaves `loaded` as it was: a good configuration read before stays in force.
    Staged staged = Staged::Capture();
    // Segments and variants belong to one set of title data. Leftovers from an earlier set could
    // otherwise be applied by SetABTest.
    staged.ABTestData.clear();
    staged.segmentsTitleDataKeys.clear();
    for (const auto& [key, text] : titleData) {
        // Tested before the version suffix, since this key carries none and concerns clients of
        // any version.
        if (key == "forceUpdate") {
            ConnectionStatus::BackendVersion gate;
            const engine::JsonResult result = engine::decode_text(text, gate);
            if (!result) {
                Log::Error("TitleData> cannot read \"forceUpdate\": ", DescribeJsonError(result));
                return false;
            }
            ConnectionStatus* monitor = ConnectionStatus::Instance();
            // The version check goes through the running monitor when there is one, and falls back
            // to the plain comparison otherwise.
            const bool outdated = monitor ? monitor->CheckNewVersion(gate) : ConnectionStatus::IsOutdated(gate);
            if (outdated) {
                Log::Info("TitleData> this client is outdated (forceUpdate android ", gate.android, ")");
                staged.Install();
                return false;
            }
            continue;
        }
        // The version is a suffix: "_1" must not match "energyData_12" nor a "_1" inside the name.
        if (!EndsWith(key, version)) continue;
        // With version "_12", the key "energyData_12" is handled as "energyData".
        const std::string name = key.substr(0, key.size() - version.size());
        if (!ProcessData(staged, name, text)) {
            Log::Error("TitleData> title data not applied: entry \"", key, "\" is malformed");
            return false;
        }
    }
    staged.Install();
    loaded = true;
    return true;
}

// Segments are applied in the order given, and their variants in list order. When two variants
// replace the same table, the later one wins.
void TitleData::SetABTest(const std::vector<std::string>& segments) {
    for (const std::string& segment : segments) {
        auto test = segmentsTitleDataKeys.find(segment);
        if (test == segmentsTitleDataKeys.end()) continue;
        // Players whose account is older than the test's start time are left out, and so is a test
        // without a variant list.
        if (MyProfile::creationTime < test->second.time || !test->second.key) continue;
        // A copy: installing a variant replaces the test table this list lives in.
        const std::vector<std::string> variants = *test->second.key;
        for (const std::string& variant : variants) {
            if (variant.empty()) continue;
            // Looked up afresh for each variant, because Install replaces this map and makes
            // earlier iterators invalid.
            auto raw = ABTestData.find(variant);
            if (raw == ABTestData.end()) continue;
            // A variant replaces the table named by the variant's name without its last character.
            Staged staged = Staged::Capture();
            if (!ProcessData(staged, variant.substr(0, variant.size() - 1), raw->second)) {
                Log::Error("TitleData> A/B variant \"", variant, "\" of segment \"", segment,
                           "\" is malformed; skipped");
                // Only this variant is dropped; nothing of it was installed, and the following
                // ones still get their turn.
                continue;
            }
            staged.Install();
        }
    }
}

int TitleData::GetLevel(std::int64_t xp) {
    // Searches from the highest level down for the first threshold reached, which relies on
    // ascending thresholds. With 0, 1, 2, 3, 4 an xp of 3 gives level 3 and an xp of 10 gives 4.
    // An xp below all thresholds, or an empty table, gives 0. Testing before decrementing keeps
    // the unsigned index from wrapping.
    for (std::size_t n = levelTable.size(); n-- > 0;) {
        if (levelTable[n] <= xp) return static_cast<int>(n);
    }
    return 0;
}

int TitleData::GetXpPerChapter(int chapter) {
    if (chapter < 0 || static_cast<std::size_t>(chapter) >= xpPerChapter.size()) return 0;
    return xpPerChapter[chapter];
}

// Restores the static tables to their defaults. Definitions already installed in the asset store
// are not touched.
void TitleData::Reset() {
    loaded = false;
    version = "_" + std::to_string(Const::backendVersion);
    pullFrequency = 50;
    cloudscriptVersion = -1;
    rewardedVideoData = {};
    // With this default table an xp from 0 to 4 equals the level, and more xp stays at level 4.
    levelTable = {0, 1, 2, 3, 4};
    energyData = {};
    skillsData = {};
    upgradesData = {};
    cratesData = {};
    timeRewardData = {};
    progressRewards = {};
    xpPerChapter.assign(9, 0);
    segmentsTitleDataKeys.clear();
    ABTestData.clear();
    abilitiesData.clear();
}

void TitleData::Awake() {
    // An object that does not become the singleton leaves here with m_Registered unset.
    if (!WakeSingleton()) return;
    m_Registered = true;
    version = "_" + std::to_string(Const::backendVersion);
}

void TitleData::DestroyBehaviour() {
    // Only the registered object clears the flag, so destroying a surplus one does not mark the
    // configuration as unloaded. The tables keep their contents.
    if (m_Registered) loaded = false;
}

// ---- Lookups ----

int TitleData::SkillsData::GetSkillStat(SkillType type, int level) const {
    const int index = static_cast<int>(type);
    // SkillType::None is -1 and ends here with 0, as does a kind the table has no row for.
    if (index < 0 || static_cast<std::size_t>(index) >= stats.size() || level < 0) return 0;
    const std::vector<int>& values = stats[index];
    if (values.empty()) return 0;
    // A level past the end gets the last value: with 0, 5, 10, level 1 gives 5 and level 7 gives
    // 10.
    return values[std::min(static_cast<std::size_t>(level), values.size() - 1)];
}

int TitleData::SkillsData::GetSkillMaxLevel(SkillType type) const {
    const int index = static_cast<int>(type);
    if (index < 0 || static_cast<std::size_t>(index) >= stats.size()) return 1;
    // Levels count from 0, so three values mean a maximum level of 2.
    return static_cast<int>(stats[index].size()) - 1;
}

namespace {
using Rewards = TitleData::ProgressRewards;

// The pointer leads into the rewards table itself and is valid only until that table is replaced.
const std::vector<Rewards::ChapterRewardData>* ChapterList(const Rewards& rewards, int chapter) {
    if (chapter < 0 || static_cast<std::size_t>(chapter) >= rewards.chapter.size()) return nullptr;
    return &rewards.chapter[chapter].data;
}
}  // namespace

int TitleData::ProgressRewards::GetMaxStage(int chapterIndex) const {
    const auto* list = ChapterList(*this, chapterIndex);
    // Takes the last entry as the highest, so the list must be in ascending stage order. A missing
    // or empty chapter gives -1.
    return list && !list->empty() ? list->back().stage : -1;
}

int TitleData::ProgressRewards::GetNextStage(int chapterIndex, int stage) const {
    if (const auto* list = ChapterList(*this, chapterIndex)) {
        for (const auto& reward : *list) {
            // The comparison is strict: with rewards at stages 10, 20 and 30, stage 10 leads to
            // 20. From stage 30 on, or for an unknown chapter, the fallback of 50 below is
            // returned.
            if (reward.stage > stage) return reward.stage;
        }
    }
    return 50;
}

std::optional<TitleData::ProgressRewards::Reward> TitleData::ProgressRewards::GetPrevReward(int chapterIndex,
                                                                                            int id) const {
    const auto* list = ChapterList(*this, chapterIndex);
    if (!list) return std::nullopt;
    if (id > 0) {
        // An id one past the end is accepted and gives the chapter's last reward.
        if (static_cast<std::size_t>(id - 1) < list->size()) return Reward{chapterIndex, id - 1};
        return std::nullopt;
    }
    // The first reward of a chapter is preceded by the last one of the nearest earlier chapter
    // that has any. If chapter 1 is empty and chapter 0 has three, chapter 2 with id 0 gives
    // chapter 0, id 2.
    for (int c = chapterIndex - 1; c >= 0; --c) {
        const auto& previous = chapter[c].data;
        if (!previous.empty()) return Reward{c, static_cast<int>(previous.size()) - 1};
    }
    return std::nullopt;
}

std::optional<TitleData::ProgressRewards::Reward> TitleData::ProgressRewards::GetCurrentReward(int chapterIndex,
                                                                                               int stage) const {
    for (int c = std::max(chapterIndex, 0); static_cast<std::size_t>(c) < chapter.size(); ++c) {
        // The stage reached counts only in the player's own chapter; later ones are searched from
        // their start. With rewards at 10 and 20 in chapter 0 and at 5 in chapter 1, chapter 0 at
        // stage 20 gives chapter 1, id 0.
        const int threshold = c == chapterIndex ? stage : 0;
        const auto& list = chapter[c].data;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].stage > threshold) return Reward{c, static_cast<int>(i)};
        }
    }
    // Nothing lies ahead, so the very last reward is returned. The result is empty only when no
    // chapter has rewards.
    for (int c = static_cast<int>(chapter.size()) - 1; c >= 0; --c) {
        if (!chapter[c].data.empty()) return Reward{c, static_cast<int>(chapter[c].data.size()) - 1};
    }
    return std::nullopt;
}

std::optional<TitleData::ProgressRewards::Reward> TitleData::ProgressRewards::GetNextReward(int chapterIndex,
                                                                                            int id) const {
    const auto* list = ChapterList(*this, chapterIndex);
    if (!list) return std::nullopt;
    // An id of -1 leads to the chapter's first reward. AddSat keeps the largest int from
    // overflowing; it then fails the size test and the search goes on in later chapters.
    const int next = AddSat(id, 1);
    if (next >= 0 && static_cast<std::size_t>(next) < list->size()) return Reward{chapterIndex, next};
    for (std::size_t c = static_cast<std::size_t>(chapterIndex) + 1; c < chapter.size(); ++c) {
        if (!chapter[c].data.empty()) return Reward{static_cast<int>(c), 0};
    }
    return std::nullopt;
}

// Turns a chapter and id from the methods above into the entry itself, or null when either is out
// of range. The pointer must not be kept across an install.
const TitleData::ProgressRewards::ChapterRewardData* TitleData::ProgressRewards::Find(const Reward& reward) const {
    const auto* list = ChapterList(*this, reward.chapter);
    if (!list || reward.id < 0 || static_cast<std::size_t>(reward.id) >= list->size()) return nullptr;
    return &(*list)[reward.id];
}

}  // namespace drennvale

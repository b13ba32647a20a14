/*
 * Keeps the account state in static members and moves server answers into it: SetData replaces it
 * from the full profile, while the item and skill functions apply smaller changes. SetData takes
 * stage and chapter first, then advances the chapter and fits the map selection to it, and raises
 * the loaded flag last, because skill lookups and new-item queries report nothing before that.
 * Items are found by instance id, and the equipment slots refer to them by the same id, with an
 * empty string for a free slot.
 */
#include "game/data/PlayerProfile.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/world/Engine.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetStore.h"
#include "game/data/DefinitionJson.h"
#include "game/data/SaturatingMath.h"
#include "game/data/TitleData.h"
#include "game/ui/AlertManager.h"

namespace drennvale {
namespace {

using engine::Log;

// Linear search for the first match, or null. The pointer goes into the items vector, so adding or
// erasing an item can invalidate it; use it at once and don't keep it.
PlayerProfile::PlayerItem* FindItem(const std::string& instanceId) {
    for (auto& item : PlayerProfile::items) {
        if (item.instanceId == instanceId) return &item;
    }
    return nullptr;
}

// The badge hub lives in a scene; outside an engine (tools) there is no badge to refresh.
void PublishNewItem() {
    if (engine::Engine::TryCurrent()) AlertManager::Instance()->Publish(AlertType::hasNewItem);
}

// Null outside an engine, in which case SetData skips the segments and the A/B test selection.
MyProfile* Account() { return engine::Engine::TryCurrent() ? MyProfile::Instance() : nullptr; }

}  // namespace

PlayerProfile::EnergyData PlayerProfile::energyData;
PlayerProfile::RewardedVideoData PlayerProfile::rewaredVideoData;
PlayerProfile::GameSecurity PlayerProfile::gameSecurity;

// ---- Records ----

PlayerProfile::PlayerItem PlayerProfile::PlayerItem::From(const Json::PlayerItem& item) {
    // The new mark starts as false, so items rebuilt from a full profile lose any mark they had;
    // only UpdateItemData sets it.
    return {Utils::Utils::ItemClassToEquipType(item.type), item.rarity, item.level, item.id, item.instanceId, false};
}

bool PlayerProfile::PlayerItem::Equipped() const { return IsItemEquipped(instanceId); }

PlayerProfile::EnergyData PlayerProfile::EnergyData::From(const Json::EnergyData& data) {
    return {data.energyTime, data.energy, data.maxEnergy, data.rechargeDuration};
}

void PlayerProfile::EnergyData::Update(const Json::EnergyData& data) {
    if (data.maxEnergy == 0) return;  // the answer carried no energy
    *this = From(data);
}

PlayerProfile::RewardedVideoData PlayerProfile::RewardedVideoData::From(const Json::RewardedVideoData& data) {
    return {data.energyCount, data.energyResetTime, data.lastVideoTime, data.silverCrateResetTime,
            data.goldenCrateResetTime};
}

PlayerProfile::GameSecurity PlayerProfile::GameSecurity::From(const Json::GameSecurity& data) {
    GameSecurity security;
    security.time = data.time;
    security.key = data.key;
    security.iterations = data.iterations;
    security.revives = data.revives;
    security.canReviveForAds = data.canReviveForAds;
    // The generator changes as numbers are drawn from it, so the seed is also stored on its own
    // below.
    security.random = Utils::RandomNumberGenerator(data.randomSeed);
    security.randomSeed = data.randomSeed;
    return security;
}

// ---- Filling ----

bool PlayerProfile::SetData(const Json::PlayerProfile& data) {
    // Unreadable first-run flags must not hold back the rest of the profile (the catalog waits for it):
    // they count as none set.
    std::optional<std::map<std::string, bool>> flags;
    // Absent or empty text leaves the optional unset, and the flags already held are kept.
    if (data.ftueCheck && !data.ftueCheck->empty()) {
        std::map<std::string, bool> parsed;
        const engine::JsonResult result = engine::decode_text(*data.ftueCheck, parsed);
        if (result) {
            flags = std::move(parsed);
        } else {
            Log::Error("PlayerProfile> cannot read \"ftueCheck\": ", DescribeJsonError(result), "; no first-run flags");
            // An engaged but empty map, unlike an unset optional, makes the assignment further
            // down clear the old flags.
            flags.emplace();
        }
    }

    hc = data.HC;
    sc = data.SC;
    goldenKey = data.GK;
    silverKey = data.SK;
    name = data.name;
    country = data.country;
    xp = data.xp;
    // Uses From and not Update, so a profile without energy resets the energy record to zeros
    // instead of keeping the old one.
    energyData = EnergyData::From(data.energyData);
    rewaredVideoData = RewardedVideoData::From(data.rewardedVideoData);
    blueprints = data.blueprints;
    battles = data.battles;
    if (data.chapterRewards) chapterRewards = *data.chapterRewards;
    if (data.skills) UpdateSkills(*data.skills);
    if (data.items) {
        items.clear();
        // Room for ten later additions before the vector has to reallocate.
        items.reserve(data.items->size() + 10);
        for (const auto& item : *data.items) items.push_back(PlayerItem::From(item));
    }
    if (data.equippedItems) {
        if (data.equippedItems->size() != kSlotCount) {
            Log::Warning("PlayerProfile> the profile names ", data.equippedItems->size(), " equipment slots; using ",
                         kSlotCount);
        }
        equippedItems = *data.equippedItems;
        // Keeps the six-entry rule whatever the answer holds: four ids gain two empty slots, and a
        // seventh id is dropped.
        equippedItems.resize(kSlotCount);
    }
    timeReward = data.timeReward;
    stage = data.stage;
    chapter = data.chapter;
    gameSecurity = GameSecurity::From(data.security);
    MyProfile::SetBackendTimestamp(data.time);
    dailyRewardController = data.dailyRewardController;
    if (MyProfile* account = Account()) {
        if (data.segments) account->playerSegments = *data.segments;
        // Runs even when the answer has no segments, using those the account already holds.
        if (TitleData::loaded) TitleData::SetABTest(account->playerSegments);
    }
    if (flags) ftueCheck = std::move(*flags);
    // Needs the new stage and chapter in place. Passing false keeps the map selection from jumping
    // to a newly opened chapter.
    CheckIfChapterIsCompleted(false);
    // The cached selection may predate this profile, so it is fitted to the new chapter: a
    // selection of 5 with chapter 3 becomes 3.
    SetCurrentChapter(std::clamp(currentChapter(), 0, std::max(chapter, 0)));
    loaded = true;
    return true;
}

int PlayerProfile::UpdateSkills(const std::vector<int>& newSkills) {
    // A table of another length takes the new length: new kinds start as not owned.
    if (skills.size() != newSkills.size()) skills.resize(newSkills.size(), -1);
    int lastChanged = -1;
    for (std::size_t i = 0; i < newSkills.size(); ++i) {
        // Compared before it is overwritten, and later changes replace earlier ones: {0, -1, 2}
        // updated to {1, -1, 3} returns 2. An added kind that arrives as -1 does not count as
        // changed.
        if (skills[i] != newSkills[i]) lastChanged = static_cast<int>(i);
        skills[i] = newSkills[i];
    }
    return lastChanged;
}

// ---- Items ----

void PlayerProfile::UpdateItemData(const std::string& instanceId, const std::string& itemId, std::string_view itemClass,
                                   int rarity, int level) {
    // For an owned item the definition id and class arguments are ignored, its new mark stays as
    // it was and no badge is published.
    if (PlayerItem* owned = FindItem(instanceId)) {
        owned->rarity = rarity;
        owned->level = level;
        return;
    }
    items.push_back({Utils::Utils::ItemClassToEquipType(itemClass), rarity, level, itemId, instanceId, true});
    PublishNewItem();
}

void PlayerProfile::RevokeItem(const std::string& instanceId) {
    auto owned =
        std::find_if(items.begin(), items.end(), [&](const PlayerItem& item) { return item.instanceId == instanceId; });
    if (owned != items.end()) items.erase(owned);
    // An empty id stands for a free slot, so there is nothing to empty.
    if (instanceId.empty()) return;
    for (std::string& slot : equippedItems) {
        if (slot == instanceId) slot.clear();
    }
}

PlayerProfile::PlayerItem PlayerProfile::GetItemData(const std::string& instanceId) {
    const PlayerItem* owned = FindItem(instanceId);
    // The empty record has type Weapon by default, so a miss shows in its empty instanceId and not
    // in its type.
    return owned ? *owned : PlayerItem{};
}

bool PlayerProfile::IsItemEquipped(const std::string& instanceId) {
    // Free slots hold empty strings, so without this check an empty id would count as equipped
    // whenever a slot is free.
    if (instanceId.empty()) return false;
    return std::find(equippedItems.begin(), equippedItems.end(), instanceId) != equippedItems.end();
}

bool PlayerProfile::HasNewItem() {
    return loaded && std::any_of(items.begin(), items.end(), [](const PlayerItem& item) { return item.isNew; });
}

void PlayerProfile::ResetNewItem(const std::string& instanceId) {
    if (loaded) {
        for (auto& item : items) {
            if (item.instanceId == instanceId) item.isNew = false;
        }
    }
    // Published even when no mark was cleared.
    PublishNewItem();
}

void PlayerProfile::ResetNewItems() {
    if (loaded) {
        for (auto& item : items) item.isNew = false;
    }
    PublishNewItem();
}

std::int64_t PlayerProfile::GetBlueprint(EquipType equipType) {
    switch (equipType) {
        case EquipType::Weapon: return blueprints.weapon;
        case EquipType::Armor: return blueprints.armor;
        case EquipType::Helmet: return blueprints.helmet;
        case EquipType::BackPack: return blueprints.backpack;
        case EquipType::Tech: return blueprints.tech;
        case EquipType::None: break;
    }
    return 0;
}

// ---- Skills ----

int PlayerProfile::GetSkillLevel(SkillType skillType) {
    const int index = static_cast<int>(skillType);
    if (!loaded || index < 0 || static_cast<std::size_t>(index) >= skills.size()) return -1;
    return skills[index];
}

int PlayerProfile::GetTotalSkills() {
    int total = 0;
    // A skill that is not owned (-1) adds 0 and level 0 adds 1, so {-1, 0, 2} gives 0 + 1 + 3 = 4.
    // The sums saturate because the levels come from the backend.
    for (int skill : skills) total = AddSat(total, AddSat(skill, 1));
    return total;
}

// ---- Chapters ----

int PlayerProfile::currentChapter() {
    // -1 means not resolved yet. The first call reads the preference, or takes the highest chapter
    // if none is stored, and caps it: a stored 7 with chapter 4 gives 4. Later calls return the
    // cached value without capping it again.
    if (s_CurrentChapterOverride == -1) {
        int selected =
            PrefsWrapper::HasKey(PrefKeys::currentChapter) ? PrefsWrapper::GetInt(PrefKeys::currentChapter) : chapter;
        s_CurrentChapterOverride = std::max(std::min(selected, chapter), 0);
    }
    return s_CurrentChapterOverride;
}

void PlayerProfile::SetCurrentChapter(int value) {
    int selected = std::min(value, chapter);
    const int playable = static_cast<int>(AssetStore::Get().stages.size());
    // Chapters are zero-based, so with 3 stages the last playable one is 2: value 5 with chapter 4
    // is first cut to 4, then to 2.
    if (selected >= playable) selected = playable - 1;
    s_CurrentChapterOverride = std::max(selected, 0);  // never below the first chapter, even without stages
    PrefsWrapper::SetInt(PrefKeys::currentChapter, s_CurrentChapterOverride);
    PrefsWrapper::RequestSave();
}

void PlayerProfile::CheckIfChapterIsCompleted(bool fromGame) {
    // A chapter past the progress-rewards table has no completion stage and never completes.
    const int completion = TitleData::progressRewards.GetMaxStage(chapter);
    // Advances at most one chapter per call. With a completion stage of 10, chapter 2 at stage 10
    // becomes chapter 3 at stage 0, while stage 9 changes nothing.
    if (completion < 0 || stage < completion) return;
    chapter = AddSat(chapter, 1);
    stage = 0;
    if (fromGame) SetCurrentChapter(chapter);
}

void PlayerProfile::Reset() {
    xp = 0;
    // The currency amounts repeat the initial values in the class declaration; change both
    // together.
    sc = 12000;
    hc = 10000;
    goldenKey = 0;
    silverKey = 0;
    energyData = {};
    rewaredVideoData = {};
    skills.clear();
    items.clear();
    blueprints = {};
    battles = 0;
    timeReward = {};
    loaded = false;
    id.clear();
    name.clear();
    country.clear();
    equippedItems.assign(kSlotCount, {});
    chapterRewards.clear();
    gameSecurity = {};
    stage = 0;
    chapter = 0;
    ftueCheck.clear();
    dailyRewardController = {};
    // Makes the next currentChapter call read the preference again; the stored preference itself
    // is not erased here.
    s_CurrentChapterOverride = -1;
}

}  // namespace drennvale

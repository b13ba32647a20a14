#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "engine/core/Log.h"
#include "game/core/singletons/AutoSingleton.h"

#include "game/data/BackendItem.h"
#include "game/data/ChapterData.h"
#include "game/data/ColorsData.h"
#include "game/data/DailyRewardData.h"
#include "game/data/EnemyData.h"
#include "game/data/Enums.h"
#include "game/data/GameData.h"
#include "game/data/GameItemData.h"
#include "game/data/SpritesData.h"
#include "game/data/StageData.h"
#include "game/data/WeaponItemData.h"
#include "game/stage/AbilityData.h"

namespace drennvale {

// The store of every game definition: equipment by item id, enemies per chapter, stage layouts per chapter
// and stage index with their variants, chapters, tuning, daily rewards, sprites and palette. It loads the
// built-in assets and lets the remote configuration replace or overwrite them; every remote change works on
// new copies, so a definition someone already holds keeps its loaded values. The store works on its own
// members, so it is usable without a scene; as a service it loads when it wakes.
class AssetManager : public AutoSingleton<AssetManager> {
public:
    static constexpr std::string_view pathToResources = "_AssetManager";
    static constexpr bool dontDestroy = true;
    static constexpr bool hideAndDontSave = true;

    using StageVariants = std::vector<std::shared_ptr<StageData>>;
    using ChapterStages = std::vector<StageVariants>;  // by stage index
    using ChapterEnemies = std::vector<std::shared_ptr<EnemyData>>;
    // Remote tables: key to one definition's JSON text, in the order the remote JSON gave them.
    using RemoteTable = nlohmann::ordered_map<std::string, std::string>;
    // The in-stage abilities, in asset-name order; shared with the stage's ability manager, so a remote
    // overwrite (which puts a new copy in an ability's place) is seen there.
    using AbilityList = std::vector<std::shared_ptr<AbilityData>>;

    AssetManager();

    // The tables. Every pointer in them is set (never null).
    std::map<std::string, std::shared_ptr<GameItemData>> items;  // by item id
    std::shared_ptr<SpritesData> sprites;
    std::shared_ptr<ColorsData> colors;
    std::vector<ChapterEnemies> enemyData;  // by chapter
    std::vector<std::shared_ptr<ChapterData>> chapters;
    std::shared_ptr<ChapterData> tutorial;
    std::vector<ChapterStages> stages;  // chapter, stage index, variant; its size is the playable chapters
    std::shared_ptr<GameData> gameData;
    std::shared_ptr<DailyRewardData> dailyRewardData;
    std::shared_ptr<AbilityList> abilityData;

    void Awake() override { Load(); }
    // Loads every built-in definition asset from the resource folder.
    void Load();

    // Remote configuration. Each returns false and installs nothing when an entry is malformed.
    bool LoadStagesData(const RemoteTable& table);
    bool LoadEnemiesData(const RemoteTable& table);
    // Overwrites the abilities the table names (by asset name) with copies filled from their JSON text;
    // keys that name no ability are ignored. An entry that does not read leaves every ability as it was.
    bool LoadAbilityData(const RemoteTable& table);
    bool LoadChapters(std::string_view json);
    bool LoadGameData(std::string_view json);
    bool LoadDailyRewardData(std::string_view json);

    // The chapter's first definition of the type that is not an override only; null when there is none.
    std::shared_ptr<EnemyData> GetEnemyData(int chapter, EnemyType eType) const;
    // The chapter's first definition of that name (overrides included); null when there is none.
    std::shared_ptr<EnemyData> GetEnemyData(int chapter, std::string_view name) const;

    // One stage layout; null (logged) when the chapter, stage or variant does not exist.
    std::shared_ptr<StageData> GetStage(int chapter, int stage, int variant) const;
    // The chapter of that index; the last chapter (logged) for an index out of range.
    std::shared_ptr<ChapterData> GetChapter(int chapter) const;

    // Fills a held definition from its catalog entry; false, changing nothing, when the id is not held.
    bool LoadItemData(const std::string& itemId, const BackendItemData& entry, std::string_view customData);
    // The definition of the id; a new empty definition, not stored, for an unknown id.
    std::shared_ptr<GameItemData> GetItem(const std::string& itemId) const;
    // The definition of the id as the requested kind; null (logged) for an unknown id or another kind.
    template <class T>
    std::shared_ptr<T> GetItem(const std::string& itemId) const;
    // The first weapon definition of that weapon type; a new default one (logged) when there is none.
    std::shared_ptr<WeaponItemData> GetItem(WeaponType weaponType) const;

private:
    std::shared_ptr<GameItemData> FindItem(const std::string& itemId) const;
};

template <class T>
std::shared_ptr<T> AssetManager::GetItem(const std::string& itemId) const {
    static_assert(std::is_base_of_v<GameItemData, T>, "items are equipment definitions");
    auto item = std::dynamic_pointer_cast<T>(FindItem(itemId));
    if (!item) engine::Log::Error("AssetManager> no item definition \"", itemId, "\" of the requested kind");
    return item;
}

}  // namespace drennvale

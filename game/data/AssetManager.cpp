/*
 * Fills the definition tables in two stages: Load reads the built-in assets, then the remote
 * loaders replace or overwrite what it left. Each asset is decoded on its own, so a bad one is
 * logged while the rest still load. Remote stage and enemy tables are built aside and moved in
 * whole after the last entry reads. Ability, chapter, tuning and reward updates start from copies
 * of the current definitions, so they belong after Load.
 */
#include "game/data/AssetManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "game/core/utilities/Const.h"
#include "game/data/DefinitionJson.h"

namespace drennvale {
namespace {

using engine::Log;

// The folder of a chapter's assets: the chapter number with at least two digits ("Stages/chapter03").
std::string ChapterFolder(std::string_view folder, int chapter) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", chapter);
    return std::string(folder) + "/chapter" + digits;
}

// The non-negative integer written in text[first, first + count); -1 when the text is too short or the
// characters are not all digits.
int IndexAt(std::string_view text, std::size_t first, std::size_t count) {
    if (text.size() < first + count) return -1;
    int value = 0;
    const char* begin = text.data() + first;
    const char* end = begin + count;
    // from_chars stops at the first non-digit and would read "1a" as 1, so the characters are
    // checked beforehand. This also refuses a minus sign, which keeps -1 free to mean failure.
    for (const char* c = begin; c != end; ++c) {
        if (*c < '0' || *c > '9') return -1;
    }
    std::from_chars(begin, end, value);
    return value;
}

// A new definition decoded from an asset; null (logged) when it does not decode.
template <class T>
std::shared_ptr<T> DecodeAsset(const engine::Json& json, std::string_view path) {
    auto asset = std::make_shared<T>();
    const engine::JsonResult result = engine::overwrite(json, *asset);
    if (!result) {
        Log::Error("AssetManager> cannot read \"", path, "\": ", DescribeJsonError(result));
        return nullptr;
    }
    return asset;
}

template <class T>
std::shared_ptr<T> LoadAsset(std::string_view path) {
    std::optional<engine::Json> json = engine::Resources::LoadJson(path);  // logs a missing asset
    return json ? DecodeAsset<T>(*json, path) : nullptr;
}

// Media names are checked against the manifest when the definitions load (an unknown name is logged).
void CheckSprite(const SpriteRef& name) {
    // An empty name is not looked up; the result of the lookup is dropped because only its log
    // entry matters here.
    if (!name.empty()) engine::Resources::Sprite(name);
}
void CheckModel(const ModelRef& name) {
    if (!name.empty()) engine::Resources::Model(name);
}
void CheckSprites(const SpritesData& sprites) {
    for (const SpriteRef* name :
         {&sprites.currencyBackground, &sprites.blueprintBackground, &sprites.itemBackground, &sprites.silverCrate,
          &sprites.goldenCrate, &sprites.scIcon, &sprites.hcIcon, &sprites.energyIcon, &sprites.goldenKeyIcon,
          &sprites.silverKeyIcon, &sprites.hazardArrow, &sprites.hazardCaution, &sprites.questionMark}) {
        CheckSprite(*name);
    }
    for (const SpriteRef& name : sprites.bluePrintIcons) CheckSprite(name);
}

template <class T>
void Grow(std::vector<T>& list, std::size_t size) {
    // Only ever lengthens: filled entries stay and skipped positions become empty lists, so an
    // index taken from a name can be used directly afterwards.
    if (list.size() < size) list.resize(size);
}

}  // namespace

AssetManager::AssetManager()
    : sprites(std::make_shared<SpritesData>()),
      colors(std::make_shared<ColorsData>()),
      tutorial(std::make_shared<ChapterData>()),
      gameData(std::make_shared<GameData>()),
      dailyRewardData(std::make_shared<DailyRewardData>()),
      abilityData(std::make_shared<AbilityList>()) {}

void AssetManager::Load() {
    // Cleared in place rather than replaced by a new list, because others share this list through
    // the same pointer.
    abilityData->clear();
    for (const auto& entry : engine::Resources::LoadAll("Abilities")) {
        auto ability = DecodeAsset<AbilityData>(entry.json, "Abilities/" + entry.name);
        if (!ability) continue;
        ability->name = entry.name;
        // The icon is the asset's own: the JSON form leaves it out.
        if (entry.json.is_object() && entry.json.contains("icon") && entry.json["icon"].is_string())
            ability->icon = entry.json["icon"].get<std::string>();
        CheckSprite(ability->icon);
        abilityData->push_back(std::move(ability));
    }
    // These single definitions keep their current object when the asset is missing or does not
    // decode, so the pointers set by the constructor never become null here.
    if (auto asset = LoadAsset<GameData>("GameData")) gameData = asset;
    if (auto asset = LoadAsset<DailyRewardData>("DailyRewardData")) dailyRewardData = asset;
    if (auto asset = LoadAsset<SpritesData>("SpritesData")) sprites = asset;
    CheckSprites(*sprites);
    if (auto asset = LoadAsset<ColorsData>("ColorsData")) colors = asset;
    if (auto asset = LoadAsset<ChapterData>("tutorial")) tutorial = asset;
    CheckSprite(tutorial->art.chapterPreview);

    chapters.clear();
    for (const auto& entry : engine::Resources::LoadAll("Chapters")) {
        if (auto chapter = DecodeAsset<ChapterData>(entry.json, "Chapters/" + entry.name)) {
            CheckSprite(chapter->art.chapterPreview);
            chapters.push_back(std::move(chapter));
        }
    }

    stages.clear();
    // Chapters count up from 0 and end at the first folder that is missing or empty: with
    // chapter00, chapter01 and chapter03 present, only two load. A position in `stages` therefore
    // equals its chapter number.
    for (int chapter = 0; chapter < 1000; ++chapter) {
        const std::string folder = ChapterFolder("Stages", chapter);
        if (!engine::Resources::FolderExists(folder)) break;
        auto assets = engine::Resources::LoadAll(folder);
        if (assets.empty()) break;
        // Added before any asset is decoded, so a chapter whose assets all fail still takes its
        // position and later chapters do not shift.
        ChapterStages& table = stages.emplace_back();
        for (const auto& entry : assets) {
            // A name such as "stage07b" gives index 7. Assets that share an index become variants
            // of that stage, numbered in the order LoadAll returns them.
            const int index = IndexAt(entry.name, 5, 2);
            if (index < 0) {
                Log::Error("AssetManager> stage asset \"", folder, "/", entry.name,
                           "\" has no stage index in characters 5 and 6 of its name");
                continue;
            }
            auto stage = DecodeAsset<StageData>(entry.json, folder + "/" + entry.name);
            if (!stage) continue;
            stage->name = entry.name;
            // Index 7 needs eight entries; stages that no asset names stay as empty variant lists,
            // for which GetStage returns null.
            Grow(table, static_cast<std::size_t>(index) + 1);
            table[index].push_back(std::move(stage));
        }
    }

    // Sized from `stages`, so a chapter without an enemy folder has an empty list and the chapters
    // after it keep their positions.
    enemyData.assign(stages.size(), {});
    for (std::size_t chapter = 0; chapter < stages.size(); ++chapter) {
        const std::string folder = ChapterFolder("Enemies", static_cast<int>(chapter));
        if (!engine::Resources::FolderExists(folder)) {
            Log::Error("AssetManager> chapter ", chapter, " has stages but no enemy folder \"", folder, "\"");
            continue;
        }
        for (const auto& entry : engine::Resources::LoadAll(folder)) {
            if (auto enemy = DecodeAsset<EnemyData>(entry.json, folder + "/" + entry.name)) {
                enemy->name = entry.name;
                enemyData[chapter].push_back(std::move(enemy));
            }
        }
    }

    items.clear();
    for (const auto& entry : engine::Resources::LoadAll("Items")) {
        const std::string path = "Items/" + entry.name;
        // An asset without an integer type is read as a weapon. The type must be known before
        // decoding, since it chooses the object whose ReadJson then reads the fields.
        EquipType type = EquipType::Weapon;
        if (entry.json.is_object() && entry.json.contains("type") && entry.json["type"].is_number_integer()) {
            type = static_cast<EquipType>(entry.json["type"].get<int>());
        }
        std::shared_ptr<GameItemData> item = GameItemData::Create(type);
        if (!item) {
            Log::Error("AssetManager> cannot read \"", path, "\": no item kind for type ", static_cast<int>(type));
            continue;
        }
        const engine::JsonResult result = item->ReadJson(entry.json);
        if (!result) {
            Log::Error("AssetManager> cannot read \"", path, "\": ", DescribeJsonError(result));
            continue;
        }
        for (const SpriteRef& icon : item->icon) CheckSprite(icon);
        for (const ModelRef& model : item->models) CheckModel(model);
        item->name = entry.name;
        items[entry.name] = std::move(item);
    }
}

// Takes both indices and the name from fixed positions in the key: "chapter02/stage05b" holds 02
// at 7, 05 at 15 and the name "stage05b" from 10 on. Entries with equal indices become variants in
// table order. A bad entry returns before `stages` is touched.
bool AssetManager::LoadStagesData(const RemoteTable& table) {
    std::vector<ChapterStages> loaded;
    for (const auto& [key, text] : table) {
        const int chapter = IndexAt(key, 7, 2);
        const int stage = IndexAt(key, 15, 2);
        if (chapter < 0 || stage < 0) {
            Log::Error("AssetManager> remote stage key \"", key, "\" has no chapter and stage index; stages unchanged");
            return false;
        }
        auto layout = std::make_shared<StageData>();
        if (!layout->FromJson(text)) {
            Log::Error("AssetManager> remote stage \"", key, "\" does not read; stages unchanged");
            return false;
        }
        layout->name = key.substr(10);
        Grow(loaded, static_cast<std::size_t>(chapter) + 1);
        Grow(loaded[chapter], static_cast<std::size_t>(stage) + 1);
        loaded[chapter][stage].push_back(std::move(layout));
    }
    // Replaces the whole table, not just the chapters named: built-in layouts the remote table
    // leaves out are gone, and the number of playable chapters becomes the highest chapter index
    // named plus one.
    stages = std::move(loaded);
    return true;
}

bool AssetManager::LoadEnemiesData(const RemoteTable& table) {
    std::vector<ChapterEnemies> loaded;
    for (const auto& [key, text] : table) {
        const int chapter = IndexAt(key, 7, 2);
        // The chapter index needs only nine characters, but the name starts at position 10 and
        // substr throws when it starts past the end. Exactly ten characters give an empty name.
        if (chapter < 0 || key.size() < 10) {
            Log::Error("AssetManager> remote enemy key \"", key, "\" has no chapter index; enemies unchanged");
            return false;
        }
        auto enemy = std::make_shared<EnemyData>();
        if (!enemy->FromJson(text)) {
            Log::Error("AssetManager> remote enemy \"", key, "\" does not read; enemies unchanged");
            return false;
        }
        enemy->name = key.substr(10);
        Grow(loaded, static_cast<std::size_t>(chapter) + 1);
        loaded[chapter].push_back(std::move(enemy));
    }
    enemyData = std::move(loaded);
    return true;
}

// Works on a copy of the pointer list, where each named ability is replaced by a new copy with the
// remote JSON read over it. The shared list is assigned only once all named entries have read, so
// those sharing it see the change, while holders of a single ability keep the old object.
bool AssetManager::LoadAbilityData(const RemoteTable& table) {
    AbilityList updated = *abilityData;
    for (auto& ability : updated) {
        auto found = table.find(ability->name);
        if (found == table.end()) continue;
        auto copy = std::make_shared<AbilityData>(*ability);
        if (!copy->FromJson(found->second)) {
            Log::Error("AssetManager> remote ability \"", ability->name, "\" does not read; abilities unchanged");
            return false;
        }
        ability = std::move(copy);
    }
    *abilityData = std::move(updated);
    return true;
}

// Matches remote entries to chapters by position, not by name. The remote `chapterName` carries
// JSON text here, which is read over a copy of the current chapter. With 5 remote entries and 3
// chapters the first three are used; with 2 entries the third chapter stays as it was.
bool AssetManager::LoadChapters(std::string_view json) {
    Chapters remote;
    if (!OverwriteFromText(json, remote, "AssetManager")) return false;
    if (remote.chapters.size() > chapters.size()) {
        Log::Error("AssetManager> remote chapters name ", remote.chapters.size(), " chapters but there are ",
                   chapters.size(), "; the extra entries are ignored");
    }
    const std::size_t count = std::min(remote.chapters.size(), chapters.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto copy = std::make_shared<ChapterData>(*chapters[i]);
        copy->FromJson(remote.chapters[i].chapterName);
        chapters[i] = std::move(copy);
    }
    return true;
}

// Reads over a copy and swaps the pointer only on success, so a failed read leaves `gameData`
// alone and earlier holders keep the object they have.
bool AssetManager::LoadGameData(std::string_view json) {
    auto copy = std::make_shared<GameData>(*gameData);
    if (!copy->FromJson(json)) return false;
    gameData = std::move(copy);
    return true;
}

bool AssetManager::LoadDailyRewardData(std::string_view json) {
    auto copy = std::make_shared<DailyRewardData>(*dailyRewardData);
    if (!copy->FromJson(json)) return false;
    dailyRewardData = std::move(copy);
    return true;
}

// Definitions marked isAndOverride are left to the lookup by name. Finding no match is not logged;
// a chapter out of range is.
std::shared_ptr<EnemyData> AssetManager::GetEnemyData(int chapter, EnemyType eType) const {
    if (chapter < 0 || static_cast<std::size_t>(chapter) >= enemyData.size()) {
        Log::Error("AssetManager> no enemy definitions for chapter ", chapter);
        return nullptr;
    }
    for (const auto& enemy : enemyData[chapter]) {
        if (enemy->type == eType && !enemy->isAndOverride) return enemy;
    }
    return nullptr;
}

std::shared_ptr<EnemyData> AssetManager::GetEnemyData(int chapter, std::string_view name) const {
    if (chapter < 0 || static_cast<std::size_t>(chapter) >= enemyData.size()) {
        Log::Error("AssetManager> no enemy definitions for chapter ", chapter);
        return nullptr;
    }
    for (const auto& enemy : enemyData[chapter]) {
        if (enemy->name == name) return enemy;
    }
    return nullptr;
}

std::shared_ptr<StageData> AssetManager::GetStage(int chapter, int stage, int variant) const {
    if (chapter >= 0 && static_cast<std::size_t>(chapter) < stages.size()) {
        const ChapterStages& table = stages[chapter];
        if (stage >= 0 && static_cast<std::size_t>(stage) < table.size()) {
            const StageVariants& variants = table[stage];
            if (variant >= 0 && static_cast<std::size_t>(variant) < variants.size()) return variants[variant];
        }
    }
    Log::Error("AssetManager> no stage layout for chapter ", chapter, ", stage ", stage, ", variant ", variant);
    return nullptr;
}

std::shared_ptr<ChapterData> AssetManager::GetChapter(int chapter) const {
    if (chapter >= 0 && static_cast<std::size_t>(chapter) < chapters.size()) return chapters[chapter];
    Log::Error("AssetManager> no chapter ", chapter, " (", chapters.size(), " chapters)");
    // Negative indices end here too. With no chapters loaded the tutorial stands in, so callers
    // still get a chapter.
    return chapters.empty() ? tutorial : chapters.back();
}

// The stored definition is filled in place, so anyone already holding it sees the new values. True
// tells that the id was found; FromBackend logs custom data it cannot read.
bool AssetManager::LoadItemData(const std::string& itemId, const BackendItemData& entry, std::string_view customData) {
    auto item = FindItem(itemId);
    if (!item) return false;
    item->FromBackend(entry, customData);
    return true;
}

std::shared_ptr<GameItemData> AssetManager::FindItem(const std::string& itemId) const {
    auto found = items.find(itemId);
    return found == items.end() ? nullptr : found->second;
}

std::shared_ptr<GameItemData> AssetManager::GetItem(const std::string& itemId) const {
    if (auto item = FindItem(itemId)) return item;
    // A fresh object per call, so changes made to it are not seen by later lookups.
    return std::make_shared<GameItemData>();
}

std::shared_ptr<WeaponItemData> AssetManager::GetItem(WeaponType weaponType) const {
    for (const auto& [id, item] : items) {
        // The class word comes from backendData, so a weapon that does not carry it yet is passed
        // over. The map is ordered by id, so among several matches the lowest id wins.
        if (item->backendData.ItemClass != Const::itemClassToType[0]) continue;
        auto weapon = std::dynamic_pointer_cast<WeaponItemData>(item);
        if (weapon && weapon->weaponType == weaponType) return weapon;
    }
    Log::Error("AssetManager> no weapon definition of type ", ToString(weaponType));
    auto fallback = std::make_shared<WeaponItemData>();
    fallback->weaponType = weaponType;
    return fallback;
}

}  // namespace drennvale

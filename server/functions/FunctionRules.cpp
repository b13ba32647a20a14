/*
 * Loads the rules from the database into one plain value and answers lookups on it. Load gathers
 * the title data entries of the backend version by bare name, decodes them table by table, then
 * sorts the catalog rows into currency packs and equipment. A bad entry costs only itself: loading
 * goes on with the rest. The lookups check their index or id first and give 0, false or an empty
 * list when nothing fits. ItemsOfRarity hands out pointers into the items map, so they last only
 * as long as that map and its entries.
 */
#include "server/functions/FunctionRules.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "game/core/utilities/Const.h"
#include "server/Database.h"

namespace server {
namespace {

using drennvale::TitleData;

// The catalog entry's parts the functions read.
struct CustomDataJson {
    std::vector<int> max_level;
    bool gameOnly = false;
    // The names are the JSON keys the decoder matches to the members.
    static auto JsonFields() {
        return std::tuple{engine::Field("max_level", &CustomDataJson::max_level),
                          engine::Field("gameOnly", &CustomDataJson::gameOnly)};
    }
};

// Decodes into a fresh value and moves it out only on success, so a malformed entry cannot leave
// `out` half filled. When the name is missing or decoding fails, `out` keeps what it had.
template <class T>
void Table(const std::map<std::string, std::string>& entries, const std::string& name, T& out) {
    const auto found = entries.find(name);
    if (found == entries.end()) return;
    T parsed{};
    if (const engine::JsonResult result = engine::decode_text(found->second, parsed); !result) {
        engine::Log::Error("backend> title data \"", name, "\" is malformed at \"", result.key,
                           "\"; its functions refuse");
        return;
    }
    out = std::move(parsed);
}

// The class list in Const decides what counts as equipment; Load skips catalog items of other
// classes.
bool IsEquipmentClass(const std::string& itemClass) {
    return std::find(drennvale::Const::itemClassToType.begin(), drennvale::Const::itemClassToType.end(), itemClass) !=
           drennvale::Const::itemClassToType.end();
}

}  // namespace

FunctionRules FunctionRules::Load(sqlite3* db, FunctionSettings settings) {
    FunctionRules rules;
    rules.settings = settings;
    // The version is part of each stored key. With version 7, "energyData_7" is kept as
    // "energyData" and "energyData_6" is passed over.
    const std::string suffix = "_" + std::to_string(drennvale::Const::backendVersion);
    std::map<std::string, std::string> entries;  // by name without the suffix
    Statement rows(db, "SELECT key, value FROM title_data ORDER BY position");
    while (rows.Step()) {
        const std::string key = rows.Text(0);
        // The size test comes first so that the subtraction cannot wrap; it also drops a key that
        // is nothing but the suffix.
        if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
            // If a key occurs twice, the row with the later position wins.
            entries[key.substr(0, key.size() - suffix.size())] = rows.Text(1);
        }
    }
    Table(entries, "rewardedVideo", rules.rewardedVideo);
    Table(entries, "energyData", rules.energy);
    Table(entries, "upgradeData", rules.upgrades);
    Table(entries, "crateData", rules.crates);
    Table(entries, "timeRewardData", rules.timeReward);
    Table(entries, "progressRewards", rules.progressRewards);
    // Some tables are stored inside a wrapper record, so they are decoded into a local one and
    // only the inner lists are copied to the rules.
    drennvale::Json::SkillsData skills;
    Table(entries, "skillsData", skills);
    rules.skills.levelRequirement = skills.levelRequirement;
    rules.skills.cost = skills.cost;
    for (const auto& stat : skills.stats) rules.skills.stats.push_back(stat.values);
    TitleData::LevelTableJson levels;
    Table(entries, "levelTable", levels);
    rules.levelTable = levels.levelTable;
    TitleData::XpPerChapterJson xp;
    Table(entries, "xpPerChapter", xp);
    rules.xpPerChapter = xp.xp;
    drennvale::DailyRewardData daily;
    Table(entries, "dailyRewardData", daily);
    rules.dailyRewards = daily.rewards;

    Statement items(db, "SELECT item FROM catalog_items WHERE version = ?1 ORDER BY position");
    items.Bind(1, "All" + suffix);
    while (items.Step()) {
        engine::Json item;
        if (!engine::ParseJson(items.Text(0), item) || !item.is_object()) continue;
        const std::string id = item.value("ItemId", "");
        const std::string itemClass = item.value("ItemClass", "");
        if (id.empty()) continue;
        // A pack needs a whole-number HC price and a whole-number SC amount inside its bundle. One
        // without either is logged and dropped, so a purchase cannot meet a pack with a made-up
        // price of 0.
        if (itemClass == "scpack") {
            const engine::Json price = item.value("VirtualCurrencyPrices", engine::Json::object());
            const engine::Json bundle = item.value("Bundle", engine::Json::object());
            const engine::Json currencies = bundle.is_object()
                                                ? bundle.value("BundledVirtualCurrencies", engine::Json::object())
                                                : engine::Json::object();
            if (price.is_object() && price.contains("HC") && price["HC"].is_number_integer() &&
                currencies.is_object() && currencies.contains("SC") && currencies["SC"].is_number_integer()) {
                rules.scPacks.push_back({price["HC"].get<int>(), currencies["SC"].get<int>(), id});
            } else {
                engine::Log::Error("backend> catalog pack \"", id, "\" has no price or amount; it is left out");
            }
            continue;
        }
        if (!IsEquipmentClass(itemClass)) continue;
        // Without custom data the item stays known but its max_level is empty, so ItemsOfRarity
        // does not offer it.
        CatalogItem entry{id, itemClass, {}, false};
        const std::string customData = item.value("CustomData", "");
        if (!customData.empty()) {
            CustomDataJson custom;
            if (engine::decode_text(customData, custom)) {
                entry.max_level = custom.max_level;
                entry.gameOnly = custom.gameOnly;
            } else {
                engine::Log::Error("backend> catalog item \"", id, "\" has malformed custom data; it is left out");
                continue;
            }
        }
        // emplace keeps the first entry when an id occurs twice.
        rules.items.emplace(id, std::move(entry));
    }
    // Stable, so packs of equal amount stay in catalog order.
    std::stable_sort(rules.scPacks.begin(), rules.scPacks.end(),
                     [](const CurrencyPack& a, const CurrencyPack& b) { return a.amount < b.amount; });
    return rules;
}

// The last entry not above `xp` gives the level, which relies on an ascending table. With 0, 100
// and 250, an xp of 120 gives 1 and 300 gives 2; an empty table or an xp below the first entry
// gives 0.
int FunctionRules::Level(std::int64_t xp) const {
    int level = 0;
    for (std::size_t i = 0; i < levelTable.size(); ++i) {
        if (levelTable[i] <= xp) level = static_cast<int>(i);
    }
    return level;
}

int FunctionRules::XpPerChapter(int chapter) const {
    if (chapter < 0 || static_cast<std::size_t>(chapter) >= xpPerChapter.size()) return 0;
    return xpPerChapter[chapter];
}

// An id the catalog does not hold is not droppable.
bool FunctionRules::Droppable(const std::string& itemId) const {
    const auto found = items.find(itemId);
    return found != items.end() && !found->second.gameOnly && found->second.itemClass != "tech";
}

std::vector<const CatalogItem*> FunctionRules::ItemsOfRarity(int rarity) const {
    std::vector<const CatalogItem*> out;
    for (const auto& [id, item] : items) {
        // An item exists at a rarity only if its max_level there is above 0. With max levels 10,
        // 20 and 0 it is listed for rarity 0 and 1, but not for 2 or 3. Tech is not filtered here,
        // unlike in Droppable.
        if (!item.gameOnly && rarity >= 0 && static_cast<std::size_t>(rarity) < item.max_level.size() &&
            item.max_level[rarity] > 0) {
            out.push_back(&item);
        }
    }
    return out;
}

}  // namespace server

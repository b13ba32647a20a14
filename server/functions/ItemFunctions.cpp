// The equipment's functions: upgrading, equipping and fusing owned items.
#include <algorithm>
#include <set>

#include "game/core/utilities/Const.h"
#include "server/functions/FunctionSupport.h"

namespace server {
namespace {

using drennvale::Const;

// The highest rarity fusing can reach: items of rarity 4 still fuse into 5, items of 5 refuse.
constexpr int kMaxRarity = 5;
constexpr std::size_t kMaxInstanceId = 64;

// Shares its name with the economy functions' helper but is local to this file, and its record has
// no video data.
engine::Json ItemAnswer(const PlayerState& state, bool success) {
    return {{"success", success},
            {"virtualCurrency", state.Currencies()},
            {"blueprints", engine::to_json(state.profile.blueprints)}};
}

// Serves both upgrading and fusing; `call` is the copy from before the function ran, so no
// half-made change shows.
engine::Json Refused(FunctionEnv&, const FunctionCall& call, const std::string& code) {
    engine::Json answer = ItemAnswer(call.state, false);
    answer["error"] = code;
    return answer;
}

// Gives 0 for an item the catalog lacks or a rarity outside its list, and both callers then
// refuse.
int MaxLevel(const FunctionRules& rules, const drennvale::Json::PlayerItem& item) {
    const auto found = rules.items.find(item.id);
    if (found == rules.items.end()) return 0;
    const auto& levels = found->second.max_level;
    return item.rarity >= 0 && static_cast<std::size_t>(item.rarity) < levels.size() ? levels[item.rarity] : 0;
}

// Raises one owned item by a level, paid in soft currency and in blueprints of the item's kind.
// Both balances are checked before either is lowered.
engine::Json UpgradeItem(FunctionEnv& env, FunctionCall& call) {
    // Bounded returns a reference into the temporary parameter record, so the id is copied before
    // that record is gone.
    const std::string instanceId = Bounded(
        call.Parameters<drennvale::CloudFunctions::UpgradeItem::Parameters>().instanceId, kMaxInstanceId, "instanceId");
    PlayerState& state = call.state;
    drennvale::Json::PlayerItem* item = state.FindItem(instanceId);
    if (!item) throw Refusal{"not an owned item"};
    // Levels count from 0, so a maximum of 10 allows 0 to 9: an item at 8 may rise to 9, and one
    // at 9 refuses.
    if (item->level + 1 >= MaxLevel(env.rules, *item)) throw Refusal{"at the highest level"};
    const auto& costs = env.rules.upgrades;
    const auto level = static_cast<std::size_t>(item->level);
    // The current level is the index of the cost, so going from 0 to 1 pays the first entry. Both
    // lists must reach that far.
    if (item->level < 0 || level >= costs.scCost.size() || level >= costs.bpCost.size()) {
        throw Refusal{"no upgrade cost"};
    }
    // Points into the player's state, so the subtraction below changes the stored balance.
    std::int64_t* blueprints = state.BlueprintsOf(item->type);
    if (!blueprints) throw Refusal{"unknown item kind"};
    if (state.profile.SC < costs.scCost[level]) throw Refusal{"not enough soft currency"};
    if (*blueprints < costs.bpCost[level]) throw Refusal{"not enough blueprints"};
    state.profile.SC -= costs.scCost[level];
    *blueprints -= costs.bpCost[level];
    ++item->level;
    engine::Json answer = ItemAnswer(state, true);
    PutItem(answer, *item);
    return answer;
}

engine::Json EquipAnswer(const PlayerState& state) { return {{"equippedItems", state.EquippedJson()}}; }

// Replaces all slots at once. The new list is built aside and moved in only after each slot has
// passed, so the sent list must name what stays equipped as well as what changes.
engine::Json EquipItems(FunctionEnv&, FunctionCall& call) {
    const auto slots = call.Parameters<drennvale::CloudFunctions::EquipItems::Parameters>().equippedItems;
    if (slots.size() != Const::equipmentSlotType.size()) throw Refusal{"six slots expected"};
    PlayerState& state = call.state;
    std::vector<std::string> equipped(Const::equipmentSlotType.size());
    std::set<std::string> seen;
    for (std::size_t slot = 0; slot < equipped.size(); ++slot) {
        // A null or empty entry leaves the slot empty.
        if (!slots[slot] || slots[slot]->empty()) continue;
        const std::string& id = Bounded(*slots[slot], kMaxInstanceId, "equippedItems");
        const drennvale::Json::PlayerItem* item = state.FindItem(id);
        if (!item) throw Refusal{"not an owned item"};
        // The slot's type is an index into the class list, and the item's class must be the one
        // found there.
        const auto kind = static_cast<std::size_t>(Const::equipmentSlotType[slot]);
        if (kind >= Const::itemClassToType.size() || item->type != Const::itemClassToType[kind]) {
            throw Refusal{"not the slot's kind"};
        }
        // insert reports false for an id already placed, which stops one item from filling two
        // slots of the same kind.
        if (!seen.insert(id).second) throw Refusal{"an item twice"};
        equipped[slot] = id;
    }
    *state.profile.equippedItems = std::move(equipped);
    return EquipAnswer(state);
}

// Merges three owned items of the same catalog id and rarity into one of the next rarity. The
// first item sent survives with its instance id and its level, as far as the new rarity allows;
// the other two are removed.
engine::Json FuseItems(FunctionEnv& env, FunctionCall& call) {
    const std::vector<std::string> instanceIds =
        call.Parameters<drennvale::CloudFunctions::FuseItems::Parameters>().instanceIds;
    if (instanceIds.size() != 3) throw Refusal{"three items expected"};
    for (const std::string& id : instanceIds) Bounded(id, kMaxInstanceId, "instanceIds");
    // A set drops repeats, so fewer than three entries means that one item was named twice.
    if (std::set<std::string>(instanceIds.begin(), instanceIds.end()).size() != 3) throw Refusal{"an item twice"};
    PlayerState& state = call.state;
    // These point into the player's items and are used only before the erasing below, which can
    // shift the elements.
    std::vector<drennvale::Json::PlayerItem*> items;
    for (const std::string& id : instanceIds) {
        drennvale::Json::PlayerItem* item = state.FindItem(id);
        if (!item) throw Refusal{"not an owned item"};
        items.push_back(item);
    }
    for (const auto* item : items) {
        if (item->id != items[0]->id || item->rarity != items[0]->rarity) throw Refusal{"items not alike"};
    }
    if (items[0]->rarity < 0 || items[0]->rarity >= kMaxRarity) throw Refusal{"at the highest rarity"};

    drennvale::Json::PlayerItem result = *items[0];
    ++result.rarity;
    // Asked with the raised rarity, so a catalog item that has no such rarity refuses before
    // anything changes.
    const int limit = MaxLevel(env.rules, result);
    if (limit <= 0) throw Refusal{"no such rarity"};
    // With a limit of 10, a level of 12 becomes 9 and a level of 4 stays.
    result.level = std::clamp(result.level, 0, limit - 1);
    *items[0] = result;
    engine::Json revoked = engine::Json::array();
    // Starts at 1 because the first item is the one that was upgraded in place.
    for (std::size_t i = 1; i < instanceIds.size(); ++i) {
        const std::string& id = instanceIds[i];
        auto& owned = *state.profile.items;
        // erase needs an existing element; the ids were checked as owned and distinct above, so
        // none is searched for after its own removal.
        owned.erase(std::find_if(owned.begin(), owned.end(), [&](const auto& item) { return item.instanceId == id; }));
        // A removed item may still be equipped, so its slot is emptied too. The first item's slot
        // needs no change, as its instance id is the same.
        for (std::string& slot : *state.profile.equippedItems) {
            if (slot == id) slot.clear();
        }
        revoked.push_back(id);
    }
    engine::Json answer = ItemAnswer(state, true);
    PutItem(answer, result);
    answer["revokedId"] = std::move(revoked);
    return answer;
}

}  // namespace

// Equipping has its own refusal, which answers with the slots as they were before the call, plus
// the code.
void AddItemFunctions(FunctionTable& table) {
    table["upgradeItem"] = {UpgradeItem, Refused};
    table["fuseItems"] = {FuseItems, Refused};
    table["equipItems"] = {EquipItems, [](FunctionEnv&, const FunctionCall& call, const std::string& code) {
                               engine::Json answer = EquipAnswer(call.state);
                               answer["error"] = code;
                               return answer;
                           }};
}

}  // namespace server

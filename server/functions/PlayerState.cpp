#include "server/functions/PlayerState.h"

#include <algorithm>
#include <stdexcept>

#include "server/Database.h"

namespace server {

std::optional<PlayerState> PlayerState::Load(sqlite3* db, const std::string& playerId) {
    Statement query(db, "SELECT record FROM players WHERE id = ?1");
    query.Bind(1, playerId);
    if (!query.Step()) return std::nullopt;
    engine::Json record;
    if (!engine::ParseJson(query.Text(0), record) || !record.is_object()) {
        throw std::runtime_error("the player's record is not a JSON object");
    }
    return FromJson(record);
}

PlayerState PlayerState::FromJson(const engine::Json& record) {
    PlayerState state;
    if (const engine::JsonResult result = engine::decode(record, state.profile); !result) {
        throw std::runtime_error("the player's record does not read at \"" + result.key + "\"");
    }
    if (auto part = record.find("server"); part != record.end() && part->is_object()) {
        if (const engine::JsonResult result = engine::decode(*part, state.server); !result) {
            throw std::runtime_error("the player's server data does not read at \"" + result.key + "\"");
        }
    }
    if (!state.profile.skills) state.profile.skills = std::vector<int>(9, -1);
    if (!state.profile.items) state.profile.items.emplace();
    if (!state.profile.chapterRewards) state.profile.chapterRewards.emplace();
    if (!state.profile.segments) state.profile.segments.emplace();
    if (!state.profile.ftueCheck) state.profile.ftueCheck = "{}";
    auto& equipped = state.profile.equippedItems;
    if (!equipped) equipped.emplace();
    equipped->resize(6);
    return state;
}

engine::Json PlayerState::ToJson() const {
    engine::Json record = ProfileJson();
    record["server"] = engine::to_json(server);
    return record;
}

void PlayerState::Save(sqlite3* db, const std::string& playerId) const {
    Statement(db, "UPDATE players SET record = ?1, display_name = ?2 WHERE id = ?3")
        .Bind(1, engine::DumpJson(ToJson()))
        .Bind(2, profile.name)
        .Bind(3, playerId)
        .Run();
}

void PlayerState::RefillEnergy(const FunctionRules& rules, std::int64_t now) {
    auto& energy = profile.energyData;
    if (rules.energy.maxEnergy > 0) energy.maxEnergy = rules.energy.maxEnergy;
    if (rules.energy.rechageDuration > 0) energy.rechargeDuration = rules.energy.rechageDuration;
    if (energy.energy < energy.maxEnergy && energy.rechargeDuration > 0 && now > energy.energyTime) {
        const std::int64_t steps = (now - energy.energyTime) / energy.rechargeDuration;
        const std::int64_t missing = energy.maxEnergy - energy.energy;
        const std::int64_t taken = std::min(steps, missing);
        energy.energy += static_cast<int>(taken);
        energy.energyTime += taken * energy.rechargeDuration;
    }
    if (energy.energy >= energy.maxEnergy) energy.energyTime = now;
}

engine::Json PlayerState::EquippedJson() const {
    engine::Json slots = engine::Json::array();
    for (const std::string& slot : *profile.equippedItems)
        slots.push_back(slot.empty() ? engine::Json() : engine::Json(slot));
    return slots;
}

engine::Json PlayerState::ProfileJson() const {
    engine::Json json = engine::to_json(profile);
    json["equippedItems"] = EquippedJson();
    return json;
}

engine::Json PlayerState::Currencies() const {
    return engine::to_json(drennvale::Json::CurrencyResponse{profile.HC, profile.SC, profile.SK, profile.GK});
}

int PlayerState::SkillLevel(drennvale::SkillType type) const {
    const int index = static_cast<int>(type);
    if (index < 0 || static_cast<std::size_t>(index) >= profile.skills->size()) return -1;
    return (*profile.skills)[index];
}

std::int64_t* PlayerState::BlueprintsOf(const std::string& itemClass) {
    auto& bp = profile.blueprints;
    if (itemClass == "weapon") return &bp.weapon;
    if (itemClass == "armor") return &bp.armor;
    if (itemClass == "helmet") return &bp.helmet;
    if (itemClass == "backpack") return &bp.backpack;
    if (itemClass == "tech") return &bp.tech;
    return nullptr;
}

drennvale::Json::PlayerItem* PlayerState::FindItem(const std::string& instanceId) {
    for (auto& item : *profile.items) {
        if (item.instanceId == instanceId) return &item;
    }
    return nullptr;
}

void PlayerState::AddBlueprints(const std::array<int, 5>& byKind) {
    auto& bp = profile.blueprints;
    bp.weapon += byKind[0];
    bp.armor += byKind[1];
    bp.helmet += byKind[2];
    bp.backpack += byKind[3];
    bp.tech += byKind[4];
}

std::int64_t NextUtcMidnight(std::int64_t now) {
    constexpr std::int64_t kDay = 24LL * 3600 * 1000;
    const std::int64_t day = now >= 0 ? now / kDay : (now - kDay + 1) / kDay;
    return (day + 1) * kDay;
}

}  // namespace server

#pragma once
// One player's stored record: the profile the functions answer from, plus what only the server keeps
// (the run under way). Both live in the player's JSON record; the server's part under "server".
#include <array>
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/data/Json.h"
#include "game/data/JsonRecords.h"
#include "server/functions/FunctionRules.h"

namespace server {

struct ServerRun {
    bool open = false;  // entered and not yet reported
    int chapter = 0;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("open", &ServerRun::open), engine::Field("chapter", &ServerRun::chapter)};
    }
};

struct ServerPart {
    ServerRun run;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("run", &ServerPart::run)};
    }
};

struct PlayerState {
    drennvale::Json::PlayerProfile profile;
    ServerPart server;

    // The stored record of a player; nullopt when there is no such player. A record that does not read is
    // a failure inside the server (thrown).
    static std::optional<PlayerState> Load(sqlite3* db, const std::string& playerId);
    static PlayerState FromJson(const engine::Json& record);
    void Save(sqlite3* db, const std::string& playerId) const;
    engine::Json ToJson() const;

    // Energy brought up to date: whole recharge steps since `energyTime` up to the maximum; `energyTime`
    // moves by the steps taken, and to now when the bar is full. The title data's maximum and step rule.
    void RefillEnergy(const FunctionRules& rules, std::int64_t now);
    // The profile as answered: empty slots as null.
    engine::Json ProfileJson() const;
    engine::Json Currencies() const;
    engine::Json EquippedJson() const;
    int Level(const FunctionRules& rules) const { return rules.Level(profile.xp); }
    // A skill's level; -1 when not owned or outside the list.
    int SkillLevel(drennvale::SkillType type) const;
    // The blueprint count of an item class word; null for another word.
    std::int64_t* BlueprintsOf(const std::string& itemClass);
    drennvale::Json::PlayerItem* FindItem(const std::string& instanceId);
    // Adds blueprints given by kind (weapon, armor, helmet, backpack, tech).
    void AddBlueprints(const std::array<int, 5>& byKind);
};

// The next UTC midnight after `now` (ms).
std::int64_t NextUtcMidnight(std::int64_t now);

}  // namespace server

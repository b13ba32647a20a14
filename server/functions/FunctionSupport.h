#pragma once
// What the cloud functions share: the call, its checked parameters and the table they register in.
// A refusal is thrown as `Refusal` and answered by the function's own refusal record, built from the
// player's values as they were before the call.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "server/functions/FunctionRules.h"
#include "server/functions/PlayerState.h"
#include "server/functions/ServerDraws.h"

struct sqlite3;

namespace server {

// The function refuses; `code` says why (answered where the record has a field for it, and logged).
struct Refusal {
    std::string code;
};

// What every function may use besides its call.
struct FunctionEnv {
    const FunctionRules& rules;
    ServerDraws& draws;
    const engine::Json& newPlayer;  // a new account's record
};

struct FunctionCall {
    sqlite3* db = nullptr;
    std::string playerId;
    std::int64_t now = 0;
    engine::Json params;  // the parameter object as sent (with the common entries)
    PlayerState state;    // energy brought up to date; saved when the function succeeds
    bool save = true;     // false: the function changed nothing worth writing

    // Parameters, checked for type and range; a missing or wrong one refuses.
    int Int(const char* key, std::int64_t lo, std::int64_t hi) const;
    bool Bool(const char* key) const;
    // A text of 1 to `maxLength` bytes.
    std::string Text(const char* key, std::size_t maxLength) const;
    // The analytics entry as an int, or `fallback` when absent or not an int.
    std::optional<int> AnalyticsInt(const char* key) const;
};

struct FunctionEntry {
    std::function<engine::Json(FunctionEnv&, FunctionCall&)> run;
    // The refusal answer, from the values before the call.
    std::function<engine::Json(FunctionEnv&, const FunctionCall&, const std::string& code)> refuse;
};

using FunctionTable = std::map<std::string, FunctionEntry>;

void AddProfileFunctions(FunctionTable& table);
void AddEconomyFunctions(FunctionTable& table);
void AddRunFunctions(FunctionTable& table);
void AddItemFunctions(FunctionTable& table);
void AddRewardFunctions(FunctionTable& table);

// A new item of the catalog: level 0, a fresh instance id.
drennvale::Json::PlayerItem NewItem(FunctionEnv& env, const CatalogItem& item, int rarity);
// The item fields of the item answers ("rarity", "itemId", "instanceId", "level", "itemClass").
void PutItem(engine::Json& answer, const drennvale::Json::PlayerItem& item);

}  // namespace server

#pragma once
// What the cloud functions share: the call, its checked parameters and the table they register in.
// A refusal is thrown as `Refusal` and answered by the function's own refusal record, built from the
// player's values as they were before the call.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/Json.h"
#include "game/backend/CloudFunctions.h"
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

    // The function's parameter record of the catalogue (the wire form the game writes): every key of it
    // present and of its type, else refused.
    template <class P>
    P Parameters() const {
        std::apply([&](const auto&... field) { (RequireParameter(field.name), ...); }, P::JsonFields());
        P out{};
        if (const engine::JsonResult result = engine::decode(params, out); !result) {
            throw Refusal{"bad parameter " + result.key};
        }
        return out;
    }
    // The analytics entry as an int; none when absent or not an int.
    std::optional<int> AnalyticsInt(const char* key) const;

private:
    void RequireParameter(const char* key) const;
};

// A value checked for its range; out of it refuses, naming `key`.
int InRange(int value, int lo, int hi, const char* key);
// A text of 1 to `maxLength` bytes; else refused, naming `key`.
const std::string& Bounded(const std::string& text, std::size_t maxLength, const char* key);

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

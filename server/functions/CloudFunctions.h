#pragma once
// The game's cloud functions on the local backend. Each runs inside the caller's transaction for the
// signed-in player: it reads the player's record, checks every parameter and claim, and answers with its
// record. A refusal is an answer; a failure inside the server is thrown (the caller rolls it back).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/data/Json.h"
#include "server/functions/FunctionRules.h"

struct sqlite3;

namespace server {

class ServerDraws;
struct FunctionEntry;

class CloudFunctions {
public:
    CloudFunctions(FunctionRules rules, engine::Json newPlayer);
    ~CloudFunctions();

    bool Has(const std::string& name) const;
    // The function's answer. `outcome` says "ok" or names the refusal.
    engine::Json Run(const std::string& name, sqlite3* db, const std::string& playerId, std::int64_t now,
                     const engine::Json& params, std::string& outcome);

    const FunctionRules& rules() const { return m_Rules; }

private:
    FunctionRules m_Rules;
    engine::Json m_NewPlayer;
    std::unique_ptr<ServerDraws> m_Draws;
    std::unique_ptr<std::map<std::string, FunctionEntry>> m_Table;
};

}  // namespace server

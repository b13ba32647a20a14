/*
 * Runs a named function for one player and turns its outcome into an answer. The constructor fills
 * the function table once; Run then loads the player's state, refills energy, lets the table entry
 * change that state and saves it. A Refusal thrown on the way skips the save and is answered from
 * a copy taken before the function ran. The small helpers check parameters and build items for the
 * functions in the table.
 */
#include "server/functions/CloudFunctions.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "server/functions/FunctionSupport.h"
#include "server/functions/ServerDraws.h"

namespace server {

void FunctionCall::RequireParameter(const char* key) const {
    const auto found = params.find(key);
    // A key sent as null counts as missing.
    if (found == params.end() || found->is_null()) throw Refusal{std::string("missing parameter ") + key};
}

int InRange(int value, int lo, int hi, const char* key) {
    if (value < lo || value > hi) throw Refusal{std::string("parameter out of range ") + key};
    return value;
}

const std::string& Bounded(const std::string& text, std::size_t maxLength, const char* key) {
    if (text.empty() || text.size() > maxLength) throw Refusal{std::string("parameter out of range ") + key};
    return text;
}

std::optional<int> FunctionCall::AnalyticsInt(const char* key) const {
    const auto analytics = params.find("analytics");
    if (analytics == params.end() || !analytics->is_object()) return std::nullopt;
    const auto found = analytics->find(key);
    if (found == analytics->end() || !found->is_number_integer()) return std::nullopt;
    // Read as 64 bits first, so that 3000000000 is seen whole and gives none instead of wrapping
    // to a negative int.
    const std::int64_t value = found->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

drennvale::Json::PlayerItem NewItem(FunctionEnv& env, const CatalogItem& item, int rarity) {
    return {item.itemClass, rarity, 0, item.id, env.draws.Hex(12)};
}

void PutItem(engine::Json& answer, const drennvale::Json::PlayerItem& item) {
    answer["rarity"] = item.rarity;
    answer["itemId"] = item.id;
    answer["instanceId"] = item.instanceId;
    answer["level"] = item.level;
    answer["itemClass"] = item.type;
}

// `rules` has been moved from by the time the draws are made, so the seed is read from m_Rules,
// which is declared, and so initialized, before m_Draws.
CloudFunctions::CloudFunctions(FunctionRules rules, engine::Json newPlayer)
    : m_Rules(std::move(rules)),
      m_NewPlayer(std::move(newPlayer)),
      m_Draws(std::make_unique<ServerDraws>(m_Rules.settings.seed)),
      m_Table(std::make_unique<FunctionTable>()) {
    AddProfileFunctions(*m_Table);
    AddEconomyFunctions(*m_Table);
    AddRunFunctions(*m_Table);
    AddItemFunctions(*m_Table);
    AddRewardFunctions(*m_Table);
}

CloudFunctions::~CloudFunctions() = default;

bool CloudFunctions::Has(const std::string& name) const { return m_Table->count(name) > 0; }

engine::Json CloudFunctions::Run(const std::string& name, sqlite3* db, const std::string& playerId, std::int64_t now,
                                 const engine::Json& params, std::string& outcome) {
    // at() throws for an unknown name, so a caller asks Has first.
    const FunctionEntry& entry = m_Table->at(name);
    FunctionEnv env{m_Rules, *m_Draws, m_NewPlayer};
    FunctionCall call;
    call.db = db;
    call.playerId = playerId;
    call.now = now;
    // Anything but an object becomes an empty one, so required parameters are refused as missing.
    call.params = params.is_object() ? params : engine::Json::object();
    std::optional<PlayerState> state = PlayerState::Load(db, playerId);
    if (!state) throw std::runtime_error("the signed-in player has no record");
    call.state = std::move(*state);
    call.state.RefillEnergy(m_Rules, now);
    // Copied after the refill, so a refusal shows the current energy although nothing is saved.
    const FunctionCall before = call;
    try {
        engine::Json answer = entry.run(env, call);
        // Other exceptions than Refusal leave Run without a save and without setting `outcome`.
        if (call.save) call.state.Save(db, playerId);
        outcome = "ok";
        return answer;
    } catch (const Refusal& refusal) {
        outcome = "refused: " + refusal.code;
        engine::Log::Info("backend> ", name, " refused: ", refusal.code);
        return entry.refuse(env, before, refusal.code);
    }
}

}  // namespace server

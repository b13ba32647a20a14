/*
 * Converts a stage layout from and to JSON, draws whether an enemy arrives by parachute, and
 * totals a stage's enemies by kind.
 */
#include "game/data/StageData.h"

#include <cctype>

#include "engine/math/Random.h"
#include "game/data/DefinitionJson.h"
#include "game/data/SaturatingMath.h"

namespace drennvale {

bool StageEnemyData::UseParachute() const { return engine::Random::value() < useParachute; }

bool StageData::FromJson(std::string_view json) { return OverwriteFromText(json, *this, "StageData"); }

std::string StageData::ToJson() const { return engine::DumpJson(engine::to_json(*this)); }

std::map<std::string, int> StageData::TotalEnemies() const {
    std::map<std::string, int> totals;
    for (const StageEnemyData& entry : enemiesData) {
        if (entry.isCinematic) continue;
        std::string key = ToString(entry.eType);
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A kind seen first starts at 0, so two entries of 3 and 4 soldiers give 7. Huge counts
        // stop at the int limit.
        totals[key] = AddSat(totals[key], entry.spawnCount);
    }
    return totals;
}

}  // namespace drennvale

/*
 * Reads and writes an ability as JSON, both directions running over the one field table that the
 * class declares.
 */
#include "game/stage/AbilityData.h"

#include "engine/data/Json.h"
#include "game/data/DefinitionJson.h"

namespace drennvale {

bool AbilityData::FromJson(std::string_view json) { return OverwriteFromText(json, *this, "AbilityData"); }

std::string AbilityData::ToJson() const { return engine::DumpJson(engine::to_ordered_json(*this)); }

}  // namespace drennvale

/*
 * Passes JSON text to the shared reader, which logs failures under "DailyRewardData".
 */
#include "game/data/DailyRewardData.h"

#include "game/data/DefinitionJson.h"

namespace drennvale {

bool DailyRewardData::FromJson(std::string_view json) { return OverwriteFromText(json, *this, "DailyRewardData"); }

}  // namespace drennvale

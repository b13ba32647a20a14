/*
 * Passes JSON text to the shared reader, which logs failures under "GameData".
 */
#include "game/data/GameData.h"

#include "game/data/DefinitionJson.h"

namespace drennvale {

bool GameData::FromJson(std::string_view json) { return OverwriteFromText(json, *this, "GameData"); }

}  // namespace drennvale

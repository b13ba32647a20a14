/*
 * Converts hex text to an engine color by way of Utils.
 */
#include "game/data/ColorsData.h"

#include "game/core/utilities/Utils.h"

namespace drennvale {

engine::Color ColorsData::Hex(const char* hex) { return Utils::HexToColor(hex); }

}  // namespace drennvale

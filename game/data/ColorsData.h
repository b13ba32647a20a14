/*
 * Holds the palette with built-in defaults and the table that maps it to JSON keys. Each single
 * color is set by Hex during construction, so a reader that overwrites only the named keys leaves
 * the other defaults standing.
 */
#pragma once
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "engine/math/Color.h"
#include "game/data/JsonMath.h"

namespace drennvale {

// The interface palette.
class ColorsData {
public:
    // Has no default entries, so an index must be checked against the size until data fills it.
    std::vector<JsonColor> rarityColors;  // by rarity
    JsonColor iconHC = Hex("F3D300");
    JsonColor iconSC = Hex("7BDBE7");
    JsonColor iconEnergy = Hex("FFFFFF");
    JsonColor iconLvl = Hex("FFFFFF");
    JsonColor btnBuy = Hex("ECDE1C");
    JsonColor btnClose = Hex("E9CA00");
    JsonColor btnEquip = Hex("5ABDFF");
    JsonColor bg = Hex("FFFFFF");
    JsonColor popup = Hex("FFFFFF");

    template <class = void>
    static auto JsonFields() {
        // The quoted keys are the data format: renaming one stops existing JSON from reaching its
        // member.
        return std::tuple{
            engine::Field("rarityColors", &ColorsData::rarityColors),
            engine::Field("iconHC", &ColorsData::iconHC),
            engine::Field("iconSC", &ColorsData::iconSC),
            engine::Field("iconEnergy", &ColorsData::iconEnergy),
            engine::Field("iconLvl", &ColorsData::iconLvl),
            engine::Field("btnBuy", &ColorsData::btnBuy),
            engine::Field("btnClose", &ColorsData::btnClose),
            engine::Field("btnEquip", &ColorsData::btnEquip),
            engine::Field("bg", &ColorsData::bg),
            engine::Field("popup", &ColorsData::popup),
        };
    }

private:
    static engine::Color Hex(const char* hex);
};

}  // namespace drennvale

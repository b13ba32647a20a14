/*
 * Groups the handles of shared menu sprites and lists the JSON key of each one through JsonFields,
 * which lets the engine's JSON code fill the object by name. Keys and members share their
 * spelling, and a sprite missing from that list would not be reached through it.
 */
#pragma once
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "game/data/AssetHandles.h"

namespace drennvale {

// Sprites used across the menus.
class SpritesData {
public:
    SpriteRef currencyBackground;
    SpriteRef blueprintBackground;
    SpriteRef itemBackground;
    // The key has a capital P here, unlike blueprintBackground, and data must match that spelling.
    std::vector<SpriteRef> bluePrintIcons;  // one per blueprint kind
    SpriteRef silverCrate;
    SpriteRef goldenCrate;
    SpriteRef scIcon;
    SpriteRef hcIcon;
    SpriteRef energyIcon;
    SpriteRef goldenKeyIcon;
    SpriteRef silverKeyIcon;
    SpriteRef hazardArrow;
    SpriteRef hazardCaution;
    SpriteRef questionMark;

    // As a template, the body is instantiated only when the field list is used. A renamed key no
    // longer matches existing data, even if the member stays.
    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("currencyBackground", &SpritesData::currencyBackground),
            engine::Field("blueprintBackground", &SpritesData::blueprintBackground),
            engine::Field("itemBackground", &SpritesData::itemBackground),
            engine::Field("bluePrintIcons", &SpritesData::bluePrintIcons),
            engine::Field("silverCrate", &SpritesData::silverCrate),
            engine::Field("goldenCrate", &SpritesData::goldenCrate),
            engine::Field("scIcon", &SpritesData::scIcon),
            engine::Field("hcIcon", &SpritesData::hcIcon),
            engine::Field("energyIcon", &SpritesData::energyIcon),
            engine::Field("goldenKeyIcon", &SpritesData::goldenKeyIcon),
            engine::Field("silverKeyIcon", &SpritesData::silverKeyIcon),
            engine::Field("hazardArrow", &SpritesData::hazardArrow),
            engine::Field("hazardCaution", &SpritesData::hazardCaution),
            engine::Field("questionMark", &SpritesData::questionMark),
        };
    }
};

}  // namespace drennvale

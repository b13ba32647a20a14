/*
 * Gives the palette slots fixed numbers and turns a slot into its name for messages. UIColor holds
 * one of these values per object, picks the matching palette colour by it, and uses the name when
 * it has to report a slot it cannot paint.
 */
#pragma once
#include <string>

#include "game/data/EnumNames.h"

namespace drennvale {

// The palette slots. Scene data stores these values, so they are fixed.
enum class ColorType : int {
    // Has no colour behind it: UIColor logs an error for it and paints white.
    None = 0,
    IconHC = 100,
    IconSC = 101,
    IconEnergy = 102,
    IconLvl = 103,
    ButtonBuy = 200,
    ButtonClose = 201,
    ButtonEquip = 202,
    Bg = 250,
    Popup = 251,
};

// The table pairs each value with its spelling because the numbers have gaps, so a new slot needs
// a row here as well as its enumerator.
inline std::string ToString(ColorType type) {
    static constexpr std::pair<ColorType, std::string_view> kNames[] = {{ColorType::None, "None"},
                                                                        {ColorType::IconHC, "IconHC"},
                                                                        {ColorType::IconSC, "IconSC"},
                                                                        {ColorType::IconEnergy, "IconEnergy"},
                                                                        {ColorType::IconLvl, "IconLvl"},
                                                                        {ColorType::ButtonBuy, "ButtonBuy"},
                                                                        {ColorType::ButtonClose, "ButtonClose"},
                                                                        {ColorType::ButtonEquip, "ButtonEquip"},
                                                                        {ColorType::Bg, "Bg"},
                                                                        {ColorType::Popup, "Popup"}};
    return EnumName(type, kNames);
}

}  // namespace drennvale

#pragma once
#include <string>
#include <string_view>
#include <tuple>

#include "engine/data/JsonField.h"
#include "game/data/AssetHandles.h"
#include "game/stage/AbilityStats.h"

namespace drennvale {

// One in-stage ability, a definition asset of the folder "Abilities". Its asset name identifies it: the
// saved run stores it and the remote configuration overwrites the asset of that name.
class AbilityData {
public:
    std::string name;         // the asset's own name
    std::string abilityName;  // title on the choice buttons and in the banner
    std::string description;
    float weight = 100;  // relative chance of being offered
    SpriteRef icon;
    AbilityStats stats;

    // Overwrites the fields the JSON text names; the icon is the asset's own and is never taken from it.
    // Malformed text or a wrong type is logged and changes nothing.
    bool FromJson(std::string_view json);
    // The JSON form without the icon.
    std::string ToJson() const;

    // The JSON form's table: the icon is not part of it.
    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("abilityName", &AbilityData::abilityName),
            engine::Field("description", &AbilityData::description),
            engine::Field("weight", &AbilityData::weight),
            engine::Field("stats", &AbilityData::stats),
        };
    }
};

}  // namespace drennvale

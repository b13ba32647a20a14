#pragma once
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"

namespace drennvale {

// The daily-reward table, one entry per reward day.
class DailyRewardData {
public:
    struct Reward {
        int HC = 0;  // hard currency
        int SK = 0;  // silver keys
        int GK = 0;  // golden keys
        int energy = 0;
        int blueprint = 0;
        int randomItemRarity = 0;  // rarity of the day's random item; -1 for none

        template <class = void>
        static auto JsonFields() {
            return std::tuple{
                engine::Field("HC", &Reward::HC),
                engine::Field("SK", &Reward::SK),
                engine::Field("GK", &Reward::GK),
                engine::Field("energy", &Reward::energy),
                engine::Field("blueprint", &Reward::blueprint),
                engine::Field("randomItemRarity", &Reward::randomItemRarity),
            };
        }
    };

    std::vector<Reward> rewards;

    // Overwrites the fields the JSON text names. Malformed text or a wrong type is logged and changes nothing.
    bool FromJson(std::string_view json);

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("rewards", &DailyRewardData::rewards)};
    }
};

}  // namespace drennvale

#pragma once
// The hard-currency price of soft currency, over the catalog's soft-currency packs as the player's
// Benefits skill scales them. The store's price and the server's charge come from the same function.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/SkillType.h"

namespace drennvale {

class CurrencyConversion {
public:
    struct CurrencyPack {
        int price = 0;   // hard currency
        int amount = 0;  // soft currency (hours of income in the catalog; scaled for the player)
        std::string id;  // the catalog item id
    };

    // The Benefits stat S the packs are scaled by: the skill's stat at its level; for a level below 0,
    // the stat at level 0 minus 1. `skills` is the title data's skills table (any with GetSkillStat).
    template <class SkillsTable>
    static std::int64_t BenefitsStat(const SkillsTable& skills, int benefitsLevel) {
        return benefitsLevel < 0 ? std::int64_t{skills.GetSkillStat(SkillType::Benefits, 0)} - 1
                                 : skills.GetSkillStat(SkillType::Benefits, benefitsLevel);
    }
    // One pack per catalog pack, in order: price and id kept, amount = S x 60 x the catalog amount.
    static std::vector<CurrencyPack> UserSCPacks(const std::vector<CurrencyPack>& catalogPacks,
                                                 std::int64_t benefitsStat);
    // The price of `amount` over the player's packs (ascending amounts): interpolated between the first
    // pack holding the amount and the next, rounded to nearest; past the last pack, proportional to it in
    // whole-number division; at least 1. No packs: 1, logged.
    static int ConvertSCtoHC(const std::vector<CurrencyPack>& userPacks, int amount);
};

}  // namespace drennvale

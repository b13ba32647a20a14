#pragma once
// What the timed reward gives after an accrual: the soft currency of its whole minutes at the Benefits
// rate and the blueprints drawn from its seed. The server awards it and the menu previews it with the
// same functions, so that the award equals the preview at the same moment.
#include <array>
#include <cstdint>

#include "game/data/JsonRecords.h"

namespace drennvale {

class TimeRewardCalculator {
public:
    static constexpr int kBlueprintKinds = 5;  // by BlueprintType value
    using BlueprintCounts = std::array<int, kBlueprintKinds>;
    // Blueprints past this total are not drawn (a configuration giving more is bad data).
    static constexpr int kMaxBlueprints = 1 << 20;

    // now - startTime, on the server clock (negative while the clock is behind the start).
    static std::int64_t Elapsed(std::int64_t startTime, std::int64_t now);
    // The elapsed time the rewards count: at most maxTime.
    static std::int64_t Capped(std::int64_t elapsed, std::int64_t maxTime);

    // Alternating draws of a cost (0 .. blueprintMaxTime whole seconds) and a kind, one blueprint per
    // cost paid from `capped` ms, until a cost overdraws. A blueprintMaxTime of 0 or less (or one the
    // generator cannot range over) gives none, logged.
    static BlueprintCounts CalculateBlueprints(std::int64_t capped, std::int64_t blueprintSeed,
                                               std::int64_t blueprintMaxTime);
    // Whole minutes of `capped` times the rate per minute, through single precision and rounded down;
    // never below 0.
    static int CalculateSC(std::int64_t capped, std::int64_t ratePerMinute);

    // What a claim gives at `now`: both rewards over the capped accrual of `reward`.
    struct Award {
        int sc = 0;
        BlueprintCounts blueprints{};
    };
    static Award Calculate(const Json::TimeReward& reward, std::int64_t now, std::int64_t maxTime,
                           std::int64_t blueprintMaxTime, std::int64_t ratePerMinute);
    // The counts as a blueprint record (weapon, armor, helmet, backpack, tech by kind value).
    static Json::Blueprints ToBlueprints(const BlueprintCounts& counts);
};

}  // namespace drennvale

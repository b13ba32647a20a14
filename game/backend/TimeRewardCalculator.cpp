/*
 * Turns the time since the last claim into soft currency and blueprints. The elapsed milliseconds
 * are capped once, and both rewards are computed from that same value. Nothing is stored between
 * calls, so equal inputs give equal awards, which the preview relies on.
 */
#include "game/backend/TimeRewardCalculator.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/core/utilities/RandomNumberGenerator.h"
#include "game/data/SaturatingMath.h"

namespace drennvale {

std::int64_t TimeRewardCalculator::Elapsed(std::int64_t startTime, std::int64_t now) { return SubSat(now, startTime); }

// Only the upper end is bounded: a negative elapsed time passes through, and the blueprint draw
// then stops at its first cost.
std::int64_t TimeRewardCalculator::Capped(std::int64_t elapsed, std::int64_t maxTime) {
    return elapsed <= maxTime ? elapsed : maxTime;
}

TimeRewardCalculator::BlueprintCounts TimeRewardCalculator::CalculateBlueprints(std::int64_t capped,
                                                                                std::int64_t blueprintSeed,
                                                                                std::int64_t blueprintMaxTime) {
    BlueprintCounts counts{};
    if (blueprintMaxTime <= 0 || blueprintMaxTime >= Utils::RandomNumberGenerator::m - 1) {
        // 0 would draw free blueprints for ever; the generator cannot range that wide.
        engine::Log::Error("TimeRewardCalculator> blueprintMaxTime ", blueprintMaxTime,
                           " s cannot price a blueprint; none given");
        return counts;
    }
    Utils::RandomNumberGenerator random(0);
    random.state = blueprintSeed;  // as the backend seeds it: -1 is a seed like any other here
    std::int64_t remaining = capped;
    // The order of draws is part of the result: cost, then kind, from one generator. With 100000
    // ms and costs of 40, 50 and 30 s, 60000 and then 10000 ms remain, and the third cost
    // overdraws: two blueprints. For one seed and maximum, a longer time only adds to the same
    // sequence.
    for (int total = 0;; ++total) {
        const std::int64_t cost = random.NextRange(0, blueprintMaxTime);
        remaining = SubSat(remaining, cost * 1000);
        // A remainder of exactly 0 still pays for the blueprint.
        if (remaining < 0) break;
        if (total == kMaxBlueprints) {
            engine::Log::Error("TimeRewardCalculator> more than ", kMaxBlueprints, " blueprints; the rest not drawn");
            break;
        }
        ++counts[static_cast<std::size_t>(random.NextRange(0, kBlueprintKinds - 1))];
    }
    return counts;
}

int TimeRewardCalculator::CalculateSC(std::int64_t capped, std::int64_t ratePerMinute) {
    // Part minutes are dropped: 119999 ms count as 1 minute.
    const std::int64_t minutes = capped / 60000;
    const std::int64_t product = MulSat(minutes, ratePerMinute);
    // Single precision holds 24 significant bits, so large products round: 16777217 becomes
    // 16777216. Computing in integers would change such awards.
    const float amount = std::floor(static_cast<float>(product));
    if (!(amount > 0)) return 0;
    // The int maximum rounds up to 2^31 as a float, which no int holds, so reaching it must return
    // before the cast.
    if (amount >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(amount);
}

TimeRewardCalculator::Award TimeRewardCalculator::Calculate(const Json::TimeReward& reward, std::int64_t now,
                                                            std::int64_t maxTime, std::int64_t blueprintMaxTime,
                                                            std::int64_t ratePerMinute) {
    const std::int64_t capped = Capped(Elapsed(reward.startTime, now), maxTime);
    return {CalculateSC(capped, ratePerMinute), CalculateBlueprints(capped, reward.blueprintSeed, blueprintMaxTime)};
}

// The indices are the kinds drawn above, so this order must follow the BlueprintType values.
Json::Blueprints TimeRewardCalculator::ToBlueprints(const BlueprintCounts& counts) {
    Json::Blueprints out;
    out.weapon = counts[0];
    out.armor = counts[1];
    out.helmet = counts[2];
    out.backpack = counts[3];
    out.tech = counts[4];
    return out;
}

}  // namespace drennvale

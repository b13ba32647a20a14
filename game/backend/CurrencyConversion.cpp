/*
 * Prices soft currency in two steps: the catalog packs are first scaled to the player's income,
 * then an amount is priced along the resulting price curve. The second step expects the packs from
 * the first, in ascending order of amount. Results that leave the int range saturate instead of
 * wrapping.
 */
#include "game/backend/CurrencyConversion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/data/SaturatingMath.h"

namespace drennvale {

std::vector<CurrencyConversion::CurrencyPack> CurrencyConversion::UserSCPacks(
    const std::vector<CurrencyPack>& catalogPacks, std::int64_t benefitsStat) {
    std::vector<CurrencyPack> packs;
    packs.reserve(catalogPacks.size());
    // Hours become minutes, then soft currency at the stat per minute: 2 hours at a stat of 5 give
    // 2 x 60 x 5 = 600.
    for (const auto& pack : catalogPacks)
        packs.push_back({pack.price,
                         SaturateCast<int>(MulSat<std::int64_t>(std::int64_t{pack.amount} * 60, benefitsStat)),
                         pack.id});
    return packs;
}

int CurrencyConversion::ConvertSCtoHC(const std::vector<CurrencyPack>& packs, int amount) {
    if (packs.empty()) {
        engine::Log::Error("CurrencyConversion> no currency packs to price ", amount, " SC");
        return 1;
    }
    const std::int64_t x = amount;
    const std::size_t n = packs.size();
    std::int64_t value = 0;
    std::size_t k = 0;
    while (k + 1 < n && packs[k].amount < x) ++k;
    // An amount held only by the last pack also takes the proportional branch: with packs of 100
    // and 300, the latter priced 25, 200 costs 200 x 25 / 300 = 16.
    if (k + 1 < n) {
        const CurrencyPack& lo = packs[k];
        const CurrencyPack& hi = packs[k + 1];
        const std::int64_t width = std::int64_t{hi.amount} - lo.amount;
        if (width == 0) {
            value = lo.price;  // two packs of one size: the first already holds the amount
        } else {
            const double price = lo.price + static_cast<double>(x - lo.amount) * (std::int64_t{hi.price} - lo.price) /
                                                static_cast<double>(width);
            value = static_cast<std::int64_t>(std::clamp(std::nearbyint(price), -9.0e18, 9.0e18));
        }
    } else {
        const CurrencyPack& last = packs[n - 1];
        // Packs that give nothing (no Benefits skill) cannot be scaled: the last pack's price stands.
        value = last.amount > 0 ? x * last.price / last.amount : last.price;
    }
    // The floor of 1 also covers amounts of zero or less.
    return std::max(SaturateCast<int>(value), 1);
}

}  // namespace drennvale

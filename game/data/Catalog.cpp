/*
 * Takes in the backend catalog and answers price and drop queries from it. Start launches Fetch,
 * which polls until the player is signed in and the profile is loaded, then requests the catalog
 * and passes each answer to Apply. Apply stores the packs in the static list and completes the
 * definitions held by AssetStore; the queries read both. The state is static, so the instance
 * serves only to run Fetch and to guard it by its lifetime.
 */
#include "game/data/Catalog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/backend/BackendUtils.h"
#include "game/core/utilities/Const.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaturatingMath.h"
#include "game/data/TitleData.h"

namespace drennvale {
namespace {

using engine::Log;

// The amount of a currency in a map of currency code to amount; false when it is absent or too large.
bool Currency(const std::map<std::string, std::uint32_t>& amounts, const char* code, int& out) {
    auto found = amounts.find(code);
    // The check comes before the cast because an amount such as 2147483648 does not fit an int. On
    // false, out keeps its value.
    if (found == amounts.end() || found->second > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        return false;
    out = static_cast<int>(found->second);
    return true;
}

}  // namespace

bool Catalog::Apply(const platform::GetCatalogItemsResult& result, std::string* error) {
    // Read every pack first, so that a bad answer fills nothing.
    std::vector<CurrencyPack> packs;
    packs.reserve(3);
    for (const auto& entry : result.Catalog) {
        if (entry.ItemClass != "scpack") continue;
        CurrencyPack pack;
        pack.id = entry.ItemId;
        // The order matters: Bundle is tested before it is dereferenced, since an entry may have
        // none.
        if (!Currency(entry.VirtualCurrencyPrices, "HC", pack.price) || !entry.Bundle ||
            !Currency(entry.Bundle->BundledVirtualCurrencies, "SC", pack.amount)) {
            if (error) *error = "pack \"" + entry.ItemId + "\" has no HC price or no SC in its bundle";
            return false;
        }
        packs.push_back(std::move(pack));
    }
    AssetManager& assets = AssetStore::Get();
    // The second pass runs only once every pack has proved readable. An unknown id is logged and
    // does not fail the answer.
    for (const auto& entry : result.Catalog) {
        if (entry.ItemClass == "scpack") continue;
        const BackendItemData backend{entry.ItemClass,  entry.CanBecomeCharacter, entry.IsStackable,
                                      entry.IsTradable, entry.DisplayName,        entry.Description};
        if (!assets.LoadItemData(entry.ItemId, backend, entry.CustomData)) {
            Log::Info("Catalog> no definition for catalog item \"", entry.ItemId, "\"; skipped");
        }
    }
    // Stable, so packs with equal amounts keep their catalog order.
    std::stable_sort(packs.begin(), packs.end(),
                     [](const CurrencyPack& a, const CurrencyPack& b) { return a.amount < b.amount; });
    scPacks = std::move(packs);
    return true;
}

engine::Task<void> Catalog::Fetch() {
    // The object can be destroyed while the coroutine is suspended, so self is tested after each
    // wait before the work goes on.
    engine::Ref<Catalog> self = this;
    auto signedIn = [] { return platform::BackendService::Current()->IsClientLoggedIn() && PlayerProfile::loaded; };
    while (!signedIn()) {
        co_await engine::Delay(kPollDelayMs);
        if (!self) co_return;
    }
    // Version 12, for example, requests the catalog "All_12".
    catalogVersion = "All_" + std::to_string(Const::backendVersion);
    const platform::GetCatalogItemsRequest request{catalogVersion};
    for (int attempt = 1; attempt <= kMaxTries; ++attempt) {
        // A failed try leaves no packs from an earlier load behind.
        scPacks.clear();
        std::string failure;
        try {
            const platform::GetCatalogItemsResult result = co_await BackendUtils::GetCatalogItems(request);
            if (!self) co_return;
            if (Apply(result, &failure)) {
                loaded = true;
                co_return;
            }
        } catch (const std::exception& e) {
            // C++ forbids co_await inside a handler, so only the text is kept here and the retry
            // wait happens below.
            failure = e.what();
        }
        if (!self) co_return;
        Log::Error("Catalog> cannot read the catalog (try ", attempt, " of ", kMaxTries, "): ", failure);
        // No wait follows the last try: five tries have four pauses of 2 seconds between them.
        // After the last failure, loaded is not set.
        if (!engine::Application::isPlaying() || attempt == kMaxTries) co_return;
        co_await engine::Delay(kRetryDelayMs);
        if (!self || !engine::Application::isPlaying()) co_return;
    }
}

// Computed afresh on each call, so a changed Benefits level shows at once without another fetch.
std::vector<Catalog::CurrencyPack> Catalog::GetUserSCPack() {
    return CurrencyConversion::UserSCPacks(
        scPacks,
        CurrencyConversion::BenefitsStat(TitleData::skillsData, PlayerProfile::GetSkillLevel(SkillType::Benefits)));
}

int Catalog::ConvertSCtoHC(int amount) { return CurrencyConversion::ConvertSCtoHC(GetUserSCPack(), amount); }

std::string Catalog::GetRandomItemId(bool ftue) {
    // Pointers to the map's keys avoid copying strings; they hold as long as no item is removed
    // during the call.
    std::vector<const std::string*> candidates;
    for (const auto& [itemId, item] : AssetStore::Get().items) {
        if (item->gameOnly || item->type == EquipType::Tech) continue;
        if (ftue && (item->type == EquipType::Armor || item->type == EquipType::Weapon)) continue;
        candidates.push_back(&itemId);
    }
    if (candidates.empty()) {
        Log::Error("Catalog> no item can be dropped", ftue ? " in the first run" : "");
        return {};
    }
    return *candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

void Catalog::Reset() {
    loaded = false;
    catalogVersion.clear();
    scPacks.clear();
}

void Catalog::Awake() {
    // An instance that WakeSingleton turns down stays unregistered: it neither fetches in Start
    // nor clears loaded when destroyed.
    if (!WakeSingleton()) return;
    m_Registered = true;
}

void Catalog::Start() {
    if (m_Registered) Fetch().Forget();
}

void Catalog::DestroyBehaviour() {
    if (m_Registered) loaded = false;
}

}  // namespace drennvale

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Task.h"
#include "game/backend/CurrencyConversion.h"
#include "game/core/singletons/EssentialSingleton.h"
#include "game/data/AssetStore.h"
#include "platform/backend/BackendService.h"

namespace drennvale {

// The backend's item catalog for this client version: it completes the equipment definitions and defines
// the soft-currency packs sold for hard currency. The service fetches it once the player is signed in and
// the profile is loaded; the start-up screen waits for `loaded`.
class Catalog : public EssentialSingleton<Catalog> {
public:
    using CurrencyPack = CurrencyConversion::CurrencyPack;

    static constexpr int kMaxTries = 5;
    static constexpr int kRetryDelayMs = 2000;
    static constexpr int kPollDelayMs = 100;

    static inline bool loaded = false;
    static inline std::string catalogVersion;
    static inline std::vector<CurrencyPack> scPacks;  // ascending amount once loaded

    // Reads one catalog answer: packs ("scpack" entries) and definitions (other entries; an id without a
    // definition is skipped). A pack without an "HC" price or "SC" in its bundle fails the whole answer,
    // which then changes nothing; the error says why.
    static bool Apply(const platform::GetCatalogItemsResult& result, std::string* error = nullptr);

    static std::shared_ptr<GameItemData> GetItem(const std::string& itemId) {
        return AssetStore::Get().GetItem(itemId);
    }
    template <class T>
    static std::shared_ptr<T> GetItem(const std::string& itemId) {
        return AssetStore::Get().GetItem<T>(itemId);
    }

    // The packs as the player sees them: amounts scaled by the Benefits skill (x 60 x stat).
    static std::vector<CurrencyPack> GetUserSCPack();
    // The hard-currency price of a soft-currency amount, interpolated over the player's packs; at least 1.
    static int ConvertSCtoHC(int amount);
    // A random item id for a drop: no tech, no game-only item, and with `ftue` no armor or weapon either.
    // Empty (logged) when no definition qualifies.
    static std::string GetRandomItemId(bool ftue);

    // Back to the initial values (between tests).
    static void Reset();

    void Awake() override;
    void Start() override;

protected:
    void DestroyBehaviour() override;

private:
    engine::Task<void> Fetch();
    bool m_Registered = false;
};

}  // namespace drennvale

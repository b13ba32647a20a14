#pragma once
// The game backend's client as the game sees it: sign-in state, the item catalog, and the error every
// failed call raises. The full client (sign-in, cloud functions, account linking) grows here with the
// backend code; tests install the scripted fake.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "engine/routine/Task.h"

namespace platform {

// The backend's error record. `code` is the backend's numeric error code (for example 1074, 1153 and 1210
// for an expired or invalid session, 1002 for a banned account).
struct BackendError {
    int code = 0;
    std::string name;     // the backend's short name of the error
    std::string message;  // human-readable; never carries secrets

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("code", &BackendError::code), engine::Field("name", &BackendError::name),
                          engine::Field("message", &BackendError::message)};
    }
};

// The exception of every failed backend call.
class BackendException : public std::runtime_error {
public:
    explicit BackendException(BackendError error);

    const BackendError& error() const { return m_Error; }
    int code() const { return m_Error.code; }

private:
    BackendError m_Error;
};

// Currency bundle of a catalog entry: the currencies the entry grants, by currency code ("SC", "HC").
struct CatalogBundle {
    std::map<std::string, std::uint32_t> BundledVirtualCurrencies;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("BundledVirtualCurrencies", &CatalogBundle::BundledVirtualCurrencies)};
    }
};

// One entry of the item catalog.
struct CatalogItem {
    std::string ItemId;
    std::string ItemClass;
    std::string DisplayName;
    std::string Description;
    bool CanBecomeCharacter = false;
    bool IsStackable = false;
    bool IsTradable = false;
    std::string CustomData;  // JSON text, empty when the entry has none
    std::map<std::string, std::uint32_t> VirtualCurrencyPrices;  // by currency code
    std::optional<CatalogBundle> Bundle;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("ItemId", &CatalogItem::ItemId),
            engine::Field("ItemClass", &CatalogItem::ItemClass),
            engine::Field("DisplayName", &CatalogItem::DisplayName),
            engine::Field("Description", &CatalogItem::Description),
            engine::Field("CanBecomeCharacter", &CatalogItem::CanBecomeCharacter),
            engine::Field("IsStackable", &CatalogItem::IsStackable),
            engine::Field("IsTradable", &CatalogItem::IsTradable),
            engine::Field("CustomData", &CatalogItem::CustomData),
            engine::Field("VirtualCurrencyPrices", &CatalogItem::VirtualCurrencyPrices),
            engine::Field("Bundle", &CatalogItem::Bundle),
        };
    }
};

struct GetCatalogItemsRequest {
    std::string CatalogVersion;

    template <class = void>
    static auto JsonFields() { return std::tuple{engine::Field("CatalogVersion", &GetCatalogItemsRequest::CatalogVersion)}; }
};

struct GetCatalogItemsResult {
    std::vector<CatalogItem> Catalog;

    template <class = void>
    static auto JsonFields() { return std::tuple{engine::Field("Catalog", &GetCatalogItemsResult::Catalog)}; }
};

class BackendService {
public:
    virtual ~BackendService() = default;

    // Whether a sign-in has succeeded and its session is held.
    virtual bool IsClientLoggedIn() const = 0;
    // The catalog of the requested version; the task fails with BackendException when the backend refuses.
    virtual engine::Task<GetCatalogItemsResult> GetCatalogItems(const GetCatalogItemsRequest& request) = 0;

    // The installed client; until one is installed, an offline client that is never signed in and whose
    // calls fail.
    static std::shared_ptr<BackendService> Current();
    // Installs a client (null puts the offline one back).
    static void Install(std::shared_ptr<BackendService> service);
};

// Error code of calls made while no backend can be reached (the offline client).
inline constexpr int kBackendUnreachable = 2;

}  // namespace platform

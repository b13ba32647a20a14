#pragma once
// The game backend's client as the game sees it: sign-in, account linking, title data, the item catalog,
// player events and cloud functions, and the error every failed call carries. The HTTP client speaks the
// local backend's protocol; tests install the scripted fake.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/Json.h"
#include "platform/backend/BackendRecords.h"

namespace platform {

// The backend's error record. `code` is the backend's numeric error code (for example 1074, 1153 and 1210
// for an expired or invalid session, 1002 for a banned account).
struct BackendError {
    int code = 0;
    std::string name;     // the backend's short name of the error
    std::string message;  // human-readable; never carries secrets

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
    std::string CustomData;                                      // JSON text, empty when the entry has none
    std::map<std::string, std::uint32_t> VirtualCurrencyPrices;  // by currency code
    std::optional<CatalogBundle> Bundle;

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

    static auto JsonFields() {
        return std::tuple{engine::Field("CatalogVersion", &GetCatalogItemsRequest::CatalogVersion)};
    }
};

struct GetCatalogItemsResult {
    std::vector<CatalogItem> Catalog;

    static auto JsonFields() { return std::tuple{engine::Field("Catalog", &GetCatalogItemsResult::Catalog)}; }
};

// Every operation reports its outcome through one of its two callbacks, on the main thread; which of them
// runs first is the outcome (callers keep the first and ignore a later one). The operations of other
// platforms (iOS device and Game Center sign-in and linking) are not part of this client.
class BackendService {
public:
    template <class R>
    using OnSuccess = std::function<void(R)>;
    using OnError = std::function<void(BackendError)>;

    virtual ~BackendService() = default;

    // Whether a sign-in has succeeded and its session is held.
    virtual bool IsClientLoggedIn() const = 0;

    virtual void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                          OnSuccess<LoginResult> onSuccess, OnError onError) = 0;
    virtual void LoginWithGoogleAccount(const LoginWithGoogleAccountRequest& request, OnSuccess<LoginResult> onSuccess,
                                        OnError onError) = 0;
    virtual void LoginWithCustomID(const LoginWithCustomIDRequest& request, OnSuccess<LoginResult> onSuccess,
                                   OnError onError) = 0;
    virtual void LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request, OnSuccess<LinkResult> onSuccess,
                                     OnError onError) = 0;
    virtual void LinkGoogleAccount(const LinkGoogleAccountRequest& request, OnSuccess<LinkResult> onSuccess,
                                   OnError onError) = 0;
    virtual void LinkCustomID(const LinkCustomIDRequest& request, OnSuccess<LinkResult> onSuccess, OnError onError) = 0;
    virtual void UnlinkCustomID(const UnlinkCustomIDRequest& request, OnSuccess<LinkResult> onSuccess,
                                OnError onError) = 0;
    virtual void GetBackendIDsFromGoogleIDs(const GetBackendIDsFromGoogleIDsRequest& request,
                                            OnSuccess<GetBackendIDsFromGoogleIDsResult> onSuccess, OnError onError) = 0;
    virtual void GetCatalogItems(const GetCatalogItemsRequest& request, OnSuccess<GetCatalogItemsResult> onSuccess,
                                 OnError onError) = 0;
    virtual void GetTitleData(const GetTitleDataRequest& request, OnSuccess<GetTitleDataResult> onSuccess,
                              OnError onError) = 0;
    virtual void WritePlayerEvent(const WritePlayerEventRequest& request, OnSuccess<WriteEventResult> onSuccess,
                                  OnError onError) = 0;
    virtual void ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                    OnSuccess<ExecuteCloudScriptResult> onSuccess, OnError onError) = 0;

    // The installed client; until one is installed, an offline client that is never signed in and whose
    // calls fail.
    static std::shared_ptr<BackendService> Current();
    // Installs a client (null puts the offline one back).
    static void Install(std::shared_ptr<BackendService> service);
};

// Codes of the client itself, outside every code the backend answers with: no connection could be made
// (also the offline client's), no answer within the call's time-out, and an answer that is not the
// protocol's.
inline constexpr int kBackendUnreachable = 2;
inline constexpr int kBackendTimedOut = 3;
inline constexpr int kBackendBadAnswer = 4;

}  // namespace platform

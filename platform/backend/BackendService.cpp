#include "platform/backend/BackendService.h"

#include <utility>

namespace platform {
namespace {

std::string Describe(const BackendError& error) {
    std::string text = "backend error " + std::to_string(error.code);
    if (!error.name.empty()) text += " " + error.name;
    if (!error.message.empty()) text += ": " + error.message;
    return text;
}

// Stands in until a real client is installed: nothing is signed in and every call fails.
class OfflineBackendService final : public BackendService {
public:
    bool IsClientLoggedIn() const override { return false; }
    engine::Task<GetCatalogItemsResult> GetCatalogItems(const GetCatalogItemsRequest&) override {
        engine::TaskCompletionSource<GetCatalogItemsResult> source;
        source.SetException(BackendException({kBackendUnreachable, "ServiceUnavailable", "no backend client"}));
        return source.task();
    }
};

std::shared_ptr<BackendService>& Slot() {
    static std::shared_ptr<BackendService> installed;
    return installed;
}

}  // namespace

BackendException::BackendException(BackendError error) : std::runtime_error(Describe(error)), m_Error(std::move(error)) {}

std::shared_ptr<BackendService> BackendService::Current() {
    static const std::shared_ptr<BackendService> offline = std::make_shared<OfflineBackendService>();
    return Slot() ? Slot() : offline;
}

void BackendService::Install(std::shared_ptr<BackendService> service) { Slot() = std::move(service); }

}  // namespace platform

/*
 * Keeps the one process-wide backend client and supplies a fallback, so game code can call the
 * backend before any client exists. Install writes the shared slot and Current reads it on each
 * call, handing out the offline client while the slot is null. Every offline operation ends in the
 * same error callback. BackendException turns such an error record into a throwable whose text is
 * built once, at construction.
 */
#include "platform/backend/BackendService.h"

#include <utility>

namespace platform {
namespace {

// Empty parts are left out with their separators: code 2 with both texts gives "backend error 2
// ServiceUnavailable: no backend client", and without them just "backend error 2".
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
    void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest&, OnSuccess<LoginResult>, OnError e) override {
        Fail(e);
    }
    void LoginWithGoogleAccount(const LoginWithGoogleAccountRequest&, OnSuccess<LoginResult>, OnError e) override {
        Fail(e);
    }
    void LoginWithCustomID(const LoginWithCustomIDRequest&, OnSuccess<LoginResult>, OnError e) override { Fail(e); }
    void LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest&, OnSuccess<LinkResult>, OnError e) override { Fail(e); }
    void LinkGoogleAccount(const LinkGoogleAccountRequest&, OnSuccess<LinkResult>, OnError e) override { Fail(e); }
    void LinkCustomID(const LinkCustomIDRequest&, OnSuccess<LinkResult>, OnError e) override { Fail(e); }
    void UnlinkCustomID(const UnlinkCustomIDRequest&, OnSuccess<LinkResult>, OnError e) override { Fail(e); }
    void GetBackendIDsFromGoogleIDs(const GetBackendIDsFromGoogleIDsRequest&,
                                    OnSuccess<GetBackendIDsFromGoogleIDsResult>, OnError e) override {
        Fail(e);
    }
    void GetCatalogItems(const GetCatalogItemsRequest&, OnSuccess<GetCatalogItemsResult>, OnError e) override {
        Fail(e);
    }
    void GetTitleData(const GetTitleDataRequest&, OnSuccess<GetTitleDataResult>, OnError e) override { Fail(e); }
    void WritePlayerEvent(const WritePlayerEventRequest&, OnSuccess<WriteEventResult>, OnError e) override { Fail(e); }
    void ExecuteCloudScript(const ExecuteCloudScriptRequest&, OnSuccess<ExecuteCloudScriptResult>, OnError e) override {
        Fail(e);
    }

private:
    // Runs the callback before the operation returns, so callers must be ready for an error while
    // still inside their own call. An empty callback is skipped, since invoking an empty
    // std::function throws.
    static void Fail(const OnError& onError) {
        if (onError) onError({kBackendUnreachable, "ServiceUnavailable", "no backend client"});
    }
};

// A function-local static is built on first use, so Install also works from another file's static
// initialiser.
std::shared_ptr<BackendService>& Slot() {
    static std::shared_ptr<BackendService> installed;
    return installed;
}

}  // namespace

BackendException::BackendException(BackendError error)
    : std::runtime_error(Describe(error)), m_Error(std::move(error)) {}

// Returns a shared owner, so a caller that keeps it goes on using the same client after a later
// Install.
std::shared_ptr<BackendService> BackendService::Current() {
    static const std::shared_ptr<BackendService> offline = std::make_shared<OfflineBackendService>();
    return Slot() ? Slot() : offline;
}

void BackendService::Install(std::shared_ptr<BackendService> service) { Slot() = std::move(service); }

}  // namespace platform

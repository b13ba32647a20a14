#pragma once
// The one way to the game backend: each operation the game uses as one awaited call that yields the
// backend's result or throws `BackendException`, and the cloud-function call with its error policy.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/data/Json.h"
#include "engine/routine/Task.h"
#include "platform/backend/BackendService.h"

namespace drennvale {

class BackendUtils {
public:
    using BackendException = platform::BackendException;

    // One call's outcome: (result, none) from the success callback, (none, error) from the failure one.
    template <class T>
    struct AsyncGetResponse {
        std::optional<T> result;
        std::optional<platform::BackendError> error;
    };

    // Codes the cloud-function policy acts on.
    static constexpr int kNotAuthenticated = 1074;
    static constexpr int kTicketExpired = 1153;
    static constexpr int kCloudScriptFailed = 1210;  // also every answer without a function result
    static constexpr int kAccountBanned = 1002;
    // Real time between such a failure and the forced sign-in (and the caller seeing the failure).
    static constexpr int kPolicyDelayMs = 500;

    static engine::Task<platform::LoginResult> LoginWithAndroidDeviceID(
        platform::LoginWithAndroidDeviceIDRequest request);
    static engine::Task<platform::LoginResult> LoginWithGoogleAccount(platform::LoginWithGoogleAccountRequest request);
    static engine::Task<platform::LoginResult> LoginWithCustomID(platform::LoginWithCustomIDRequest request);
    static engine::Task<platform::LinkResult> LinkAndroidDeviceID(platform::LinkAndroidDeviceIDRequest request);
    static engine::Task<platform::LinkResult> LinkGoogleAccount(platform::LinkGoogleAccountRequest request);
    static engine::Task<platform::LinkResult> LinkCustomID(platform::LinkCustomIDRequest request);
    static engine::Task<platform::LinkResult> UnlinkCustomID(platform::UnlinkCustomIDRequest request);
    static engine::Task<platform::GetBackendIDsFromGoogleIDsResult> GetBackendIDsFromGoogleIDs(
        platform::GetBackendIDsFromGoogleIDsRequest request);
    static engine::Task<platform::GetCatalogItemsResult> GetCatalogItems(platform::GetCatalogItemsRequest request);
    static engine::Task<platform::GetTitleDataResult> GetTitleData(platform::GetTitleDataRequest request);

    // The common request: the caller's parameters (a new object for null) with "sessionTicket", "version"
    // and "analytics" set over them, recorded as a player event, on the title data's pinned revision.
    static platform::ExecuteCloudScriptRequest NewCloudScriptRequest(std::string functionName,
                                                                     engine::Json functionParameter = nullptr,
                                                                     engine::Json analytics = nullptr);

    // Runs the function and decodes its result into T (a key missing from the answer keeps its default).
    template <class T>
    static engine::Task<T> ExecuteCloudscript(std::string functionName, engine::Json functionParameter = nullptr,
                                              engine::Json analytics = nullptr) {
        return ExecuteCloudscript<T>(
            NewCloudScriptRequest(std::move(functionName), std::move(functionParameter), std::move(analytics)));
    }
    template <class T>
    static engine::Task<T> ExecuteCloudscript(platform::ExecuteCloudScriptRequest request) {
        std::string name = request.FunctionName;
        engine::Json result = co_await RunCloudScript(std::move(request));
        T answer{};
        if (const engine::JsonResult decoded = engine::decode(result, answer); !decoded)
            ThrowUndecodable(name, decoded);
        co_return answer;
    }

    // The function result of one call, after the error policy has run on a failure.
    static engine::Task<engine::Json> RunCloudScript(platform::ExecuteCloudScriptRequest request);

private:
    [[noreturn]] static void ThrowUndecodable(const std::string& functionName, const engine::JsonResult& failure);
};

// An answer that does not decode into the function's record; names the function and the key.
class CloudScriptDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace drennvale

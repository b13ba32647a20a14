/*
 * Turns the backend service's callback-style calls into tasks that either yield a result or throw.
 * Plain calls hand their request to one shared coroutine, which suspends until a callback delivers
 * a result or an error; an error is logged, then thrown as BackendException. Cloud functions take
 * a longer route: the request is built with the session ticket, version and script revision, and a
 * failed run is followed by a recovery step chosen by error code before the throw. An answer that
 * does not decode is logged and thrown as a different exception type.
 */
#include "game/backend/BackendUtils.h"

#include <string_view>

#include "engine/core/Log.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/Const.h"
#include "game/core/utilities/Utils.h"
#include "game/data/TitleData.h"
#include "game/services/ConnectionStatus.h"

namespace drennvale {
namespace {

using platform::BackendError;
using platform::BackendService;

// One line per failed call, the same for every client: the operation and the code with its name. The
// message, the request and the answer stay out: they may carry identifiers.
void ReportFailure(std::string_view operation, const BackendError& error) {
    // The space before the name is written only when there is one: code 7 named Busy ends in "7
    // Busy", without a name in "7".
    engine::Log::Warning("Backend> ", operation, " failed: ", error.code, error.name.empty() ? "" : " ", error.name);
}

template <class Request, class Result>
using Operation = void (BackendService::*)(const Request&, BackendService::OnSuccess<Result>, BackendService::OnError);

// Result comes first because callers spell it out, while Request is deduced. The request is taken
// by value so that it lives in the coroutine's frame across the suspension; name is a bare pointer
// and must outlive the call, as the string literals passed below do.
template <class Result, class Request>
engine::Task<Result> Await(const char* name, Request request, Operation<Request, Result> operation) {
    using Response = BackendUtils::AsyncGetResponse<Result>;
    // Both callbacks capture copies of this source, and completing a copy has to complete the task
    // awaited below.
    engine::TaskCompletionSource<Response> source;
    // Holding the shared pointer in the frame keeps the service object alive until the answer has
    // arrived.
    std::shared_ptr<BackendService> service = BackendService::Current();
    ((*service).*operation)(
        request,
        [source](Result result) mutable {
            source.TrySetResult(Response{std::move(result), std::nullopt});
        },
        [source](BackendError error) mutable {
            source.TrySetResult(Response{std::nullopt, std::move(error)});
        });
    Response response = co_await source.task();
    if (response.error) {
        ReportFailure(name, *response.error);
        // The error is moved out only after the log line has read it.
        throw BackendUtils::BackendException(std::move(*response.error));
    }
    co_return std::move(*response.result);
}

}  // namespace

// Like the wrappers after it, this is no coroutine itself: it moves the request into Await and
// returns that task, so failures surface when the caller awaits it.
engine::Task<platform::LoginResult> BackendUtils::LoginWithAndroidDeviceID(
    platform::LoginWithAndroidDeviceIDRequest request) {
    return Await<platform::LoginResult>("LoginWithAndroidDeviceID", std::move(request),
                                        &BackendService::LoginWithAndroidDeviceID);
}
engine::Task<platform::LoginResult> BackendUtils::LoginWithGoogleAccount(
    platform::LoginWithGoogleAccountRequest request) {
    return Await<platform::LoginResult>("LoginWithGoogleAccount", std::move(request),
                                        &BackendService::LoginWithGoogleAccount);
}
engine::Task<platform::LoginResult> BackendUtils::LoginWithCustomID(platform::LoginWithCustomIDRequest request) {
    return Await<platform::LoginResult>("LoginWithCustomID", std::move(request), &BackendService::LoginWithCustomID);
}
engine::Task<platform::LinkResult> BackendUtils::LinkAndroidDeviceID(platform::LinkAndroidDeviceIDRequest request) {
    return Await<platform::LinkResult>("LinkAndroidDeviceID", std::move(request), &BackendService::LinkAndroidDeviceID);
}
engine::Task<platform::LinkResult> BackendUtils::LinkGoogleAccount(platform::LinkGoogleAccountRequest request) {
    return Await<platform::LinkResult>("LinkGoogleAccount", std::move(request), &BackendService::LinkGoogleAccount);
}
engine::Task<platform::LinkResult> BackendUtils::LinkCustomID(platform::LinkCustomIDRequest request) {
    return Await<platform::LinkResult>("LinkCustomID", std::move(request), &BackendService::LinkCustomID);
}
engine::Task<platform::LinkResult> BackendUtils::UnlinkCustomID(platform::UnlinkCustomIDRequest request) {
    return Await<platform::LinkResult>("UnlinkCustomID", std::move(request), &BackendService::UnlinkCustomID);
}
engine::Task<platform::GetBackendIDsFromGoogleIDsResult> BackendUtils::GetBackendIDsFromGoogleIDs(
    platform::GetBackendIDsFromGoogleIDsRequest request) {
    return Await<platform::GetBackendIDsFromGoogleIDsResult>("GetBackendIDsFromGoogleIDs", std::move(request),
                                                             &BackendService::GetBackendIDsFromGoogleIDs);
}
engine::Task<platform::GetCatalogItemsResult> BackendUtils::GetCatalogItems(platform::GetCatalogItemsRequest request) {
    return Await<platform::GetCatalogItemsResult>("GetCatalogItems", std::move(request),
                                                  &BackendService::GetCatalogItems);
}
engine::Task<platform::GetTitleDataResult> BackendUtils::GetTitleData(platform::GetTitleDataRequest request) {
    return Await<platform::GetTitleDataResult>("GetTitleData", std::move(request), &BackendService::GetTitleData);
}

platform::ExecuteCloudScriptRequest BackendUtils::NewCloudScriptRequest(std::string functionName,
                                                                        engine::Json functionParameter,
                                                                        engine::Json analytics) {
    platform::ExecuteCloudScriptRequest request;
    request.FunctionName = std::move(functionName);
    // Null simply means no parameters and becomes an empty object. Any other non-object, such as
    // an array, is logged and dropped, because the keys below need an object to go into.
    if (!functionParameter.is_object()) {
        if (!functionParameter.is_null())
            engine::Log::Error("Backend> parameters of \"", request.FunctionName,
                               "\" are not an object; sent without them");
        functionParameter = engine::Json::object();
    }
    // Written after the caller's parameters, so these three keys replace any the caller set under
    // the same names.
    functionParameter["sessionTicket"] = MyProfile::sessionTicket;
    // A backendVersion of 12 is sent as the text "_12".
    functionParameter["version"] = "_" + std::to_string(Const::backendVersion);
    functionParameter["analytics"] = std::move(analytics);
    request.FunctionParameter = std::move(functionParameter);
    request.GeneratePlayerEvent = true;
    // -1 selects the live revision; any other value pins the call to exactly that one, so 7 runs
    // revision 7.
    if (TitleData::cloudscriptVersion == -1) {
        request.RevisionSelection = platform::CloudScriptRevisionOption::Live;
    } else {
        request.RevisionSelection = platform::CloudScriptRevisionOption::Specific;
        request.SpecificRevision = TitleData::cloudscriptVersion;
    }
    return request;
}

engine::Task<engine::Json> BackendUtils::RunCloudScript(platform::ExecuteCloudScriptRequest request) {
    using Response = AsyncGetResponse<platform::ExecuteCloudScriptResult>;
    const std::string name = request.FunctionName;
    engine::TaskCompletionSource<Response> source;
    std::shared_ptr<BackendService> service = BackendService::Current();
    service->ExecuteCloudScript(
        request,
        [source](platform::ExecuteCloudScriptResult result) mutable {
            source.TrySetResult(Response{std::move(result), std::nullopt});
        },
        [source](BackendError error) mutable {
            source.TrySetResult(Response{std::nullopt, std::move(error)});
        });
    Response response = co_await source.task();

    BackendError failure;
    // A transport error takes precedence. A call that succeeded but carries a null FunctionResult
    // is turned into kCloudScriptFailed, so it is logged, recovered from and thrown like a real
    // error; callers therefore never receive a null answer.
    if (response.error) {
        failure = std::move(*response.error);
    } else if (!response.result || response.result->FunctionResult.is_null()) {
        failure = BackendError{kCloudScriptFailed, "CloudScriptNoResult", ""};
    } else {
        co_return std::move(response.result->FunctionResult);
    }
    ReportFailure("cloud function \"" + name + "\"", failure);

    // Recovery does not repeat the failed call: each case falls through to the throw, and the
    // caller decides what to do next.
    switch (failure.code) {
        case kNotAuthenticated:
        case kTicketExpired:
        case kCloudScriptFailed:
            // The caller's exception is held back for this delay as well. The profile is looked up
            // only afterwards, since it may have gone away during the wait.
            co_await engine::Delay(kPolicyDelayMs);
            if (MyProfile* profile = MyProfile::Instance()) profile->Login(true);
            break;
        case kAccountBanned:
            // During the splash screen, or with no monitor present, a ban only reaches the caller
            // as the exception.
            if (ConnectionStatus* monitor = ConnectionStatus::Instance(); monitor && !Utils::InSplash())
                monitor->Restart();
            break;
        default: break;
    }
    throw BackendException(std::move(failure));
}

void BackendUtils::ThrowUndecodable(const std::string& functionName, const engine::JsonResult& failure) {
    // An empty key means the failure has no named field, so the text points at the answer as a
    // whole.
    const std::string key = failure.key.empty() ? "(the answer)" : failure.key;
    engine::Log::Warning("Backend> cloud function \"", functionName, "\" answered a record that does not decode at ",
                         key);
    // The decoder's message goes only into the exception, not into the log line above.
    throw CloudScriptDecodeError("cloud function \"" + functionName + "\": cannot decode the answer at \"" + key +
                                 "\": " + failure.message);
}

}  // namespace drennvale

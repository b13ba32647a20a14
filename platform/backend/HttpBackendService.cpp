/*
 * Sends each backend operation as a JSON POST and hands the caller either a decoded result or a
 * BackendError. The public methods encode their request and pick a route; sign-ins pass through
 * SignIn, which wraps CallFor, which in turn wraps Call, and the other operations start at
 * CallFor. On the way back Call checks the answer's envelope, CallFor decodes its data into the
 * result type, and SignIn stores the ticket before the caller hears of it. The ticket is read when
 * a request is built, so a call made while a sign-in is still pending does not carry the new one.
 */
#include "platform/backend/HttpBackendService.h"

#include <atomic>
#include <utility>

#include "engine/net/Http.h"
#include "engine/routine/Task.h"

namespace platform {
namespace {

// Codes other than the two listed become kBackendUnreachable, so an unlisted code is replaced
// rather than passed on to the caller.
BackendError ClientError(int code) {
    switch (code) {
        case kBackendTimedOut: return {code, "ClientTimedOut", "the backend did not answer in time"};
        case kBackendBadAnswer: return {code, "ClientBadAnswer", "the backend's answer is not understood"};
        default: return {kBackendUnreachable, "ClientUnreachable", "the backend cannot be reached"};
    }
}

}  // namespace

HttpBackendService::HttpBackendService(std::string baseUrl, int timeoutMs)
    : m_BaseUrl(std::move(baseUrl)), m_TimeoutMs(timeoutMs) {
    while (!m_BaseUrl.empty() && m_BaseUrl.back() == '/') m_BaseUrl.pop_back();
}

// Neither completion captures `this`, so both may still run after the service is destroyed.
// `onData` is called without a check and must not be empty, while `onError` may be.
void HttpBackendService::Call(const char* route, engine::Json body, Answer onData, OnError onError) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = m_BaseUrl + route;
    request.body = engine::DumpJson(body);
    // With the default time-out the sockets get 10000 + 2000 = 12000 ms, so the wait started below
    // normally ends first.
    request.timeoutMs = m_TimeoutMs + kSocketSlackMs;
    if (!m_State->ticket.empty()) request.headers.emplace_back(kTicketHeader, m_State->ticket);

    // The first of the answer and the time-out completes the call; the other is ignored.
    auto finished = std::make_shared<bool>(false);
    // Setting the flag before calling out means that a completion arriving while `onError` runs is
    // already ignored. The flag is a plain bool, so the answer and the time-out must run on the
    // same thread.
    auto fail = [finished, onError](BackendError error) {
        if (*finished) return;
        *finished = true;
        if (onError) onError(std::move(error));
    };
    // The wait and the handler are parameters, not captures: a coroutine copies its parameters
    // into its frame, whereas captures would die with this temporary lambda at the end of the
    // statement. An answer does not cancel the wait; it still ends in `fail`, which then does
    // nothing.
    [](engine::Task<void> wait, std::function<void(BackendError)> fail) -> engine::Task<void> {
        co_await wait;
        fail(ClientError(kBackendTimedOut));
    }(engine::Delay(m_TimeoutMs), fail)
                                                                               .Forget();

    engine::Http::Send(std::move(request), [finished, fail, onData](const engine::HttpResponse& response) {
        if (*finished) return;  // a late answer after the time-out
        // A time-out reported by the sockets gives the caller the same error as the call's own
        // time-out.
        if (response.failure == engine::HttpFailure::TimedOut) return fail(ClientError(kBackendTimedOut));
        if (!response.ok()) return fail(ClientError(kBackendUnreachable));
        engine::Json answer;
        if (!engine::ParseJson(response.body, answer) || !answer.is_object())
            return fail(ClientError(kBackendBadAnswer));
        // An error takes precedence over any data beside it. A null error counts as none, so
        // {"error": null, "data": {}} is a success.
        if (auto error = answer.find("error"); error != answer.end() && !error->is_null()) {
            BackendError decoded;
            // An error that cannot be decoded, or whose code is 0, is reported as a bad answer.
            if (!engine::decode(*error, decoded) || decoded.code == 0) return fail(ClientError(kBackendBadAnswer));
            return fail(std::move(decoded));
        }
        auto data = answer.find("data");
        // Only a missing "data" is refused here; a null one is passed on, and the decoding in
        // CallFor decides.
        if (data == answer.end()) return fail(ClientError(kBackendBadAnswer));
        *finished = true;
        onData(*data);
    });
}

// Adds the typed step to Call. The template is defined in this source file, so it can be used only
// from here.
template <class Result>
void HttpBackendService::CallFor(const char* route, engine::Json body, OnSuccess<Result> onSuccess, OnError onError) {
    Call(
        route, std::move(body),
        [onSuccess, onError](const engine::Json& data) {
            Result result;
            // Call has already marked itself finished by now, so its `fail` would be ignored; a
            // decoding failure has to go to `onError` directly.
            if (!engine::decode(data, result)) {
                if (onError) onError(ClientError(kBackendBadAnswer));
                return;
            }
            if (onSuccess) onSuccess(std::move(result));
        },
        onError);
}

// A CallFor that also keeps the ticket of a successful result. The state is held weakly, so a
// pending sign-in does not keep it alive once the service is gone, yet the caller still gets the
// result.
template <class Result>
void HttpBackendService::SignIn(const char* route, engine::Json body, OnSuccess<Result> onSuccess, OnError onError) {
    std::weak_ptr<State> state = m_State;
    CallFor<Result>(
        route, std::move(body),
        [state, onSuccess](Result result) {
            // The ticket is stored before `onSuccess` runs, so calls made from that callback
            // already carry it. A result without a ticket leaves the previous one in place.
            if (auto held = state.lock(); held && !result.SessionTicket.empty()) held->ticket = result.SessionTicket;
            if (onSuccess) onSuccess(std::move(result));
        },
        onError);
}

void HttpBackendService::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                                  OnSuccess<LoginResult> onSuccess, OnError onError) {
    SignIn<LoginResult>(routes::kLoginDevice, engine::to_json(request), std::move(onSuccess), std::move(onError));
}
void HttpBackendService::LoginWithGoogleAccount(const LoginWithGoogleAccountRequest& request,
                                                OnSuccess<LoginResult> onSuccess, OnError onError) {
    SignIn<LoginResult>(routes::kLoginGoogle, engine::to_json(request), std::move(onSuccess), std::move(onError));
}
void HttpBackendService::LoginWithCustomID(const LoginWithCustomIDRequest& request, OnSuccess<LoginResult> onSuccess,
                                           OnError onError) {
    SignIn<LoginResult>(routes::kLoginCustom, engine::to_json(request), std::move(onSuccess), std::move(onError));
}
// Linking goes through CallFor, so its answer never changes the stored ticket.
void HttpBackendService::LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request, OnSuccess<LinkResult> onSuccess,
                                             OnError onError) {
    CallFor<LinkResult>(routes::kLinkDevice, engine::to_json(request), std::move(onSuccess), std::move(onError));
}
void HttpBackendService::LinkGoogleAccount(const LinkGoogleAccountRequest& request, OnSuccess<LinkResult> onSuccess,
                                           OnError onError) {
    CallFor<LinkResult>(routes::kLinkGoogle, engine::to_json(request), std::move(onSuccess), std::move(onError));
}
void HttpBackendService::LinkCustomID(const LinkCustomIDRequest& request, OnSuccess<LinkResult> onSuccess,
                                      OnError onError) {
    CallFor<LinkResult>(routes::kLinkCustom, engine::to_json(request), std::move(onSuccess), std::move(onError));
}
void HttpBackendService::UnlinkCustomID(const UnlinkCustomIDRequest& request, OnSuccess<LinkResult> onSuccess,
                                        OnError onError) {
    CallFor<LinkResult>(routes::kUnlinkCustom, engine::to_json(request), std::move(onSuccess), std::move(onError));
}
void HttpBackendService::GetBackendIDsFromGoogleIDs(const GetBackendIDsFromGoogleIDsRequest& request,
                                                    OnSuccess<GetBackendIDsFromGoogleIDsResult> onSuccess,
                                                    OnError onError) {
    CallFor<GetBackendIDsFromGoogleIDsResult>(routes::kGoogleIds, engine::to_json(request), std::move(onSuccess),
                                              std::move(onError));
}
void HttpBackendService::GetCatalogItems(const GetCatalogItemsRequest& request,
                                         OnSuccess<GetCatalogItemsResult> onSuccess, OnError onError) {
    CallFor<GetCatalogItemsResult>(routes::kCatalog, engine::to_json(request), std::move(onSuccess),
                                   std::move(onError));
}
void HttpBackendService::GetTitleData(const GetTitleDataRequest& request, OnSuccess<GetTitleDataResult> onSuccess,
                                      OnError onError) {
    CallFor<GetTitleDataResult>(routes::kTitleData, engine::to_json(request), std::move(onSuccess), std::move(onError));
}
void HttpBackendService::WritePlayerEvent(const WritePlayerEventRequest& request, OnSuccess<WriteEventResult> onSuccess,
                                          OnError onError) {
    CallFor<WriteEventResult>(routes::kEvent, engine::to_json(request), std::move(onSuccess), std::move(onError));
}
void HttpBackendService::ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                            OnSuccess<ExecuteCloudScriptResult> onSuccess, OnError onError) {
    // The common request keeps the ticket among its parameters; on the wire it goes in the header only.
    engine::Json body = engine::to_json(request);
    // Only the encoded copy is changed, not the caller's request. Parameters that are absent or
    // not an object are sent as they are.
    if (auto parameters = body.find("FunctionParameter"); parameters != body.end() && parameters->is_object()) {
        parameters->erase("sessionTicket");
    }
    CallFor<ExecuteCloudScriptResult>(routes::kCloudScript, std::move(body), std::move(onSuccess), std::move(onError));
}

}  // namespace platform

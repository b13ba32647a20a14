/*
 * Wraps another backend client and reports how its calls end, without changing what the caller
 * receives. Each request method passes its member pointer, a label and sometimes an outcome
 * function to Forward, which has Told number the call and wrap both callbacks before the inner
 * client sees them. When an answer arrives, the wrapper reports to the shared Record and then runs
 * the caller's callback. Record holds early answers back until the calls before them are answered,
 * so the sink gets lines in the order of calling.
 */
#include "content/scenarios/BackendCallLog.h"

#include <utility>

namespace content {
namespace {

// What a cloud function's answer says of itself: refused when it carries an error or a false success.
std::string Outcome(const platform::ExecuteCloudScriptResult& result) {
    // The order of the tests matters: an execution error wins over any result, and an "error" key
    // means refused whatever its value, even beside a true "success". A "success" that is not a
    // boolean is ignored, so such an answer counts as ok, as does a plain string or array.
    if (result.Error) return "failed, " + result.Error->Error;
    const engine::Json& answer = result.FunctionResult;
    if (answer.is_null()) return "no result";
    if (answer.is_object()) {
        if (answer.contains("error")) return "refused";
        if (const auto success = answer.find("success"); success != answer.end() && success->is_boolean())
            return success->get<bool>() ? "ok" : "refused";
    }
    return "ok";
}

}  // namespace

BackendCallLog::BackendCallLog(std::shared_ptr<platform::BackendService> inner, Sink sink)
    : m_Inner(std::move(inner)), m_Told(std::make_shared<Record>()) {
    m_Told->sink = std::move(sink);
}

// Counts are raised when the answer arrives, but the line may wait. If call 1 answers before call
// 0, its line is stored; the answer to call 0 then releases both and leaves `told` at 2. A call
// that is never answered holds back the lines of all later calls, though they are still counted.
void BackendCallLog::Record::Tell(int call, std::string line, bool failed) {
    if (call < told || waiting.count(call)) return;  // the first outcome of a call is its outcome
    ++calls;
    if (failed) ++failures;
    waiting[call] = std::move(line);
    for (auto next = waiting.find(told); next != waiting.end(); next = waiting.find(++told)) {
        if (sink) sink(next->second);
        waiting.erase(next);
    }
}

// This template can be defined outside the header because the methods that instantiate it, through
// Forward, are in this file as well.
template <class R>
std::pair<BackendCallLog::OnSuccess<R>, BackendCallLog::OnError> BackendCallLog::Told(
    std::string call, OnSuccess<R> onSuccess, OnError onError, std::function<std::string(const R&)> outcome) {
    // Numbered when the call is made, before it is forwarded, so the number gives the order of
    // calling and not of answering.
    const int made = m_Told->issued++;
    call = "call " + call + ": ";
    // Captures the shared record and not `this`, so an answer that comes after the log is
    // destroyed still has somewhere to go.
    auto succeeded = [told = m_Told, made, call, onSuccess = std::move(onSuccess),
                      outcome = std::move(outcome)](R result) {
        // The outcome has to be read first, because the result is moved into the caller's callback
        // below.
        const std::string said = outcome ? outcome(result) : std::string("ok");
        // The wording decides the count: "ok" and texts starting with "ok," are successes, such as
        // "ok, 12 entries", while "refused" and "no result" are failures. A new outcome function
        // must keep to this.
        told->Tell(made, call + said, said != "ok" && said.rfind("ok,", 0) != 0);
        if (onSuccess) onSuccess(std::move(result));
    };
    // Code 1001 with no name gives "failed, 1001"; a name is added after a space. The text is
    // built before the error is moved on.
    auto failed = [told = m_Told, made, call, onError = std::move(onError)](platform::BackendError error) {
        told->Tell(made, call + "failed, " + std::to_string(error.code) + (error.name.empty() ? "" : " " + error.name),
                   true);
        if (onError) onError(std::move(error));
    };
    return {std::move(succeeded), std::move(failed)};
}

// Passed straight through: it has no callback to wrap, so it takes no number and leaves no line.
bool BackendCallLog::IsClientLoggedIn() const { return m_Inner->IsClientLoggedIn(); }

namespace {
// Both texts start with "ok,", so either way the sign-in counts as a success.
std::string SignedIn(const platform::LoginResult& result) {
    return result.NewlyCreated ? "ok, a new account" : "ok, an account found";
}
}  // namespace

// Forward calls the member pointer on the inner client, where virtual dispatch picks that client's
// override. The inner client must not be null.
void BackendCallLog::LoginWithAndroidDeviceID(const platform::LoginWithAndroidDeviceIDRequest& request,
                                              OnSuccess<platform::LoginResult> onSuccess, OnError onError) {
    Forward(&platform::BackendService::LoginWithAndroidDeviceID, request, "sign-in by device", std::move(onSuccess),
            std::move(onError), SignedIn);
}

void BackendCallLog::LoginWithGoogleAccount(const platform::LoginWithGoogleAccountRequest& request,
                                            OnSuccess<platform::LoginResult> onSuccess, OnError onError) {
    Forward(&platform::BackendService::LoginWithGoogleAccount, request, "sign-in by platform account",
            std::move(onSuccess), std::move(onError), SignedIn);
}

void BackendCallLog::LoginWithCustomID(const platform::LoginWithCustomIDRequest& request,
                                       OnSuccess<platform::LoginResult> onSuccess, OnError onError) {
    Forward(&platform::BackendService::LoginWithCustomID, request, "sign-in by custom identifier", std::move(onSuccess),
            std::move(onError), SignedIn);
}

void BackendCallLog::LinkAndroidDeviceID(const platform::LinkAndroidDeviceIDRequest& request,
                                         OnSuccess<platform::LinkResult> onSuccess, OnError onError) {
    // With no outcome function given, any success is told as plain "ok".
    Forward(&platform::BackendService::LinkAndroidDeviceID, request, "device link", std::move(onSuccess),
            std::move(onError));
}

void BackendCallLog::LinkGoogleAccount(const platform::LinkGoogleAccountRequest& request,
                                       OnSuccess<platform::LinkResult> onSuccess, OnError onError) {
    Forward(&platform::BackendService::LinkGoogleAccount, request, "platform account link", std::move(onSuccess),
            std::move(onError));
}

void BackendCallLog::LinkCustomID(const platform::LinkCustomIDRequest& request,
                                  OnSuccess<platform::LinkResult> onSuccess, OnError onError) {
    Forward(&platform::BackendService::LinkCustomID, request, "custom identifier link", std::move(onSuccess),
            std::move(onError));
}

void BackendCallLog::UnlinkCustomID(const platform::UnlinkCustomIDRequest& request,
                                    OnSuccess<platform::LinkResult> onSuccess, OnError onError) {
    Forward(&platform::BackendService::UnlinkCustomID, request, "custom identifier unlink", std::move(onSuccess),
            std::move(onError));
}

void BackendCallLog::GetBackendIDsFromGoogleIDs(const platform::GetBackendIDsFromGoogleIDsRequest& request,
                                                OnSuccess<platform::GetBackendIDsFromGoogleIDsResult> onSuccess,
                                                OnError onError) {
    Forward(&platform::BackendService::GetBackendIDsFromGoogleIDs, request, "player lookup", std::move(onSuccess),
            std::move(onError));
}

void BackendCallLog::GetCatalogItems(const platform::GetCatalogItemsRequest& request,
                                     OnSuccess<platform::GetCatalogItemsResult> onSuccess, OnError onError) {
    Forward(&platform::BackendService::GetCatalogItems, request, "catalog", std::move(onSuccess), std::move(onError),
            [](const platform::GetCatalogItemsResult& result) {
                return "ok, " + std::to_string(result.Catalog.size()) + " entries";
            });
}

void BackendCallLog::GetTitleData(const platform::GetTitleDataRequest& request,
                                  OnSuccess<platform::GetTitleDataResult> onSuccess, OnError onError) {
    Forward(&platform::BackendService::GetTitleData, request, "title data", std::move(onSuccess), std::move(onError));
}

void BackendCallLog::WritePlayerEvent(const platform::WritePlayerEventRequest& request,
                                      OnSuccess<platform::WriteEventResult> onSuccess, OnError onError) {
    // The event's name becomes part of the label; the rest of the request stays out of it.
    Forward(&platform::BackendService::WritePlayerEvent, request, "player event " + request.EventName,
            std::move(onSuccess), std::move(onError));
}

void BackendCallLog::ExecuteCloudScript(const platform::ExecuteCloudScriptRequest& request,
                                        OnSuccess<platform::ExecuteCloudScriptResult> onSuccess, OnError onError) {
    // A script can answer through the success callback and still have refused, so the result
    // itself is examined. With {"success": false} the caller's onSuccess still runs, but the call
    // counts as a failure.
    Forward(&platform::BackendService::ExecuteCloudScript, request, request.FunctionName, std::move(onSuccess),
            std::move(onError), [](const platform::ExecuteCloudScriptResult& r) { return Outcome(r); });
}

}  // namespace content

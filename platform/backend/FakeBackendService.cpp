/*
 * Routes each backend operation of the test fake into the shared Answer template, pairing it with
 * its own script and the name that calls() reports. Answer first honours throwOnNextCall, then
 * records the call and takes the next scripted answer or the default. The answer is delivered at
 * once, or queued in m_Pending while answers are held. ReleaseNext then delivers from that queue
 * one call at a time.
 */
#include "platform/backend/FakeBackendService.h"

#include <utility>

namespace platform {

// Sets only FunctionResult and leaves the other fields at their defaults. It joins the same script
// as executeCloudScript.QueueError, so results and errors come out in the order they were queued.
void FakeBackendService::QueueCloudScriptResult(engine::Json functionResult) {
    ExecuteCloudScriptResult result;
    result.FunctionResult = std::move(functionResult);
    executeCloudScript.Queue(std::move(result));
}

// Works whether or not answers are still held: turning holding off does not flush earlier calls,
// and a new call is then answered ahead of those still pending.
bool FakeBackendService::ReleaseNext() {
    if (m_Pending.empty()) return false;
    std::function<void()> deliver = std::move(m_Pending.front());
    // Removed before delivery because a callback may call the fake again. With A and B pending and
    // A's callback making call C while held, the queue becomes B, C, and a nested ReleaseNext
    // would deliver B rather than A again. An answer with both callbacks counts as one entry and
    // runs both here.
    m_Pending.pop_front();
    deliver();
    return true;
}

// A successful login leaves loggedIn as it was; the test sets that flag itself.
void FakeBackendService::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                                  OnSuccess<LoginResult> onSuccess, OnError onError) {
    // The callbacks are moved because a held answer outlives this call, while the request is
    // copied into the operation's record. The name is a plain string the compiler cannot check
    // against the operation beside it.
    Answer("LoginWithAndroidDeviceID", loginWithAndroidDeviceID, request, std::move(onSuccess), std::move(onError));
}
void FakeBackendService::LoginWithGoogleAccount(const LoginWithGoogleAccountRequest& request,
                                                OnSuccess<LoginResult> onSuccess, OnError onError) {
    Answer("LoginWithGoogleAccount", loginWithGoogleAccount, request, std::move(onSuccess), std::move(onError));
}
void FakeBackendService::LoginWithCustomID(const LoginWithCustomIDRequest& request, OnSuccess<LoginResult> onSuccess,
                                           OnError onError) {
    Answer("LoginWithCustomID", loginWithCustomID, request, std::move(onSuccess), std::move(onError));
}
void FakeBackendService::LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request, OnSuccess<LinkResult> onSuccess,
                                             OnError onError) {
    Answer("LinkAndroidDeviceID", linkAndroidDeviceID, request, std::move(onSuccess), std::move(onError));
}
void FakeBackendService::LinkGoogleAccount(const LinkGoogleAccountRequest& request, OnSuccess<LinkResult> onSuccess,
                                           OnError onError) {
    Answer("LinkGoogleAccount", linkGoogleAccount, request, std::move(onSuccess), std::move(onError));
}
void FakeBackendService::LinkCustomID(const LinkCustomIDRequest& request, OnSuccess<LinkResult> onSuccess,
                                      OnError onError) {
    Answer("LinkCustomID", linkCustomID, request, std::move(onSuccess), std::move(onError));
}
void FakeBackendService::UnlinkCustomID(const UnlinkCustomIDRequest& request, OnSuccess<LinkResult> onSuccess,
                                        OnError onError) {
    // Shares the LinkResult type with linking but draws on its own script, so answers queued for
    // linkCustomID are not used up here.
    Answer("UnlinkCustomID", unlinkCustomID, request, std::move(onSuccess), std::move(onError));
}
void FakeBackendService::GetBackendIDsFromGoogleIDs(const GetBackendIDsFromGoogleIDsRequest& request,
                                                    OnSuccess<GetBackendIDsFromGoogleIDsResult> onSuccess,
                                                    OnError onError) {
    Answer("GetBackendIDsFromGoogleIDs", getBackendIDsFromGoogleIDs, request, std::move(onSuccess), std::move(onError));
}
void FakeBackendService::GetCatalogItems(const GetCatalogItemsRequest& request,
                                         OnSuccess<GetCatalogItemsResult> onSuccess, OnError onError) {
    // QueueCatalog, QueueCatalogError and SetDefaultCatalog feed this same operation object.
    Answer("GetCatalogItems", getCatalogItems, request, std::move(onSuccess), std::move(onError));
}
void FakeBackendService::GetTitleData(const GetTitleDataRequest& request, OnSuccess<GetTitleDataResult> onSuccess,
                                      OnError onError) {
    Answer("GetTitleData", getTitleData, request, std::move(onSuccess), std::move(onError));
}
void FakeBackendService::WritePlayerEvent(const WritePlayerEventRequest& request, OnSuccess<WriteEventResult> onSuccess,
                                          OnError onError) {
    Answer("WritePlayerEvent", writePlayerEvent, request, std::move(onSuccess), std::move(onError));
}
void FakeBackendService::ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                            OnSuccess<ExecuteCloudScriptResult> onSuccess, OnError onError) {
    // The answer is chosen when the call arrives, so a result queued while this call is held goes
    // to the next call.
    Answer("ExecuteCloudScript", executeCloudScript, request, std::move(onSuccess), std::move(onError));
}

}  // namespace platform

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/backend/BackendService.h"

namespace content {

// A backend client that hands every call to another one and tells, once it is answered, which call it
// was and how it ended ("call enterGame: ok", "call getEnergy: refused", "call sign-in by device: failed,
// 1001 ..."), for a scenario's trace. Calls are told in the order they were made (answers of one frame
// arrive in any order). Only the call's kind or cloud function is told: never a parameter,
// an identifier, a ticket or a code.
class BackendCallLog : public platform::BackendService {
public:
    using Sink = std::function<void(const std::string& line)>;

    BackendCallLog(std::shared_ptr<platform::BackendService> inner, Sink sink);

    bool IsClientLoggedIn() const override;
    void LoginWithAndroidDeviceID(const platform::LoginWithAndroidDeviceIDRequest& request,
                                  OnSuccess<platform::LoginResult> onSuccess, OnError onError) override;
    void LoginWithGoogleAccount(const platform::LoginWithGoogleAccountRequest& request,
                                OnSuccess<platform::LoginResult> onSuccess, OnError onError) override;
    void LoginWithCustomID(const platform::LoginWithCustomIDRequest& request,
                           OnSuccess<platform::LoginResult> onSuccess, OnError onError) override;
    void LinkAndroidDeviceID(const platform::LinkAndroidDeviceIDRequest& request,
                             OnSuccess<platform::LinkResult> onSuccess, OnError onError) override;
    void LinkGoogleAccount(const platform::LinkGoogleAccountRequest& request, OnSuccess<platform::LinkResult> onSuccess,
                           OnError onError) override;
    void LinkCustomID(const platform::LinkCustomIDRequest& request, OnSuccess<platform::LinkResult> onSuccess,
                      OnError onError) override;
    void UnlinkCustomID(const platform::UnlinkCustomIDRequest& request, OnSuccess<platform::LinkResult> onSuccess,
                        OnError onError) override;
    void GetBackendIDsFromGoogleIDs(const platform::GetBackendIDsFromGoogleIDsRequest& request,
                                    OnSuccess<platform::GetBackendIDsFromGoogleIDsResult> onSuccess,
                                    OnError onError) override;
    void GetCatalogItems(const platform::GetCatalogItemsRequest& request,
                         OnSuccess<platform::GetCatalogItemsResult> onSuccess, OnError onError) override;
    void GetTitleData(const platform::GetTitleDataRequest& request, OnSuccess<platform::GetTitleDataResult> onSuccess,
                      OnError onError) override;
    void WritePlayerEvent(const platform::WritePlayerEventRequest& request,
                          OnSuccess<platform::WriteEventResult> onSuccess, OnError onError) override;
    void ExecuteCloudScript(const platform::ExecuteCloudScriptRequest& request,
                            OnSuccess<platform::ExecuteCloudScriptResult> onSuccess, OnError onError) override;

    // The client it hands the calls to.
    const std::shared_ptr<platform::BackendService>& inner() const { return m_Inner; }
    // Calls answered so far, and those of them that failed or were refused.
    int calls() const { return m_Told->calls; }
    int failures() const { return m_Told->failures; }

private:
    // The answer's callbacks, each telling the outcome first.
    template <class R>
    std::pair<OnSuccess<R>, OnError> Told(std::string call, OnSuccess<R> onSuccess, OnError onError,
                                          std::function<std::string(const R&)> outcome = {});
    // Hands the call on with those callbacks.
    template <class Request, class R>
    void Forward(void (platform::BackendService::*call)(const Request&, OnSuccess<R>, OnError), const Request& request,
                 std::string name, OnSuccess<R> onSuccess, OnError onError,
                 std::type_identity_t<std::function<std::string(const R&)>> outcome = {}) {
        auto [ok, error] = Told<R>(std::move(name), std::move(onSuccess), std::move(onError), std::move(outcome));
        ((*m_Inner).*call)(request, std::move(ok), std::move(error));
    }
    // Shared with the callbacks, which may outlive the client.
    struct Record {
        Sink sink;
        int calls = 0;
        int failures = 0;
        int issued = 0;                      // calls made
        int told = 0;                        // calls told, in the order made
        std::map<int, std::string> waiting;  // answered, waiting for an earlier call's answer
        void Tell(int call, std::string line, bool failed);
    };

    std::shared_ptr<platform::BackendService> m_Inner;
    std::shared_ptr<Record> m_Told;
};

}  // namespace content

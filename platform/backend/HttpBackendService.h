#pragma once
// The backend-service client over the local backend's protocol: JSON over HTTP POST, one route per
// operation; an answer is {"data": result} or {"error": {code, name, message}}. The session ticket of
// the latest successful sign-in travels in the ticket header only.
#include <memory>
#include <string>

#include "engine/data/Json.h"
#include "platform/backend/BackendService.h"

namespace platform {

// The header that carries the session ticket.
inline constexpr const char* kTicketHeader = "X-Drenn-Ticket";

// The protocol's route of each operation.
namespace routes {
inline constexpr const char* kLoginDevice = "/login/device";
inline constexpr const char* kLoginGoogle = "/login/google";
inline constexpr const char* kLoginCustom = "/login/custom";
inline constexpr const char* kLinkDevice = "/link/device";
inline constexpr const char* kLinkGoogle = "/link/google";
inline constexpr const char* kLinkCustom = "/link/custom";
inline constexpr const char* kUnlinkCustom = "/unlink/custom";
inline constexpr const char* kGoogleIds = "/ids/google";
inline constexpr const char* kCatalog = "/catalog";
inline constexpr const char* kTitleData = "/titledata";
inline constexpr const char* kEvent = "/event";
inline constexpr const char* kCloudScript = "/cloudscript";
}  // namespace routes

class HttpBackendService final : public BackendService {
public:
    // The call's own time-out, on the engine's real-time clock.
    static constexpr int kDefaultTimeoutMs = 10000;
    // The sockets' time-outs are a little longer: a backstop only.
    static constexpr int kSocketSlackMs = 2000;

    // `baseUrl` such as "http://127.0.0.1:8123" (no trailing slash needed).
    explicit HttpBackendService(std::string baseUrl, int timeoutMs = kDefaultTimeoutMs);

    bool IsClientLoggedIn() const override { return !m_State->ticket.empty(); }
    // Forgets the session (the next call carries no ticket).
    void Logout() { m_State->ticket.clear(); }

    void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request, OnSuccess<LoginResult> onSuccess,
                                  OnError onError) override;
    void LoginWithGoogleAccount(const LoginWithGoogleAccountRequest& request, OnSuccess<LoginResult> onSuccess,
                                OnError onError) override;
    void LoginWithCustomID(const LoginWithCustomIDRequest& request, OnSuccess<LoginResult> onSuccess,
                           OnError onError) override;
    void LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request, OnSuccess<LinkResult> onSuccess,
                             OnError onError) override;
    void LinkGoogleAccount(const LinkGoogleAccountRequest& request, OnSuccess<LinkResult> onSuccess,
                           OnError onError) override;
    void LinkCustomID(const LinkCustomIDRequest& request, OnSuccess<LinkResult> onSuccess, OnError onError) override;
    void UnlinkCustomID(const UnlinkCustomIDRequest& request, OnSuccess<LinkResult> onSuccess,
                        OnError onError) override;
    void GetBackendIDsFromGoogleIDs(const GetBackendIDsFromGoogleIDsRequest& request,
                                    OnSuccess<GetBackendIDsFromGoogleIDsResult> onSuccess, OnError onError) override;
    void GetCatalogItems(const GetCatalogItemsRequest& request, OnSuccess<GetCatalogItemsResult> onSuccess,
                         OnError onError) override;
    void GetTitleData(const GetTitleDataRequest& request, OnSuccess<GetTitleDataResult> onSuccess,
                      OnError onError) override;
    void WritePlayerEvent(const WritePlayerEventRequest& request, OnSuccess<WriteEventResult> onSuccess,
                          OnError onError) override;
    void ExecuteCloudScript(const ExecuteCloudScriptRequest& request, OnSuccess<ExecuteCloudScriptResult> onSuccess,
                            OnError onError) override;

private:
    struct State {
        std::string ticket;
    };
    using Answer = std::function<void(const engine::Json& data)>;
    // Posts the body; `onData` gets the answer's "data" (main thread), or `onError` the failure. The first
    // of the answer and the time-out wins.
    void Call(const char* route, engine::Json body, Answer onData, OnError onError);
    template <class Result>
    void CallFor(const char* route, engine::Json body, OnSuccess<Result> onSuccess, OnError onError);
    template <class Result>
    void SignIn(const char* route, engine::Json body, OnSuccess<Result> onSuccess, OnError onError);

    std::string m_BaseUrl;
    int m_TimeoutMs;
    std::shared_ptr<State> m_State = std::make_shared<State>();
};

}  // namespace platform

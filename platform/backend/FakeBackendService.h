#pragma once
// Scripted backend for tests. Each operation has its own script of answers (a result, an error code, or
// both callbacks one after the other), given in order; once a script is used up the operation answers
// its default result. Every request is recorded as it arrived. While answers are held, calls stay
// pending until the test releases them, oldest first, whatever their operation.
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/backend/BackendService.h"

namespace platform {

class FakeBackendService final : public BackendService {
public:
    // Both callbacks of one call, in the given order.
    struct BothCallbacks {
        bool errorFirst = false;
    };

    template <class Request, class Result>
    struct Operation {
        std::vector<Request> requests;
        Result defaultResult{};

        void Queue(Result result) { script.emplace_back(std::move(result)); }
        void QueueError(int code, std::string name = "ScriptedError", std::string message = "scripted failure") {
            script.emplace_back(BackendError{code, std::move(name), std::move(message)});
        }
        // The success with `result` and the failure with `code`, both delivered, in the order asked.
        void QueueBoth(Result result, int code, bool errorFirst) {
            script.emplace_back(
                Double{std::move(result), BackendError{code, "ScriptedError", "scripted failure"}, errorFirst});
        }

        struct Double {
            Result result;
            BackendError error;
            bool errorFirst;
        };
        std::deque<std::variant<Result, BackendError, Double>> script;
    };

    bool loggedIn = true;
    // When set, the next call of any operation throws this text as it starts (a client failing to start
    // the operation), and the text is cleared.
    std::string throwOnNextCall;

    Operation<LoginWithAndroidDeviceIDRequest, LoginResult> loginWithAndroidDeviceID;
    Operation<LoginWithGoogleAccountRequest, LoginResult> loginWithGoogleAccount;
    Operation<LoginWithCustomIDRequest, LoginResult> loginWithCustomID;
    Operation<LinkAndroidDeviceIDRequest, LinkResult> linkAndroidDeviceID;
    Operation<LinkGoogleAccountRequest, LinkResult> linkGoogleAccount;
    Operation<LinkCustomIDRequest, LinkResult> linkCustomID;
    Operation<UnlinkCustomIDRequest, LinkResult> unlinkCustomID;
    Operation<GetBackendIDsFromGoogleIDsRequest, GetBackendIDsFromGoogleIDsResult> getBackendIDsFromGoogleIDs;
    Operation<GetCatalogItemsRequest, GetCatalogItemsResult> getCatalogItems;
    Operation<GetTitleDataRequest, GetTitleDataResult> getTitleData;
    Operation<WritePlayerEventRequest, WriteEventResult> writePlayerEvent;
    Operation<ExecuteCloudScriptRequest, ExecuteCloudScriptResult> executeCloudScript;

    // The catalog's script, by its older names.
    void QueueCatalog(GetCatalogItemsResult result) { getCatalogItems.Queue(std::move(result)); }
    void QueueCatalogError(int code, std::string message = "scripted failure") {
        getCatalogItems.QueueError(code, "ScriptedError", std::move(message));
    }
    void SetDefaultCatalog(GetCatalogItemsResult result) { getCatalogItems.defaultResult = std::move(result); }
    const std::vector<GetCatalogItemsRequest>& catalogRequests() const { return getCatalogItems.requests; }

    // A cloud function's answer carrying `functionResult` (null: an answer without a result).
    void QueueCloudScriptResult(engine::Json functionResult);

    // While held, calls stay pending; ReleaseNext answers the oldest pending one. Returns false when
    // none is pending.
    void HoldAnswers(bool hold) { m_Hold = hold; }
    bool ReleaseNext();
    int pendingCount() const { return static_cast<int>(m_Pending.size()); }
    // Every call of every operation, in arrival order, by operation name.
    const std::vector<std::string>& calls() const { return m_Calls; }

    bool IsClientLoggedIn() const override { return loggedIn; }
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
    template <class Request, class Result>
    void Answer(const char* name, Operation<Request, Result>& operation, const Request& request,
                OnSuccess<Result> onSuccess, OnError onError) {
        if (!throwOnNextCall.empty()) {
            const std::string text = std::move(throwOnNextCall);
            throwOnNextCall.clear();
            throw std::runtime_error(text);
        }
        m_Calls.emplace_back(name);
        operation.requests.push_back(request);
        using Op = Operation<Request, Result>;
        std::variant<Result, BackendError, typename Op::Double> answer = operation.defaultResult;
        if (!operation.script.empty()) {
            answer = std::move(operation.script.front());
            operation.script.pop_front();
        }
        std::function<void()> deliver = [answer = std::move(answer), onSuccess = std::move(onSuccess),
                                         onError = std::move(onError)]() mutable {
            auto succeed = [&](Result result) {
                if (onSuccess) onSuccess(std::move(result));
            };
            auto fail = [&](BackendError error) {
                if (onError) onError(std::move(error));
            };
            if (auto* result = std::get_if<Result>(&answer)) {
                succeed(std::move(*result));
            } else if (auto* error = std::get_if<BackendError>(&answer)) {
                fail(std::move(*error));
            } else {
                auto& both = std::get<typename Op::Double>(answer);
                if (both.errorFirst) {
                    fail(both.error);
                    succeed(std::move(both.result));
                } else {
                    succeed(std::move(both.result));
                    fail(both.error);
                }
            }
        };
        if (m_Hold) {
            m_Pending.push_back(std::move(deliver));
        } else {
            deliver();
        }
    }

    bool m_Hold = false;
    std::deque<std::function<void()>> m_Pending;
    std::vector<std::string> m_Calls;
};

}  // namespace platform

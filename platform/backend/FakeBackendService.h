#pragma once
// Scripted backend for tests: answers are queued in advance (a result or an error code), requests are
// recorded, and answers can be held back until the test releases them.
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "platform/backend/BackendService.h"

namespace platform {

class FakeBackendService final : public BackendService {
public:
    bool loggedIn = true;

    // Scripted catalog answers, given in order; once the script is used up every request gets the
    // default answer (an empty catalog unless set).
    void QueueCatalog(GetCatalogItemsResult result);
    void QueueCatalogError(int code, std::string message = "scripted failure");
    void SetDefaultCatalog(GetCatalogItemsResult result);

    // While held, requests stay pending; ReleaseNext answers the oldest pending one. Returns false when
    // none is pending.
    void HoldAnswers(bool hold) { m_Hold = hold; }
    bool ReleaseNext();
    int pendingCount() const { return static_cast<int>(m_Pending.size()); }

    const std::vector<GetCatalogItemsRequest>& catalogRequests() const { return m_CatalogRequests; }

    bool IsClientLoggedIn() const override { return loggedIn; }
    engine::Task<GetCatalogItemsResult> GetCatalogItems(const GetCatalogItemsRequest& request) override;

private:
    using Answer = std::variant<GetCatalogItemsResult, BackendError>;
    struct Pending {
        engine::TaskCompletionSource<GetCatalogItemsResult> source;
        Answer answer;
    };
    static void Deliver(Pending& pending);

    std::deque<Answer> m_Script;
    GetCatalogItemsResult m_Default;
    bool m_Hold = false;
    std::deque<Pending> m_Pending;
    std::vector<GetCatalogItemsRequest> m_CatalogRequests;
};

}  // namespace platform

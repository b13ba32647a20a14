#include "platform/backend/FakeBackendService.h"

#include <utility>

namespace platform {

void FakeBackendService::QueueCatalog(GetCatalogItemsResult result) { m_Script.emplace_back(std::move(result)); }

void FakeBackendService::QueueCatalogError(int code, std::string message) {
    m_Script.emplace_back(BackendError{code, "ScriptedError", std::move(message)});
}

void FakeBackendService::SetDefaultCatalog(GetCatalogItemsResult result) { m_Default = std::move(result); }

void FakeBackendService::Deliver(Pending& pending) {
    if (auto* error = std::get_if<BackendError>(&pending.answer)) {
        pending.source.SetException(BackendException(*error));
    } else {
        pending.source.SetResult(std::get<GetCatalogItemsResult>(std::move(pending.answer)));
    }
}

bool FakeBackendService::ReleaseNext() {
    if (m_Pending.empty()) return false;
    Pending pending = std::move(m_Pending.front());
    m_Pending.pop_front();
    Deliver(pending);
    return true;
}

engine::Task<GetCatalogItemsResult> FakeBackendService::GetCatalogItems(const GetCatalogItemsRequest& request) {
    m_CatalogRequests.push_back(request);
    Pending pending;
    if (m_Script.empty()) {
        pending.answer = m_Default;
    } else {
        pending.answer = std::move(m_Script.front());
        m_Script.pop_front();
    }
    engine::Task<GetCatalogItemsResult> task = pending.source.task();
    if (m_Hold) {
        m_Pending.push_back(std::move(pending));
    } else {
        Deliver(pending);
    }
    return task;
}

}  // namespace platform

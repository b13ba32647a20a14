/*
 * Keeps the process-wide ads service and implements the desktop and fake versions of it. Current
 * and Install work on one shared slot. Failed answers and the fake's answers go through the
 * main-thread queue, while a desktop video answers after its delay.
 */
#include "platform/ads/AdsService.h"

#include <utility>

#include "engine/routine/MainThreadQueue.h"
#include "engine/routine/Task.h"
#include "platform/ServiceSlot.h"

namespace platform {
namespace {
// A function-local static is built on first use, so the slot is ready even for a caller that runs
// during static initialisation.
ServiceSlot<AdsService>& Slot() {
    static ServiceSlot<AdsService> slot([] { return std::make_shared<DesktopAds>(); });
    return slot;
}

// The parameters are taken by value because the coroutine outlives the Show call that starts it.
engine::Task<void> EndAfter(int durationMs, ShowResult result, AdsService::ResultHandler handler) {
    co_await engine::Delay(durationMs);
    if (handler) handler(result);
}
}  // namespace

const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "Failed";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Finished: return "Finished";
    }
    return "?";
}

std::shared_ptr<AdsService> AdsService::Current() { return Slot().Current(); }
void AdsService::Install(std::shared_ptr<AdsService> service) { Slot().Install(std::move(service)); }

DesktopAds::DesktopAds(std::optional<ShowResult> result, int durationMs) : m_Result(result), m_DurationMs(durationMs) {}

void DesktopAds::Initialize(const std::string&, bool) { m_Initialized = true; }

bool DesktopAds::IsReady(const std::string&) const { return m_Initialized && m_Result.has_value(); }

void DesktopAds::Show(const std::string& placementId, ResultHandler handler) {
    if (!IsReady(placementId)) {
        // Posting keeps the handler from running inside the caller's own Show call.
        engine::MainThreadQueue::Post([handler = std::move(handler)] {
            if (handler) handler(ShowResult::Failed);
        });
        return;
    }
    EndAfter(m_DurationMs, *m_Result, std::move(handler)).Forget();
}

void FakeAds::Show(const std::string& placementId, ResultHandler handler) {
    shown.push_back(placementId);
    pending.push_back(std::move(handler));
}

// Answers go out in the order of the Show calls: after two shows, the first Finish answers the
// first one. Returns false when nothing is pending.
bool FakeAds::Finish(ShowResult result) {
    if (pending.empty()) return false;
    ResultHandler handler = std::move(pending.front());
    pending.erase(pending.begin());
    engine::MainThreadQueue::Post([handler = std::move(handler), result] {
        if (handler) handler(result);
    });
    return true;
}

}  // namespace platform

/*
 * Answers requests for the device's advertising identifier from a process-wide copy, asking the
 * platform service only while that copy is empty.
 */
#include "game/services/AdvertisingId.h"

#include "platform/analytics/AnalyticsService.h"

namespace drennvale {

std::optional<AdvertisingId> AdvertisingId::cached;

engine::Task<AdvertisingId> AdvertisingId::Get() {
    if (cached) co_return *cached;
    engine::TaskCompletionSource<AdvertisingId> answer;
    platform::AdvertisingIdService::Current()->RequestAdvertisingId(
        [answer](std::string id, bool trackingEnabled, std::string /*error*/) mutable {
            AdvertisingId record;
            record.id = std::move(id);
            record.enabled = trackingEnabled;
            // Stored before the task is completed, so code resumed by the result already finds the
            // copy.
            cached = record;
            answer.TrySetResult(std::move(record));
        });
    co_return co_await answer.task();
}

}  // namespace drennvale

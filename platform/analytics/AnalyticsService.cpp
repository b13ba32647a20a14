/*
 * Keeps one slot each for the analytics, attribution and advertising-identifier services, and
 * implements their desktop, recording and fake versions. Each Current returns the installed
 * service or builds the desktop default on first use. Desktop events go to a local file, while
 * identifier answers are posted to the main-thread queue, so a requester gets its answer after the
 * request has returned.
 */
#include "platform/analytics/AnalyticsService.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/routine/MainThreadQueue.h"
#include "platform/ServiceSlot.h"

namespace platform {
namespace {
ServiceSlot<AnalyticsService>& AnalyticsSlot() {
    static ServiceSlot<AnalyticsService> slot([] {
        // The path is worked out when the default service is first needed, not at program start; a
        // service installed before that keeps the default from being built.
        return std::make_shared<DesktopAnalytics>(engine::PlayerPrefs::Path().parent_path() / "analytics.jsonl");
    });
    return slot;
}
ServiceSlot<AttributionService>& AttributionSlot() {
    static ServiceSlot<AttributionService> slot([] { return std::make_shared<DesktopAttribution>(); });
    return slot;
}
ServiceSlot<AdvertisingIdService>& AdvertisingSlot() {
    static ServiceSlot<AdvertisingIdService> slot([] { return std::make_shared<DesktopAdvertisingId>(); });
    return slot;
}
}  // namespace

std::shared_ptr<AnalyticsService> AnalyticsService::Current() { return AnalyticsSlot().Current(); }
void AnalyticsService::Install(std::shared_ptr<AnalyticsService> service) {
    AnalyticsSlot().Install(std::move(service));
}
std::shared_ptr<AttributionService> AttributionService::Current() { return AttributionSlot().Current(); }
void AttributionService::Install(std::shared_ptr<AttributionService> service) {
    AttributionSlot().Install(std::move(service));
}
std::shared_ptr<AdvertisingIdService> AdvertisingIdService::Current() { return AdvertisingSlot().Current(); }
void AdvertisingIdService::Install(std::shared_ptr<AdvertisingIdService> service) {
    AdvertisingSlot().Install(std::move(service));
}

void DesktopAnalytics::CustomEvent(const std::string& name, EventParameters parameters) {
    engine::OrderedJson values = engine::OrderedJson::object();
    // Each value is converted to the ordered JSON type through its text, so the parameters keep
    // the caller's order in the file. A repeated key keeps only its last value.
    for (auto& [key, value] : parameters) values[key] = engine::OrderedJson::parse(engine::DumpJson(value));
    engine::OrderedJson line = {{"event", name}, {"user", m_UserId}, {"parameters", std::move(values)}};
    std::error_code ignored;
    // An error here can be ignored because a missing directory makes the open below fail, and that
    // is checked.
    std::filesystem::create_directories(m_File.parent_path(), ignored);
    // The file is opened for each event and closed on return, so no line waits in a buffer between
    // events.
    std::ofstream out(m_File, std::ios::app);
    if (!out) {
        engine::Log::Warning("analytics> cannot append to the events file");
        // The event is dropped, not kept for a later attempt.
        return;
    }
    out << line.dump() << "\n";
}

void RecordingAttribution::Configure(const AttributionConfig& config) {
    // Each method adds its name to the same list, so the order of calls across methods can be
    // checked.
    calls.emplace_back("Configure");
    configs.push_back(config);
}

void RecordingAttribution::SetIdentityLink(std::map<std::string, std::string> link) {
    calls.emplace_back("SetIdentityLink");
    identityLinks.push_back(std::move(link));
}

void RecordingAttribution::SetAttributionHandler(Handler value) {
    calls.emplace_back("SetAttributionHandler");
    // A later handler replaces the earlier one; only the latest is kept.
    handler = std::move(value);
}

void DesktopAdvertisingId::RequestAdvertisingId(Answer answer) {
    engine::MainThreadQueue::Post([answer = std::move(answer)] {
        // The error text explains the missing identifier, and the answer still arrives through the
        // queue like any other.
        if (answer) answer(std::string(), false, "no advertising identifier on this device");
    });
}

void FakeAdvertisingId::RequestAdvertisingId(Answer answer) {
    ++requests;
    // The values are copied at the time of the request, so changing the fake's fields afterwards
    // does not alter an answer already queued, and the queued call does not depend on the fake
    // staying alive.
    engine::MainThreadQueue::Post([answer = std::move(answer), id = id, enabled = trackingEnabled, error = error] {
        if (answer) answer(id, enabled, error);
    });
}

}  // namespace platform

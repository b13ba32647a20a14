/*
 * Sends events to two sinks: platform events go out through SendChunk, which also records their
 * names, and player events go to the backend through TrackEventBackend. The Track methods fill one
 * of two shared static dictionaries and pass it on, so each fill has to be finished and sent
 * before the next one starts. Event names come from GetEventName, which builds each on first use.
 * Failures of the backend write and of the advertising id request are swallowed here.
 */
#include "game/services/MyAnalytics.h"

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/routine/Task.h"
#include "game/services/AdvertisingId.h"
#include "platform/backend/BackendService.h"

namespace drennvale {
namespace {

// One slot for each AnalyticEvents value, indexed by its number. An event added to the enum needs
// a larger array and a case in NameOf, otherwise at() throws std::out_of_range.
std::array<std::optional<std::string>, 3> s_EventNames;
std::vector<std::string> s_Sent;

const char* NameOf(AnalyticEvents eventType) {
    switch (eventType) {
        case AnalyticEvents::notifications_enabled: return "notifications_enabled";
        case AnalyticEvents::attribution: return "attribution";
        case AnalyticEvents::advertising_id: return "advertising_id";
    }
    return "unknown";
}

void SendChunk(const std::string& name, const MyAnalytics::Dictionary& parameters) {
    s_Sent.push_back(name);
    platform::AnalyticsService::Current()->CustomEvent(name, parameters);  // a copy
}

engine::Task<void> SendAdvertisingId() {
    const AdvertisingId advertising = co_await AdvertisingId::Get();
    // Without the player's consent to ad tracking the identifier stays on the device.
    if (!advertising.enabled) co_return;
    // Nothing is awaited between this clear and the send, so no other coroutine can refill udic
    // halfway.
    MyAnalytics::udic.clear();
    MyAnalytics::udic.emplace_back("advertising_id", advertising.id);
    MyAnalytics::udic.emplace_back("advertising_type", advertising.type);
    MyAnalytics::TrackEventBackend(AnalyticEvents::advertising_id, MyAnalytics::udic);
}

engine::Task<void> TrackAdvertisingIdSilently() {
    // The caller drops this task with Forget, so exceptions have to end here.
    try {
        co_await SendAdvertisingId();
    } catch (...) {
        // Analytics never stops the game.
    }
}

}  // namespace

void MyAnalytics::SetUserId(const std::string& id) { platform::AnalyticsService::Current()->SetUserId(id); }

void MyAnalytics::TrackAppStart() { SendChunk("AppStart", {}); }

const std::vector<std::string>& MyAnalytics::sentEvents() { return s_Sent; }

void MyAnalytics::TrackNotificationEnabled(bool en) {
    // tempUDic is used here because TrackCustomOEventOrvel clears udic for its chunks; the entries
    // must survive for the backend call that follows.
    tempUDic.clear();
    tempUDic.emplace_back("notif_enabled", en);
    TrackCustomOEventOrvel(AnalyticEvents::notifications_enabled, &tempUDic);
    TrackEventBackend(AnalyticEvents::notifications_enabled, tempUDic);
}

void MyAnalytics::TrackCustomOEventOrvel(AnalyticEvents eventType, const Dictionary* dic) {
    const std::string& name = GetEventName(eventType);
    if (!dic) {
        SendChunk(name, {});
        return;
    }
    // The walk may read `udic` itself (a caller reusing it): walk a copy.
    const Dictionary entries = *dic;
    udic.clear();
    // Entries leave in groups of kChunkSize: 23 of them give name.0 and name.1 with ten each and
    // name.2 with three. Exactly ten give name.0 alone, and an empty dictionary sends nothing,
    // unlike a null one.
    int chunk = 0;
    for (const auto& entry : entries) {
        udic.push_back(entry);
        if (udic.size() == kChunkSize) {
            SendChunk(name + "." + std::to_string(chunk++), udic);
            udic.clear();
        }
    }
    if (!udic.empty()) SendChunk(name + "." + std::to_string(chunk), udic);
}

void MyAnalytics::TrackEventBackend(AnalyticEvents eventType, const Dictionary& data) {
    auto backend = platform::BackendService::Current();
    // Without a signed-in client the event is dropped, not queued for later.
    if (!backend->IsClientLoggedIn()) return;
    platform::WritePlayerEventRequest request;
    request.EventName = GetEventName(eventType);
    request.Body = engine::Json::object();
    for (const auto& [key, value] : data) request.Body[key] = value;
    try {
        backend->WritePlayerEvent(request, nullptr, nullptr);
    } catch (const std::exception&) {
        // Player events are best effort.
    }
}

void MyAnalytics::TrackAttribution(const std::string& data) {
    AttributionData record;
    engine::Json json;
    // Text that isn't a JSON object leaves the field empty and is still sent on unparsed; an
    // attribution of "false" alone stops it.
    if (engine::ParseJson(data, json) && json.is_object()) engine::decode(json, record);
    if (record.attribution == "false") return;
    tempUDic.clear();
    tempUDic.emplace_back("data", data);
    TrackEventBackend(AnalyticEvents::attribution, tempUDic);
}

void MyAnalytics::TrackAdvertisingId() { TrackAdvertisingIdSilently().Forget(); }

const std::string& MyAnalytics::GetEventName(AnalyticEvents eventType) {
    auto& slot = s_EventNames.at(static_cast<std::size_t>(eventType));
    if (!slot) slot = NameOf(eventType);
    return *slot;
}

void MyAnalytics::Reset() {
    udic.clear();
    tempUDic.clear();
    s_Sent.clear();
    AdvertisingId::cached.reset();
}

}  // namespace drennvale

#pragma once
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "game/services/AnalyticEvents.h"
#include "platform/analytics/AnalyticsService.h"

namespace drennvale {

// The two analytics sinks: the platform's analytics events and the backend's player events.
class MyAnalytics {
public:
    using Dictionary = platform::EventParameters;

    struct AttributionData {
        std::string attribution;

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("attribution", &AttributionData::attribution)};
        }
    };

    static constexpr std::size_t kChunkSize = 10;

    // Reused for every send; a send hands over a copy, so reusing them never changes an event sent.
    static inline Dictionary udic;
    static inline Dictionary tempUDic;

    static void SetUserId(const std::string& id);
    static void TrackAppStart();
    static void TrackNotificationEnabled(bool en);
    // Null: the bare event name without parameters.
    static void TrackCustomOEventOrvel(AnalyticEvents eventType, const Dictionary* dic);
    static void TrackEventBackend(AnalyticEvents eventType, const Dictionary& data);
    static void TrackAttribution(const std::string& data);
    static void TrackAdvertisingId();
    static const std::string& GetEventName(AnalyticEvents eventType);
    // The names of the platform events sent so far in this process, oldest first.
    static const std::vector<std::string>& sentEvents();

    static void Reset();
};

}  // namespace drennvale

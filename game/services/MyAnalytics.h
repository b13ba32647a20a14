#pragma once
#include <string>
#include <vector>

namespace drennvale {

// The analytics facade. For now it records the events it is asked to send; the platform analytics
// service and the backend's player events come with the platform services.
class MyAnalytics {
public:
    // The platform analytics event "AppStart", without parameters.
    static void TrackAppStart();
    // The analytics user id: the backend player id of the latest sign-in.
    static inline std::string userId;
    // Sends the device's advertising identifier as the backend player event "advertising_id".
    static void TrackAdvertisingId();

    // The events sent so far in this process, oldest first.
    static const std::vector<std::string>& sentEvents();
    static void Reset();
};

}  // namespace drennvale

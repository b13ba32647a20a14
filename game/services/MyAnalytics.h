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

    // The events sent so far in this process, oldest first.
    static const std::vector<std::string>& sentEvents();
    static void Reset();
};

}  // namespace drennvale

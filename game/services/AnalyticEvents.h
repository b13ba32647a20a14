#pragma once

namespace drennvale {

// Kinds of the analytics events; an event's name is the kind's name.
enum class AnalyticEvents { notifications_enabled = 0, attribution = 1, advertising_id = 2 };

}  // namespace drennvale

/*
 * Gives the current time and converts it to local fields, each from an override in the shared
 * state when one is set and from the system otherwise. The two overrides are independent, so a
 * fixed time can still be shown in the system's zone.
 */
#include "platform/device/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {
struct State {
    std::optional<std::int64_t> now;
    std::optional<int> offsetMinutes;
};
State& Current() {
    static State state;
    return state;
}

// std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
LocalDateTime FromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Floor division, so times before 1970 land on the right second.
std::time_t SecondsOf(std::int64_t ms) { return static_cast<std::time_t>(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000)); }
}  // namespace

std::int64_t DeviceClock::NowUtcMs() {
    if (Current().now) return *Current().now;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

LocalDateTime DeviceClock::ToLocal(std::int64_t utcMs) {
    std::tm tm{};
    // The offset is added first and the sum read as UTC, which keeps the system's zone out: time 0
    // with 120 minutes gives 02:00.
    if (const std::optional<int> offset = Current().offsetMinutes) {
        const std::time_t shifted = SecondsOf(utcMs + static_cast<std::int64_t>(*offset) * 60000);
        gmtime_r(&shifted, &tm);
    } else {
        const std::time_t seconds = SecondsOf(utcMs);
        localtime_r(&seconds, &tm);
    }
    return FromTm(tm);
}

void DeviceClock::SetNow(std::optional<std::int64_t> utcMs) { Current().now = utcMs; }
void DeviceClock::SetUtcOffsetMinutes(std::optional<int> minutes) { Current().offsetMinutes = minutes; }
void DeviceClock::Reset() { Current() = State{}; }

}  // namespace platform

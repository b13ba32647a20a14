#pragma once
#include <cstdint>
#include <optional>

namespace platform {

// A date and time on the device's own clock face (its time zone applied).
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// The device's clock: the current UTC time and the conversion to local time. Tests fix both; `Reset`
// goes back to the system clock and time zone.
class DeviceClock {
public:
    static std::int64_t NowUtcMs();
    static LocalDateTime ToLocal(std::int64_t utcMs);

    static void SetNow(std::optional<std::int64_t> utcMs);
    // A fixed offset from UTC instead of the system's time zone.
    static void SetUtcOffsetMinutes(std::optional<int> minutes);
    static void Reset();
};

}  // namespace platform

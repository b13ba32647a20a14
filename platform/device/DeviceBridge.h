#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The calls into the phone platform's own interfaces that the game makes: the device's unique identifier
// (used to sign in, so it is never logged) and the display's own density metrics. Headless, both are
// configurable; tests set them and `Reset` restores the defaults.
class DeviceBridge {
public:
    // Stable for this machine: a digest of the system's machine id, or a fixed text where it has none.
    static const std::string& DeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string_view id);

    // The phone platform's own device identifier (its secure "android_id" setting), as read; throws when
    // the platform cannot be read. Headless there is none unless a test sets one, and a set failure count
    // makes that many reads throw first.
    static std::string ReadPlatformDeviceId();
    static void SetPlatformDeviceId(std::optional<std::string> id, int failingReads = 0);
    static int platformReadCount();

    // The display's mean of horizontal and vertical density, when the platform reports one.
    static std::optional<float> DisplayDensity();
    static void SetDisplayDensity(std::optional<float> dpi);

    static void Reset();
};

}  // namespace platform

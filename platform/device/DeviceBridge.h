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

    // The display's mean of horizontal and vertical density, when the platform reports one.
    static std::optional<float> DisplayDensity();
    static void SetDisplayDensity(std::optional<float> dpi);

    static void Reset();
};

}  // namespace platform

/*
 * Checks that the device identifier stays the same between calls, can be overridden, and comes
 * back after a reset, and that the display density is empty until set.
 */
#include <gtest/gtest.h>

#include "platform/device/DeviceBridge.h"

using platform::DeviceBridge;

TEST(DeviceBridge, IdentifierIsStableAndConfigurableDensityIsOptional) {
    // The state is static, so values from another test could remain.
    DeviceBridge::Reset();
    const std::string first = DeviceBridge::DeviceUniqueIdentifier();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(DeviceBridge::DeviceUniqueIdentifier(), first);
    DeviceBridge::SetDeviceUniqueIdentifier("test-device");
    EXPECT_EQ(DeviceBridge::DeviceUniqueIdentifier(), "test-device");
    EXPECT_FALSE(DeviceBridge::DisplayDensity().has_value());
    DeviceBridge::SetDisplayDensity(401.5f);
    EXPECT_EQ(DeviceBridge::DisplayDensity(), 401.5f);
    DeviceBridge::Reset();
    EXPECT_EQ(DeviceBridge::DeviceUniqueIdentifier(), first);
}

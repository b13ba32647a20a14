/*
 * Maps layer names to indices and masks and back; the name table is shared, so the test resets it
 * before and after setting its own names.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

namespace {
using namespace engine;

TEST(LayerMaskTest, NamesAndMasks) {
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Cover"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");

    LayerMask::SetLayerName(8, "Cover");
    LayerMask::SetLayerName(11, "Player");
    // Bits 0, 8 and 11: 1 + 256 + 2048 = 2305.
    EXPECT_EQ(LayerMask::GetMask("Default", "Cover", "Player"), 2305);
    // The unknown name adds no bit.
    EXPECT_EQ(LayerMask::GetMask("Cover", "Nothing"), 256);
    {
        LogCapture capture;
        LayerMask::SetLayerName(40, "Bad");
        // Layer 40 is outside 0 to 31 and logs one error.
        EXPECT_EQ(capture.Errors().size(), 1u);
    }
    LayerMask mask = LayerMask::GetMask("Player");
    EXPECT_EQ(static_cast<int>(mask), 2048);
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Cover"), -1);
}

}  // namespace

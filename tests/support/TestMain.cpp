#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on captured log lines; anything logged outside a capture shows only when it is an error.
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}

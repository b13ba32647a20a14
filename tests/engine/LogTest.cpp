/*
 * Checks that a LogCapture takes the log while it lives and hands it back to the earlier sink when
 * its block ends.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

TEST(Log, CaptureRecordsLevelsAndRestoresSink) {
    std::vector<std::string> outer;
    auto previous = Log::SetSink([&](LogLevel, std::string_view t) { outer.emplace_back(t); });
    {
        LogCapture capture;
        Log::Info("value ", 3, " of ", 1.5f);
        Log::Error("bad ", "thing");
        EXPECT_EQ(capture.entries().size(), 2u);
        EXPECT_EQ(capture.entries()[0].text, "value 3 of 1.5");
        EXPECT_EQ(capture.Errors(), std::vector<std::string>{"bad thing"});
        EXPECT_TRUE(capture.ContainsError("bad"));
        EXPECT_FALSE(capture.ContainsError("value"));
    }
    Log::Info("after");
    // The sink writes into the local vector, so it has to be replaced before that goes away.
    Log::SetSink(std::move(previous));
    EXPECT_EQ(outer, std::vector<std::string>{"after"});
}

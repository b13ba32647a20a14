/*
 * Runs the scripted first stage and checks its log lines for the main events, from the load
 * through the last kill and the banner to the next stage. The log counts stages from one.
 */
#include "content/scenarios/StageScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "game/core/utilities/Const.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/GameProgress.h"

namespace content {
namespace {

// Matches a fragment anywhere in any line, so the order of events is not checked here.
bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

TEST(StageScenario, TheScriptedPlayerClearsTheFirstStageAndTheNextOneLoads) {
    const std::vector<std::string> lines = RunStageScenario(1);
    for (const std::string& line : lines) std::cout << line << "\n";
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("stage 1 of 5 loaded"), std::string::npos) << lines.front();
    EXPECT_TRUE(Has(lines, "the player is in cover"));
    EXPECT_TRUE(Has(lines, "enemy down: 6 killed, 0 to defeat"));
    EXPECT_TRUE(Has(lines, "banner \"STAGE  1\""));
    EXPECT_TRUE(Has(lines, "the screen fades"));
    EXPECT_NE(lines.back().find("stage 2 loaded"), std::string::npos) << lines.back();
    // A second run must give identical lines, so the scenario may not depend on state left by the
    // first.
    EXPECT_EQ(RunStageScenario(1), lines);
    // This state is static and outlives the scenario, so it is reset for later tests.
    drennvale::PlayerProfile::Reset();
    drennvale::GameProgress::Reset();
}

}  // namespace
}  // namespace content

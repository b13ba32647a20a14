/*
 * Runs the enemy scenario and judges it by the text trace it returns. SummaryOf picks out the line
 * of each kind, from which the attack and hit counts are parsed, while Has looks for the totals of
 * the whole run. The fragments must match the scenario's wording exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/scenarios/EnemyScenario.h"
#include "content/templates/EnemyTemplates.h"
#include "game/data/Enums.h"

namespace content {
namespace {

bool Has(const std::vector<std::string>& trace, const std::string& fragment) {
    return std::any_of(trace.begin(), trace.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

// The summary line of a kind: "t=... Tank: 12 attacks, 3 hits for 150 hp, ...".
std::string SummaryOf(const std::vector<std::string>& trace, drennvale::EnemyType type) {
    const std::string key = " " + drennvale::ToString(type) + ": ";
    for (const std::string& line : trace)
        if (line.find(key) != std::string::npos) return line;
    return {};
}

TEST(EnemyArenaTest, EveryKindAttacksAndHurtsThePlayerThroughItsHealthAndTwoRunsAgree) {
    const std::vector<std::string> trace = RunEnemyScenario(1);
    for (drennvale::EnemyType type : EnemyTemplateKinds()) {
        SCOPED_TRACE(drennvale::ToString(type));
        const std::string summary = SummaryOf(trace, type);
        ASSERT_FALSE(summary.empty());
        int attacks = 0;
        int hits = 0;
        // The search starts after the first space, which skips the time stamp. In "t=... Tank: 12
        // attacks" parsing therefore begins at ": 12 attacks".
        const size_t colon = summary.find(": ", summary.find(' ') + 1);
        ASSERT_EQ(std::sscanf(summary.c_str() + colon, ": %d attacks, %d hits", &attacks, &hits), 2) << summary;
        EXPECT_GT(attacks, 0) << summary;
        EXPECT_GT(hits, 0) << summary;
    }
    EXPECT_TRUE(Has(trace, "spawned 13 enemies, count 13"));
    EXPECT_TRUE(Has(trace, "hp lost other than by a hit: 0 frames"));
    EXPECT_FALSE(Has(trace, "a hit from no enemy"));
    EXPECT_TRUE(Has(trace, "killed 13, enemies left 0, kills 13"));
    EXPECT_TRUE(Has(trace, "errors logged: 0"));
    EXPECT_TRUE(Has(trace, "warnings logged: 0"));
    // A second run in the same process must give the same lines in the same order, so nothing may
    // carry over from the first.
    EXPECT_EQ(RunEnemyScenario(1), trace);
}

}  // namespace
}  // namespace content

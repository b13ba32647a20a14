#include "content/scenarios/ChapterScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "content/templates/EnemyTemplates.h"
#include "engine/core/Log.h"

namespace content {
namespace {

int Count(const std::vector<std::string>& lines, const std::string& fragment) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
}

// The first line holding the fragment; the line count when none does.
size_t Find(const std::vector<std::string>& lines, const std::string& fragment) {
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    return static_cast<size_t>(found - lines.begin());
}

// What the printed collection lines add up to: the numbers after "+".
double CollectedExperience(const std::vector<std::string>& lines) {
    double sum = 0;
    for (const std::string& line : lines) {
        if (line.find("experience drops collected: +") == std::string::npos) continue;
        sum += std::strtod(line.c_str() + line.find('+') + 1, nullptr);
    }
    return sum;
}

std::string FirstError(const engine::LogCapture& log) {
    const std::vector<std::string> errors = log.Errors();
    return errors.empty() ? std::string() : errors.front();
}

TEST(ChapterScenario, TheSampleChapterIsPlayedToItsMatchOverAndTheSummaryAgreesWithTheEvents) {
    engine::LogCapture log;
    const ChapterRun run = RunChapterScenario({});
    for (const std::string& line : run.lines) std::cout << line << "\n";
    EXPECT_TRUE(log.Errors().empty()) << FirstError(log);
    ASSERT_TRUE(run.matchOver);
    EXPECT_EQ(run.stageCount, 5);
    EXPECT_EQ(run.stagesCleared, run.stageCount);
    EXPECT_EQ(run.stageReached, run.stageCount);             // the stage count, as the game-over report sends it
    EXPECT_EQ(Count(run.lines, "stage reached 5 of 5"), 2);  // the event and the summary
    // Kills are the enemies the cleared stages counted at their start; cinematic ones are not counted.
    EXPECT_EQ(run.kills, run.countedEnemies);
    EXPECT_EQ(Count(run.lines, " killed: "), run.kills + Count(run.lines, "killed (cinematic)"));
    // The run's experience is what its collected drops gave, line by line.
    EXPECT_NEAR(run.xpCollected, run.xp, 1e-3);
    EXPECT_NEAR(CollectedExperience(run.lines), run.xp, 0.01 * run.xpDrops);
    EXPECT_GT(run.xpDrops, 0);
    EXPECT_LE(run.xpDrops, 4 * run.kills);
    // The sample chapter shows what a run meets.
    EXPECT_EQ(run.kindsMet.size(), EnemyTemplateKinds().size());
    EXPECT_GE(run.level, 1);
    EXPECT_EQ(run.abilities.size(), static_cast<size_t>(run.level));
    EXPECT_GE(run.hearts, 1);
    EXPECT_GE(Count(run.lines, ", 1 barrels"), 1);
    EXPECT_GE(Count(run.lines, "1 targets"), 1);
    // Nothing of the run comes after its end, once the results are tapped away and time runs again.
    EXPECT_EQ(Count(run.lines, "result popup tapped away: reached stage"), 1);
    EXPECT_EQ(run.eventsAfterMatchOver, 0);
    EXPECT_EQ(run.callsPendingAfterMatchOver, 0);

    EXPECT_EQ(RunChapterScenario({}).lines, run.lines);
    ChapterOptions other;
    other.seed = 2;
    EXPECT_NE(RunChapterScenario(other).lines, run.lines);
}

TEST(ChapterScenario, APlayerWhoNeverFiresDiesDeclinesTheReviveAndTheRunEndsThere) {
    engine::LogCapture log;
    ChapterOptions options;
    options.fires = false;
    const ChapterRun run = RunChapterScenario(options);
    for (const std::string& line : run.lines) std::cout << line << "\n";
    EXPECT_TRUE(log.Errors().empty()) << FirstError(log);
    EXPECT_TRUE(run.died);
    EXPECT_TRUE(run.reviveOffered);
    ASSERT_TRUE(run.matchOver);
    EXPECT_EQ(run.stagesCleared, 0);
    EXPECT_EQ(run.stageReached, 0);
    EXPECT_EQ(run.kills, 0);
    const size_t died = Find(run.lines, "the player died");
    const size_t offered = Find(run.lines, "revive offered");
    const size_t declined = Find(run.lines, "revive declined");
    const size_t over = Find(run.lines, "match over: stage reached 0 of 5");
    EXPECT_LT(died, offered);
    EXPECT_LT(offered, declined);
    EXPECT_LT(declined, over);
    EXPECT_LT(over, run.lines.size());
    EXPECT_EQ(run.eventsAfterMatchOver, 0);
    EXPECT_EQ(run.callsPendingAfterMatchOver, 0);
}

TEST(ChapterScenario, AChapterBeyondTheDefinitionsIsRefused) {
    ChapterOptions options;
    options.chapter = 9;
    const ChapterRun run = RunChapterScenario(options);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_NE(run.lines.front().find("no chapter 9"), std::string::npos);
    EXPECT_FALSE(run.matchOver);
}

}  // namespace
}  // namespace content

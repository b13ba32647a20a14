/*
 * Runs the app with stage preview arguments through RunApp and judges it by its exit code and
 * printed text. The expected entry counts come from loading the same stage layout here, so the
 * checks follow the stage data. The remaining tests compare two identical runs and go through
 * rejected arguments.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/data/Resources.h"
#include "game/data/StageData.h"
#include "tests/content/AppRun.h"

namespace {

using content::RunApp;

// Resumes one character after each match, so overlapping matches count too.
int Count(const std::string& text, const std::string& fragment) {
    int count = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

TEST(StagePreviewTest, EveryEntryOfASampleStageIsPreviewedWithoutAnError) {
    std::string output;
    ASSERT_EQ(RunApp("--preview-stage 0 2 --seconds 40 --life 12 12", output), 0) << output;
    EXPECT_EQ(output.find("error:"), std::string::npos) << output;
    const auto layout = engine::Resources::Load<drennvale::StageData>("Stages/chapter00/stage02");
    ASSERT_TRUE(layout.has_value());
    EXPECT_NE(
        output.find("chapter 0, stage 2 (stage02): " + std::to_string(layout->enemiesData.size()) + " enemy entries"),
        std::string::npos)
        << output;
    for (std::size_t i = 0; i < layout->enemiesData.size(); ++i) {
        // The trailing space keeps "#1 " from also matching "#10" or "#12".
        const std::string label = "#" + std::to_string(i) + " ";
        EXPECT_GE(Count(output, label), 3) << label << "\n" << output;  // its start, its way and its death
    }
    // Each lives 12 s from its spawn delay and is dropped 2 s after its death.
    for (const auto& entry : layout->enemiesData) ASSERT_LE(entry.firstSpawnDelay + 14, 40);
    // With the delay limit asserted above, the last entry dies by 38 s and is dropped by 40 s, so
    // both counts must equal the number of entries.
    EXPECT_EQ(Count(output, ": dies at "), static_cast<int>(layout->enemiesData.size())) << output;
    EXPECT_EQ(Count(output, ": dead; dropped"), static_cast<int>(layout->enemiesData.size())) << output;
    EXPECT_GT(Count(output, ": fires"), 0) << output;
    EXPECT_NE(output.find("40.00 s: 0 previews still running"), std::string::npos) << output;
}

// A fixed step makes the run repeatable: 8 s at 0.1 s is about 80 steps, and the whole output must
// match, not just its end.
TEST(StagePreviewTest, TheSameStageAndStepsPrintTheSameLines) {
    std::string first, second;
    ASSERT_EQ(RunApp("--preview-stage 0 1 --seconds 8 --dt 0.1", first), 0) << first;
    ASSERT_EQ(RunApp("--preview-stage 0 1 --seconds 8 --dt 0.1", second), 0) << second;
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("heads for point 1"), std::string::npos) << first;
}

TEST(StagePreviewTest, AMissingStageOrBadOptionsFailWithAReason) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* expected;
    };
    // Code 2 marks arguments that cannot be read or are out of range, code 1 a readable request
    // that cannot be carried out. The last case has valid numbers, but 3000 / 0.0001 is 30 million
    // steps, over the limit of one million.
    const Case cases[] = {
        {"--preview-stage 7 0", 1, "no stage layout for chapter 7"},
        {"--preview-stage 0 x", 2, "--preview-stage needs a chapter and a stage number"},
        {"--seconds 3", 2, "--preview-stage needs a chapter and a stage number"},
        {"--preview-stage 0 1 --life 5 2", 2, "--life two times"},
        {"--preview-stage 0 1 --seconds -1", 2, "--seconds takes a time of 0 to 3600"},
        {"--preview-stage 0 1 --seconds 5x", 2, "--seconds takes a time of 0 to 3600"},
        {"--preview-stage 0 1 --seconds 4000", 2, "--seconds takes a time of 0 to 3600"},
        {"--preview-stage 0 1 --seconds 3000 --dt 0.0001", 1, "at most 1000000 steps"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(RunApp(c.arguments, output), c.exitCode) << c.arguments << "\n" << output;
        EXPECT_NE(output.find(c.expected), std::string::npos) << c.arguments << "\n" << output;
    }
}

}  // namespace

/*
 * Runs the whole program headless with its accounts scenario and judges it by exit code and
 * printed text. The first test runs it twice, requires identical output, looks for the expected
 * steps in order, and makes sure no identifier, ticket or transfer code was printed. The second
 * checks that the scenario refuses a backend given on the command line.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/content/AppRun.h"

namespace drennvale {
namespace {

TEST(AccountsScenario, LinksSwitchesAndTransfersTheSameWayTwiceWithoutAnyIdOrCode) {
    std::string first, second;
    ASSERT_EQ(content::RunApp("--headless --scenario accounts", first), 0) << first;
    ASSERT_EQ(content::RunApp("--headless --scenario accounts", second), 0) << second;
    EXPECT_EQ(first, second);
    const char* steps[] = {
        "device A: signed in on account 1 (new)",
        "device A: platform user anna signed in; the platform account is linked to account 1",
        "device B: signed in on account 2 (new)",
        "device B: platform user anna signed in; the platform account is linked to account 1",
        "device B: the account dialog offers the account at level 1",
        "device B: now on account 1, signing in with another device's identifier",
        "device B: signed in on account 1\n",
        "device C: made a transfer code of 8 digits",
        "device D: now on account 3, signing in with another device's identifier",
        "device D: platform user dora signed in; the platform account is linked to account 3",
        "device D: the code again: refused (backend error 1001",
        "accounts scenario done",
    };
    std::size_t at = 0;
    for (const char* step : steps) {
        // Each search begins where the last step was found, so steps that appear in the wrong
        // order fail. The line break ending one of the steps keeps it from matching a line that
        // goes on with "(new)".
        const std::size_t found = first.find(step, at);
        ASSERT_NE(found, std::string::npos) << "in order: " << step << "\n" << first;
        at = found;
    }
    EXPECT_FALSE(std::regex_search(first, std::regex("[0-9A-F]{16}"))) << "no player id";
    EXPECT_FALSE(std::regex_search(first, std::regex("[0-9a-f]{32}"))) << "no ticket or token";
    // The word boundaries limit this to runs of exactly eight digits.
    EXPECT_FALSE(std::regex_search(first, std::regex("\\b[0-9]{8}\\b"))) << "no transfer code";
    EXPECT_EQ(first.find("error:"), std::string::npos) << first;
}

TEST(AccountsScenario, RunsOnlyAgainstTheBuiltInServer) {
    std::string output;
    // The refusal has its own exit code, 2, and the message tells the user which option to drop.
    EXPECT_EQ(content::RunApp("--headless --scenario accounts --backend http://127.0.0.1:9", output), 2);
    EXPECT_NE(output.find("leave out --backend"), std::string::npos) << output;
}

}  // namespace
}  // namespace drennvale

// The whole run online as the executable plays it against its own server: twice in fresh folders, and
// twice in one folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <regex>
#include <string>
#include <system_error>

#include "tests/content/AppRun.h"

namespace drennvale {
namespace {

constexpr const char* kScenario = "--headless --scenario online-run";

// The line holding `what`, or empty.
std::string LineWith(const std::string& output, const std::string& what) {
    const std::size_t at = output.find(what);
    if (at == std::string::npos) return {};
    const std::size_t begin = output.rfind('\n', at);
    const std::size_t end = output.find('\n', at);
    return output.substr(begin == std::string::npos ? 0 : begin + 1, end == std::string::npos ? end : end - begin - 1);
}

void ExpectNoSecret(const std::string& output) {
    EXPECT_FALSE(std::regex_search(output, std::regex("[0-9a-f]{32}"))) << "no ticket, token or device id";
    EXPECT_FALSE(std::regex_search(output, std::regex("[0-9A-F]{16}"))) << "no player id";
}

TEST(OnlineRunScenario, ARevivedRunIsReportedACrateOpenedAndAVideoCollectedTheSameWayTwice) {
    std::string first, second;
    ASSERT_EQ(content::RunApp(kScenario, first), 0) << first;
    ASSERT_EQ(content::RunApp(kScenario, second), 0) << second;
    EXPECT_EQ(first, second) << "two fresh runs print one trace";
    const char* steps[] = {
        "signed in: a new account",
        "profile: xp 0, battles 0",
        "the stage scene is in; play",
        "the player died",
        "revive offered",
        "revive paid: 100 hard currency in hand",
        "the player is revived",
        "revived: the player loads its gun and fights on",
        "match over",
        "gains reported: ",
        "rewards answered: ",
        "profile after the run: ",
        "silver crate opened: ",
        "energy video collected: ",
        "online-run scenario done",
    };
    std::size_t last = 0;
    for (const char* step : steps) {
        const std::size_t at = first.find(step, last);
        EXPECT_NE(at, std::string::npos) << step << "\n" << first;
        if (at != std::string::npos) last = at;
    }
    // The revive's price was paid out of the new account's 100, and the run counts as one battle.
    EXPECT_NE(LineWith(first, "profile after the run: ").find("battles 1,"), std::string::npos) << first;
    EXPECT_NE(LineWith(first, "rewards answered: ").find("battles +1"), std::string::npos) << first;
    ExpectNoSecret(first);
}

TEST(OnlineRunScenario, ASecondLaunchInTheSameFolderShowsTheStoredProgress) {
    std::string folder = (std::filesystem::temp_directory_path() / "drenn-online-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(folder.data()));
    const std::string arguments = std::string(kScenario) + " --data-dir '" + folder + "'";
    std::string first, second;
    ASSERT_EQ(content::RunApp(arguments, first), 0) << first;
    ASSERT_EQ(content::RunApp(arguments, second), 0) << second;
    const std::string stored = LineWith(first, "energy video collected: ");
    ASSERT_FALSE(stored.empty()) << first;
    EXPECT_NE(second.find("signed in: this device's account"), std::string::npos) << second;
    const std::string shown = LineWith(second, "profile: ");
    // What the first launch left is what the second one is shown at its sign-in (the energy aside, which
    // refills with the hour between the launches).
    const std::string kept = stored.substr(stored.find("xp "), stored.find(", energy ") - stored.find("xp "));
    EXPECT_NE(shown.find(kept), std::string::npos) << shown << "\n" << stored;
    EXPECT_NE(shown.find("battles 1,"), std::string::npos) << shown;
    EXPECT_NE(LineWith(second, "profile after the run: ").find("battles 2,"), std::string::npos) << second;
    ExpectNoSecret(second);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace drennvale

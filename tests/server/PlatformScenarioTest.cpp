/*
 * Runs the built game as a child process in its platform scenario and judges it by exit code and
 * printed trace. A shell pipe collects both output streams into one string, which the tests search
 * for expected steps and for text shaped like a secret.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

namespace drennvale {
namespace {

// exitCode is written after the pipe has closed. If the pipe can't be opened it keeps the caller's
// value, which is why callers start it at -1.
std::string RunScenario(const std::string& arguments, int& exitCode) {
    std::string output;
    const std::string command =
        std::string("'") + DRENN_APP_PATH + "' --headless --scenario platform " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    // A process ended by a signal has no exit status of its own and is reported as -1, so it can't
    // pass for a success.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

TEST(PlatformScenario, APlatformUserSignsInLeavesComesBackAndWatchesAVideoTheSameWayTwice) {
    int firstCode = -1, secondCode = -1;
    const std::string first = RunScenario("--platform-user tester", firstCode);
    const std::string second = RunScenario("--platform-user tester", secondCode);
    ASSERT_EQ(firstCode, 0) << first;
    EXPECT_EQ(secondCode, 0);
    EXPECT_EQ(first, second);
    const char* steps[] = {
        "game-services sign-in: signed in, token checked (user id verified), authorisation code received",
        "the account's hook: platform user and a fresh code ready",
        "platform account linked to the device account",
        "the same code again: backend error 1026",
        "game-services button shows: connected",
        "to the background: 7 notifications scheduled",
        "Your golden crate is ready to open",
        "You forgot to open a crate",
        "back again: 0 notifications left",
        "notifications_enabled.0 {\"notif_enabled\":true}",
        "player events stored:",
        "rewarded video: Finished",
    };
    // Each search starts at the beginning of the trace, so this proves that the steps are present,
    // not their order.
    for (const char* step : steps) EXPECT_NE(first.find(step), std::string::npos) << step << "\n" << first;
    EXPECT_FALSE(std::regex_search(first, std::regex("[0-9a-f]{32}"))) << "no ticket, token or code";
    EXPECT_FALSE(std::regex_search(first, std::regex("[0-9A-F]{16}"))) << "no player id";
}

TEST(PlatformScenario, WithoutAPlatformUserTheSignInIsRefusedAndNoVideoIsReady) {
    int code = -1;
    const std::string output = RunScenario("--ads none", code);
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("game-services sign-in: refused (no platform user)"), std::string::npos) << output;
    EXPECT_NE(output.find("rewarded video: not ready"), std::string::npos) << output;
}

}  // namespace
}  // namespace drennvale

/*
 * Starts the game executable through the shell and checks its exit code and printed text for good
 * and bad command lines. RunApp does one run and returns both; the tests compare them with a table
 * or with a second run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Result {
    std::string output;  // standard output and error together
    // Stays -1 when the pipe cannot be opened, and is also the result when the program ends by a
    // signal.
    int exitCode = -1;
};

Result RunApp(const std::string& arguments) {
    Result result;
    // The quotes keep a path with spaces in one piece, while the arguments stay unquoted so the
    // shell splits them. The redirection is needed because popen reads standard output only.
    const std::string command = std::string("'") + DRENN_APP_PATH + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) result.output += buffer.data();
    // Waits for the program to end and gives a wait status, which must be unpacked before it can
    // be compared with an exit code.
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(AppOptions, ExitCodesAndCleanRuns) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* expected;  // a fragment of the output
    };
    const Case cases[] = {
        {"--help", 0, "--scenario NAME"},
        {"--help", 0, "Without --scenario it runs the session"},
        {"--scenario demo --headless --frames 30", 0, "stopped after 30 frames"},
        {"--scenario demo --headless --frames 1000", 0, "stopped after 1000 frames"},  // the demo scene loops
        {"--headless --scenario combat", 0, "revive popup asked for"},
        {"--headless --scenario enemies", 0, "killed 13, enemies left 0"},
        {"--headless --dt nan", 2, "--dt must be a positive number"},
        {"--headless --dt -1", 2, "--dt must be a positive number"},
        {"--frames", 2, "needs a value"},
        {"--fly", 2, "unknown option --fly"},
        {"--scenario chapter --chapter x", 2, "--chapter takes a chapter number"},
        {"--scenario chapter --seed -3", 2, "--seed a whole number"},
        {"--seed -3", 2, "--seed takes a whole number"},
        {"--scenario session --backend http://127.0.0.1:1", 2, "leave out --backend"},
        {"--scenario chapter --chapter 9", 1, "no chapter 9"},
    };
    for (const Case& c : cases) {
        const Result r = RunApp(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << "\n" << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.arguments << "\n" << r.output;
        if (c.exitCode == 0) {
            EXPECT_EQ(r.output.find("error:"), std::string::npos) << c.arguments << "\n" << r.output;
        }
    }
}

TEST(AppOptions, TheEnemyArenaPrintsTheSameTraceTwice) {
    const Result first = RunApp("--headless --scenario enemies");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // The whole output is compared, so a single draw or time that differs between runs fails the
    // test.
    EXPECT_EQ(RunApp("--headless --scenario enemies").output, first.output);
}

}  // namespace

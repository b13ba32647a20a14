/*
 * Tests the built game and backend executables as separate processes. The game is run to its end
 * through a shell pipe, while the backend is spawned directly so that it can serve requests until
 * it is signalled. The backend picks its own port, and the address it prints is what clients are
 * pointed at. Traces of two runs are compared as whole strings, so whatever a scenario prints has
 * to be repeatable.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "platform/device/DeviceBridge.h"
#include "tests/server/ServerFixture.h"

// POSIX leaves it to the program to declare this variable. It hands the test's own environment to
// the spawned backend.
extern char** environ;

namespace drennvale {
namespace {

// exitCode stays -1 when the program could not be run or was ended by a signal.
struct GameRun {
    std::string output;
    int exitCode = -1;
};

// Blocks until the game has exited. The arguments pass through a shell, so a path with spaces
// needs quotes of its own, as the data folder test gives it.
GameRun RunGame(const std::string& arguments) {
    GameRun run;
    const std::string command = std::string("'") + DRENN_APP_PATH + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A drenn-backend process on an ephemeral port; its printed address is read from its output.
class BackendProcess {
public:
    // Returns once the backend has printed its first line or ended. On any failure address stays
    // empty, so tests assert on it before they use the process.
    explicit BackendProcess(const std::filesystem::path& db, bool control = false) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe. It has no use for the
        // read end, which the next action closes.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string dbArg = db.string();
        // Port 0 lets the system choose a free port, so parallel runs don't collide. Without
        // control the eighth entry is already the null that ends the list, and the last one goes
        // unread.
        const char* argv[] = {DRENN_BACKEND_PATH,
                              "--listen",
                              "127.0.0.1",
                              "--port",
                              "0",
                              "--db",
                              dbArg.c_str(),
                              control ? "--control" : nullptr,
                              nullptr};
        if (posix_spawn(&m_Pid, DRENN_BACKEND_PATH, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its copy of the write end. While it is open the pipe never reports
        // its end, and the reads here and in Stop would block after the child has gone.
        close(fds[1]);
        m_Output = fdopen(fds[0], "r");
        std::array<char, 256> line{};
        // Blocks until the line comes (the process prints it once it listens) or the process ends.
        if (m_Output && fgets(line.data(), static_cast<int>(line.size()), m_Output)) {
            std::smatch match;
            const std::string text = line.data();
            if (std::regex_search(text, match, std::regex("listening on (http://127\\.0\\.0\\.1:[0-9]+)")))
                address = match[1];
        }
    }
    ~BackendProcess() { Stop(); }

    // Signals it and returns its exit code.
    int Stop() {
        // Makes a second call harmless: the destructor calls Stop again after a test already has,
        // and finds no process left.
        if (m_Pid <= 0) return -1;
        kill(m_Pid, SIGTERM);
        int status = 0;
        // Waiting collects the exit status and leaves no zombie. The remaining output is read
        // afterwards, up to the end of the pipe.
        waitpid(m_Pid, &status, 0);
        m_Pid = -1;
        if (m_Output) {
            std::array<char, 256> line{};
            while (fgets(line.data(), static_cast<int>(line.size()), m_Output)) rest += line.data();
            fclose(m_Output);
            m_Output = nullptr;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string address;
    // Filled by Stop, so it is empty while the process runs.
    std::string rest;  // what it printed after its address

private:
    pid_t m_Pid = -1;
    FILE* m_Output = nullptr;
};

class ProcessTest : public testing::ServerTest {};

TEST_F(ProcessTest, ABackendProcessServesTheSignInAndTheGameUsesIt) {
    BackendProcess process(dir / "process.sqlite");
    ASSERT_FALSE(process.address.empty());
    // Replaces the client that the fixture installed for its in-process server, so the sign-ins
    // below go to the spawned process.
    platform::BackendService::Install(std::make_shared<platform::HttpBackendService>(process.address));
    const platform::LoginResult login = SignInDevice("process-device-1");
    EXPECT_TRUE(login.NewlyCreated);
    EXPECT_EQ(SignInDevice("process-device-1").PlayerId, login.PlayerId);

    const GameRun game = RunGame("--headless --scenario backend --backend " + process.address);
    EXPECT_EQ(game.exitCode, 0) << game.output;
    EXPECT_NE(game.output.find("sign-in again: account A, existing"), std::string::npos) << game.output;
    // Stop has to come before the checks on rest, which hold the log of the whole session,
    // including the game's requests.
    EXPECT_EQ(process.Stop(), 0) << "stops cleanly on a signal";
    EXPECT_NE(process.rest.find("stopped"), std::string::npos);
    EXPECT_EQ(process.rest.find(login.SessionTicket), std::string::npos);
    EXPECT_EQ(process.rest.find("process-device-1"), std::string::npos);
}

TEST_F(ProcessTest, ControlRoutesOfAProcessAndARefusedFile) {
    {
        BackendProcess process(dir / "control.sqlite", true);
        ASSERT_FALSE(process.address.empty());
        engine::HttpRequest request;
        request.method = "POST";
        request.url = process.address + "/control/now";
        request.body = "{}";
        auto answer = Await(engine::Http::SendAsync(request));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_NE(answer->body.find("\"now\""), std::string::npos);
        EXPECT_EQ(process.Stop(), 0);
    }
    const std::filesystem::path corrupt = dir / "corrupt.sqlite";
    // 2048 bytes of one letter are no SQLite file. The backend must refuse it with exit code 1 and
    // leave the bytes as they were.
    std::ofstream(corrupt, std::ios::binary) << std::string(2048, 'q');
    const std::string before = testing::ReadBytes(corrupt);
    const GameRun refused = [&] {
        GameRun run;
        const std::string command =
            std::string("'") + DRENN_BACKEND_PATH + "' --port 0 --db '" + corrupt.string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 512> buffer{};
        while (pipe && fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
        // Without a pipe there is nothing to close, and a status of -1 does not count as a normal
        // exit.
        const int status = pipe ? pclose(pipe) : -1;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }();
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("corrupt"), std::string::npos) << refused.output;
    EXPECT_EQ(testing::ReadBytes(corrupt), before);
}

TEST_F(ProcessTest, TheBackendScenarioPrintsTheSameTraceTwiceAndNoSecrets) {
    const GameRun first = RunGame("--headless --scenario backend");
    const GameRun second = RunGame("--headless --scenario backend");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
    const char* steps[] = {"sign-in by device identifier: account A, newly created",
                           "title data: ", "catalog All_1: ", "pullInfo: server clock answered",
                           "sign-in again: account A, existing"};
    for (const char* step : steps) EXPECT_NE(first.output.find(step), std::string::npos) << step;
    // The test asks for the device identifier on the same machine as the game, so it can look for
    // the exact value.
    EXPECT_EQ(first.output.find(platform::DeviceBridge::DeviceUniqueIdentifier()), std::string::npos);
    EXPECT_FALSE(std::regex_search(first.output, std::regex("[0-9a-f]{32}"))) << "no ticket";
    EXPECT_FALSE(std::regex_search(first.output, std::regex("[0-9A-F]{16}"))) << "no player id";
}

TEST_F(ProcessTest, TheCloudFunctionsScenarioCallsEveryFunctionBothWaysAndPrintsTheSameTraceTwice) {
    const GameRun first = RunGame("--headless --scenario cloud-functions");
    const GameRun second = RunGame("--headless --scenario cloud-functions");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
    // These functions can be refused, so the trace must show one success and one refusal for each.
    // Those in the next list are checked for success alone.
    const char* both[] = {
        "getPlayerInfoSmall",   "enterGame", "gameOver",         "openCrate",          "convertSCtoHC",
        "onRewaredVideo",       "ftueCheck", "changePlayerName", "buyEnergy",          "upgradeItem",
        "equipItems",           "fuseItems", "buySkill",         "collectDailyReward", "collectTimeReward",
        "collectChapterReward", "revive"};
    for (const char* function : both) {
        EXPECT_NE(first.output.find(std::string(function) + ": success"), std::string::npos) << function;
        EXPECT_NE(first.output.find(std::string(function) + ": refused"), std::string::npos) << function;
    }
    // Five refills at 20 hard currency each use up exactly the 100 a new account starts with.
    for (const char* function : {"getAllUserData: success", "pullInfo: success", "getEnergy: success",
                                 "resetProfile: success", "buyEnergy: success x5; HC 100 -> 0"}) {
        EXPECT_NE(first.output.find(function), std::string::npos) << function;
    }
    EXPECT_EQ(first.output.find("failed"), std::string::npos) << first.output;
    // Sixteen lower-case digits are enough to fail here, against 32 in the backend scenario,
    // because keys and instance ids must stay out as well.
    EXPECT_FALSE(std::regex_search(first.output, std::regex("[0-9a-f]{16}"))) << "no ticket, key or instance id";
    EXPECT_FALSE(std::regex_search(first.output, std::regex("[0-9A-F]{16}"))) << "no player id";
}

TEST_F(ProcessTest, TheConnectionScenarioPrintsTheSameTraceTwice) {
    const GameRun first = RunGame("--headless --scenario connection");
    const GameRun second = RunGame("--headless --scenario connection");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
    const char* steps[] = {"version2.html: version 1, attempt 0",
                           "status.html: ok, attempt 0",
                           "status.html: HTTP 503, attempt 1",
                           "overlay: NotConnected",
                           "time scale 0",
                           "status.html: HTTP 503, attempt 4",
                           "overlay: hidden",
                           "time scale 1",
                           "application back",
                           "status.html: um, attempt 0",
                           "overlay: UnderMaintenance (locked)",
                           "connection scenario done"};
    // Each search starts where the previous step was found, which proves the order. A missing step
    // leaves the position alone, so the later ones are still checked and reported.
    std::size_t at = 0;
    for (const char* step : steps) {
        const std::size_t found = first.output.find(step, at);
        EXPECT_NE(found, std::string::npos) << step << " in order\n" << first.output;
        if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(first.output.find("unexpected"), std::string::npos) << first.output;
    EXPECT_EQ(RunGame("--headless --scenario connection --backend http://127.0.0.1:1").exitCode, 2);
}

TEST_F(ProcessTest, TheGameKeepsItsBackendStoreInTheDataFolder) {
    // The data folder lies inside the fixture's temporary one and is deleted with it.
    const GameRun run = RunGame("--scenario demo --headless --frames 5 --data-dir '" + (dir / "data").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "backend.sqlite"));
    EXPECT_EQ(RunGame("--backend ftp://x").exitCode, 2);
}

}  // namespace
}  // namespace drennvale

#pragma once
// Runs the game executable with arguments and collects what it prints (standard output and errors).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace content {

// The exit code, or -1 when the program could not be run or did not exit normally.
inline int RunApp(const std::string& arguments, std::string& output) {
    const std::string command = std::string("'") + DRENN_APP_PATH + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace content

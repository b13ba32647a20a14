#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace {
// Process-wide engine settings start every test from their defaults.
class ResetGlobals : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::Application::Reset();
        engine::Random::Reset();
    }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // No test may touch the user's own preferences: a test that forgets its temporary store gets this one.
    std::string folder = (std::filesystem::temp_directory_path() / "drenn-tests-XXXXXX").string();
    if (mkdtemp(folder.data())) setenv("DRENN_PREFS_FILE", (folder + "/prefs.json").c_str(), 1);
    // Tests assert on captured log lines; anything logged outside a capture shows only when it is an error.
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetGlobals);
    int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

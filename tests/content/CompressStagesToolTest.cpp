/*
 * Runs the stage compressor as a separate process and judges it by its output and exit status. One
 * test unpacks the table made from the real stage folder and compares each entry with its source
 * file; the other feeds it a file nested far too deeply and expects an orderly refusal.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>
#include <sys/wait.h>

#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "game/core/utilities/StringCompress.h"

namespace {
namespace fs = std::filesystem;

// Runs the command through the shell and returns its standard output with the raw wait status, or
// -1 if the pipe cannot be opened. The status is not the exit code: an exit with 1 arrives as 256
// on Linux, so callers decode it with the W macros or compare it with 0.
std::pair<std::string, int> RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {"", -1};
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    return {output, pclose(pipe)};
}

TEST(CompressStagesToolTest, EveryStageOfTheFolderComesBackFromItsCompressedEntry) {
    const fs::path stages = fs::path(DRENN_CONTENT_DIR) / "resources" / "Stages";
    // Error output is not redirected here, because everything captured is decompressed as it
    // stands.
    const auto [output, status] = RunCommand(std::string("'") + DRENN_COMPRESS_PATH + "' '" + stages.string() + "'");
    ASSERT_EQ(status, 0) << output;
    // The whole table is one gzip + Base64 text; inside, each stage's layout is its JSON text.
    const auto decompressed = drennvale::StringCompress::Decompress(output);
    ASSERT_TRUE(decompressed.has_value());
    engine::Json table;
    ASSERT_TRUE(engine::ParseJson(*decompressed, table));
    ASSERT_TRUE(table.is_object());

    int files = 0;
    for (const auto& chapter : fs::directory_iterator(stages)) {
        if (!chapter.is_directory()) continue;
        for (const auto& stage : fs::directory_iterator(chapter.path())) {
            if (stage.path().extension() != ".json") continue;
            ++files;
            // Keys are the folder and the file name without extension, such as chapter01/stage01.
            const std::string key = chapter.path().filename().string() + "/" + stage.path().stem().string();
            ASSERT_TRUE(table.contains(key)) << key;
            engine::Json fromTable;
            ASSERT_TRUE(engine::ParseJson(table[key].get<std::string>(), fromTable)) << key;
            const auto original = engine::Resources::LoadJson("Stages/" + key);
            ASSERT_TRUE(original.has_value()) << key;
            // Parsed values are compared, so differences in whitespace do not count.
            EXPECT_EQ(fromTable, *original) << key;
        }
    }
    EXPECT_GT(files, 0);
    // Every file was found in the table above, so equal counts also rule out extra entries.
    EXPECT_EQ(static_cast<int>(table.size()), files);
}
TEST(CompressStagesToolTest, AStageFileNestedTooDeeplyIsRefusedWithAMessage) {
    std::string pattern = (fs::temp_directory_path() / "drenn-stages-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the path is read from pattern only
    // afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    fs::create_directories(folder / "chapter01");
    const int depth = 200000;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool reads it.
    std::ofstream(folder / "chapter01" / "stage01.json") << std::string(depth, '[') << std::string(depth, ']');
    const auto [output, status] =
        RunCommand(std::string("'") + DRENN_COMPRESS_PATH + "' '" + folder.string() + "' 2>&1");
    std::error_code ec;
    // Removed before the assertions, since a failed ASSERT leaves the test at once.
    fs::remove_all(folder, ec);
    // A crash on the deep nesting would show as a signal or as a shell code above 128, so both
    // checks are needed to prove a deliberate exit.
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(output.find("nested deeper than 256 levels"), std::string::npos) << output;
}
}  // namespace

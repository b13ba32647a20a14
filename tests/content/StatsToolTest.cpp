/*
 * Runs the built stats tool as a separate process on fixture files and checks its printed text and
 * exit status. The commands end in `2>&1`, so error messages arrive in the same captured output.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Runs a command and returns its standard output and exit status.
std::pair<std::string, int> RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    // No process was started, so -1 serves as a failing status.
    if (!pipe) return {"", -1};
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    // This is the wait status and not the bare exit code, so tests compare it only with zero.
    const int status = pclose(pipe);
    return {output, status};
}

// The quotes keep a path with spaces together as one shell argument.
std::string Fixture(const char* name) { return std::string("'") + DRENN_FIXTURES_DIR + "/data/" + name + "'"; }

TEST(StatsToolTest, PrintsTheMidGamePlayersDerivedStats) {
    const auto [output, status] =
        RunCommand(std::string("'") + DRENN_STATS_PATH + "' --title-data " + Fixture("titledata.json") + " --profile " +
                   Fixture("profile_midgame.json") + " --catalog " + Fixture("catalog.json") + " 2>&1");
    // The parts give 43.68 + 4 + 4 = 51.68, printed as 51. The multiplier works on the unrounded
    // value: 51.68 x 1.5 = 77.52, printed as 77.
    EXPECT_EQ(status, 0) << output;
    // Armor plate (catalog: 12 per level) 136 + 13, helmet 93.6 + 9, Vitality 150; the AK at rarity 1 and
    // level 4 is 43.68 + 4 (Berserker 10) + 4 (Lethal), x 1.5 from the catalog.
    EXPECT_EQ(output,
              "player: Sergeant\n"
              "level: 5\n"
              "hit points: 1001\n"
              "weapon: Ak47\n"
              "damage: 51\n"
              "damage with multiplier: 77\n"
              "magazine bonus: 0.135\n"
              "fire-rate bonus: 0.100\n"
              "tech bonus: melee 6.500, range 0.000, air 6.000, ground 0.000\n"
              "can upgrade: yes\n"
              "can fuse: yes\n"
              "can buy skill: no\n");
}

TEST(StatsToolTest, ANewPlayerHasTheBaseStats) {
    const auto [output, status] =
        RunCommand(std::string("'") + DRENN_STATS_PATH + "' --profile " + Fixture("profile_new.json") + " 2>&1");
    EXPECT_EQ(status, 0) << output;
    // Without title data or a catalog the tool still has to print these base values.
    EXPECT_NE(output.find("hit points: 600\n"), std::string::npos) << output;
    EXPECT_NE(output.find("weapon: Pistol\n"), std::string::npos) << output;
    EXPECT_NE(output.find("damage: 30\n"), std::string::npos) << output;
}

TEST(StatsToolTest, AMissingFileFails) {
    const auto [output, status] =
        RunCommand(std::string("'") + DRENN_STATS_PATH + "' --profile /nonexistent.json 2>&1");
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("cannot read"), std::string::npos) << output;
}

}  // namespace

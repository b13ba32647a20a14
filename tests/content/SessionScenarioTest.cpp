// The session, run as the game's executable in data folders of the test's own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/data/Json.h"
#include "engine/data/TextFile.h"
#include "platform/device/DeviceBridge.h"
#include "tests/content/AppRun.h"

namespace content {
namespace {

// A data folder of the test's own, removed afterwards.
class Folder {
public:
    Folder() {
        std::string path = (std::filesystem::temp_directory_path() / "drenn-session-test-XXXXXX").string();
        if (mkdtemp(path.data())) m_Path = path;
    }
    ~Folder() {
        std::error_code ignored;
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ignored);
    }
    const std::filesystem::path& path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

struct Launch {
    int exitCode = -1;
    std::string output;
    std::vector<std::string> lines;
};

Launch Session(const Folder& folder, int seed = 1) {
    Launch launch;
    launch.exitCode = RunApp(
        "--headless --scenario session --seed " + std::to_string(seed) + " --data-dir '" + folder.path().string() + "'",
        launch.output);
    std::istringstream text(launch.output);
    for (std::string line; std::getline(text, line);) launch.lines.push_back(line);
    return launch;
}

bool Has(const Launch& launch, const std::string& fragment) {
    return launch.output.find(fragment) != std::string::npos;
}

// The lines of a profile block ("profile at sign-in", "profile at quit"): its heading's line without the
// time stamp, then its indented lines.
std::vector<std::string> Profile(const Launch& launch, const std::string& heading) {
    std::vector<std::string> block;
    for (size_t i = 0; i < launch.lines.size(); ++i) {
        if (launch.lines[i].rfind(heading + ":", 0) != 0) continue;
        block.push_back(launch.lines[i]);
        for (size_t j = i + 1; j < launch.lines.size() && launch.lines[j].rfind("  ", 0) == 0; ++j)
            block.push_back(launch.lines[j]);
        break;
    }
    return block;
}

// The part of a profile line before `end` (the energy, which refills between launches).
std::string Before(const std::string& line, const std::string& end) { return line.substr(0, line.find(end)); }

// What must hold of every launch: it ends well, logs no error and prints no secret.
void ExpectClean(const Launch& launch, const Folder& folder) {
    EXPECT_EQ(launch.exitCode, 0) << launch.output;
    EXPECT_TRUE(Has(launch, "\nsession done\n")) << launch.output;
    EXPECT_FALSE(Has(launch, "FAILED")) << launch.output;
    EXPECT_FALSE(Has(launch, "error")) << launch.output;
    const std::string device = platform::DeviceBridge::DeviceUniqueIdentifier();
    EXPECT_FALSE(Has(launch, device)) << "the device identifier was printed";
    std::string prefs;
    ASSERT_TRUE(engine::ReadTextFile(folder.path() / "prefs.json", prefs));
    const engine::Json stored = engine::Json::parse(prefs, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    for (const auto& [key, value] : stored.items()) {
        if (value.is_string() && value.get<std::string>().size() >= 8) {
            EXPECT_FALSE(Has(launch, value.get<std::string>())) << "the stored " << key << " was printed";
        }
    }
}

TEST(SessionScenario, ANewPlayerMeetsTheGameAndTwoFreshLaunchesPrintTheSame) {
    const Folder first, second;
    const Launch a = Session(first);
    ExpectClean(a, first);
    EXPECT_TRUE(Has(a, "start-up: signed in: a new account"));
    EXPECT_TRUE(Has(a, "call sign-in by device: ok, a new account"));
    EXPECT_TRUE(Has(a, "call getAllUserData: ok"));
    EXPECT_TRUE(Has(a, "start-up: menu scene"));
    EXPECT_TRUE(Has(a, "screen shown: Maps"));
    // The first-run tutorial: its drag step, its first stage, then back to the menu through the pause popup.
    EXPECT_TRUE(Has(a, "first-run tutorial: a finger drags across the screen"));
    EXPECT_TRUE(Has(a, "stage popup opened: Paused"));
    EXPECT_TRUE(Has(a, "step taken: first-run tutorial"));
    // The chapter: energy spent, played to its match over, reported and rewarded.
    EXPECT_TRUE(Has(a, "the play button on the map: chapter 0"));
    EXPECT_TRUE(Has(a, "call enterGame: ok"));
    EXPECT_TRUE(Has(a, "energy spent: "));
    EXPECT_TRUE(Has(a, "match over: stage reached 5 of 5"));
    EXPECT_TRUE(Has(a, "call gameOver: ok"));
    EXPECT_TRUE(Has(a, "rewards shown:"));
    EXPECT_TRUE(Has(a, "step taken: chapter run"));
    // The menu: an item equipped (the loadout saved on leaving the screen), a skill bought, the sound off and on, the quit confirmed.
    EXPECT_TRUE(Has(a, "menu popup opened: EquipItemDetails"));
    EXPECT_TRUE(Has(a, "call equipItems: ok"));
    EXPECT_TRUE(Has(a, "step taken: equip and upgrade"));
    EXPECT_TRUE(Has(a, "call buySkill: ok"));
    EXPECT_TRUE(Has(a, "menu popup opened: SkillUpgraded"));
    EXPECT_TRUE(Has(a, "step taken: skill"));
    EXPECT_TRUE(Has(a, "screen shown: Settings"));
    EXPECT_TRUE(Has(a, "settingOff sprite=switchOff"));
    EXPECT_TRUE(Has(a, "step taken: settings"));
    EXPECT_TRUE(Has(a, "menu popup opened: QuitConfirmation"));
    EXPECT_TRUE(Has(a, "the quit is confirmed"));
    EXPECT_TRUE(Has(a, "step taken: quit"));
    EXPECT_FALSE(Profile(a, "profile at quit").empty());

    const Launch b = Session(second);
    ExpectClean(b, second);
    EXPECT_EQ(b.output, a.output);
}

TEST(SessionScenario, ASecondLaunchInTheSameFolderContinuesTheAccount) {
    const Folder folder;
    const Launch first = Session(folder);
    ExpectClean(first, folder);
    const Launch second = Session(folder);
    ExpectClean(second, folder);
    EXPECT_TRUE(Has(second, "start-up: signed in: this device's account"));
    EXPECT_TRUE(Has(second, "call sign-in by device: ok, an account found"));
    EXPECT_TRUE(Has(second, "step not due: first-run tutorial"));

    // Stage, items and currencies as the first launch left them.
    const std::vector<std::string> left = Profile(first, "profile at quit");
    const std::vector<std::string> found = Profile(second, "profile at sign-in");
    ASSERT_GE(left.size(), 5u);
    ASSERT_EQ(found.size(), left.size());
    EXPECT_EQ(found[0].substr(found[0].find(':')), left[0].substr(left[0].find(':')));  // level, stage, battles
    EXPECT_EQ(Before(found[1], "; energy"), Before(left[1], "; energy"));               // currencies
    for (size_t i = 2; i < left.size(); ++i) EXPECT_EQ(found[i], left[i]);              // items and the rest
    // It went on from there: one more battle.
    EXPECT_NE(Profile(second, "profile at quit")[0], left[0]);
}

}  // namespace
}  // namespace content

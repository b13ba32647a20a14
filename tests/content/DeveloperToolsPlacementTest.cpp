// Which scenes carry the developer tools: none outside developer builds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/scenes/MenuScene.h"
#include "content/scenes/StageScene.h"
#include "content/scenes/StartupScene.h"
#include "content/templates/DataTemplates.h"
#include "engine/core/TypeName.h"
#include "engine/scene/SceneManager.h"
#include "engine/template/Templates.h"
#include "engine/world/EngineFind.h"
#include "tests/content/AppRun.h"
#include "tests/game/account/AccountFixture.h"

namespace content {
namespace {

// Names as ClassNameOf gives them; a component whose class name is not in this set is ignored by
// the search below.
const std::set<std::string> kTools{"DebugHUD", "UICheats", "StatsTester", "FPSCounter", "ScreenShotTaker"};

class DeveloperToolsPlacementTest : public drennvale::testing::AccountTest {
protected:
    // The tools among the components of every loaded scene, those kept across loads included.
    std::set<std::string> ToolsLoaded() const {
        // A set, so several components of one class count once and the order in which they are
        // found does not matter.
        std::set<std::string> found;
        for (const engine::Component* component : engine.FindObjectsOfType<engine::Component>(true))
            if (const std::string name = engine::ClassNameOf(*component); kTools.contains(name)) found.insert(name);
        return found;
    }
    // Outside developer builds the argument is not read, hence maybe_unused, and the expectation
    // becomes that no tool is loaded at all.
    void ExpectTools([[maybe_unused]] const std::set<std::string>& inDeveloperBuilds) const {
#if defined(DRENN_DEVELOPER_BUILD) && DRENN_DEVELOPER_BUILD
        EXPECT_EQ(ToolsLoaded(), inDeveloperBuilds);
#else
        EXPECT_EQ(ToolsLoaded(), std::set<std::string>{});
#endif
    }
};

TEST_F(DeveloperToolsPlacementTest, TheStartupSceneHoldsOnlyTheScreenshotPlaceholder) {
    RegisterStartupScene({{"http://pages.test/"}});
    engine::SceneManager::LoadScene(0);
    StepSeconds(0.1);
    ExpectTools({"ScreenShotTaker"});
}

TEST_F(DeveloperToolsPlacementTest, TheMenuSceneHoldsTheDebugOverlayAndTheCheatsPanel) {
    // Registers the data templates only when the asset manager's template is not there yet, so
    // they are not registered twice.
    if (!engine::Templates::Exists("_AssetManager")) RegisterDataTemplates();
    AddProfile();
    RegisterMenuScene();
    // The stage's index and name are registered with an empty builder, which adds no component of
    // its own to the search.
    engine::SceneManager::Register(kStageSceneIndex, std::string(kStageScene), [] {});
    engine::SceneManager::LoadScene(menu_scene::kBuildIndex);
    StepSeconds(0.1);
    // Proves that the menu was built. Where no tools are expected, an empty scene would satisfy
    // the next check as well.
    ASSERT_NE(FindMenuRoot(), nullptr);
    ExpectTools({"DebugHUD", "UICheats"});
}

TEST_F(DeveloperToolsPlacementTest, TheStageSceneHoldsTheDebugOverlayTheFrameRateAndTheStatsTester) {
    RegisterStageScene();
    engine::SceneManager::LoadScene(std::string(kStageScene));
    StepSeconds(0.1);
    // The same guard as for the menu: finding no tools means nothing unless the stage scene is
    // really there.
    ASSERT_NE(engine::SceneManager::GetSceneByName(kStageScene), nullptr);
    ExpectTools({"DebugHUD", "FPSCounter", "StatsTester"});
}

TEST(DeveloperToolsScenarioTest, TheMenusWalkTakesInTheDeveloperToolsOnlyInDeveloperBuilds) {
    std::string out;
    ASSERT_EQ(RunApp("--headless --scenario menus", out), 0) << out;
#if defined(DRENN_DEVELOPER_BUILD) && DRENN_DEVELOPER_BUILD
    // The fragments may come in any order. Those with line breaks inside also tie a heading to the
    // line right below it.
    for (const char* line :
         {"== Developer tools ==\nDevTools\n", "== Debug overlay ==\nDevTools\n", "godModeText text=\"godMode: OFF\"",
          "useOldInput text=\"OLD INPUT: False\"", "== Cheats panel ==\nCheats\n", "btnRemoveProfile"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n---\n" << out;
#else
    // Here the words themselves must be absent from the whole output, not just the panels'
    // headings.
    for (const char* word : {"DevTools", "Developer tools", "DebugHUD", "Cheats"})
        EXPECT_EQ(out.find(word), std::string::npos) << word;
#endif
}

}  // namespace
}  // namespace content

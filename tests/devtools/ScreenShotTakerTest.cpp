// The screenshot placeholder of the start-up scene.
#include <gtest/gtest.h>

#include "content/devtools/DeveloperTools.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "engine/world/GameObject.h"
#include "game/devtools/ScreenShotTaker.h"

namespace content {
namespace {

using drennvale::Utils::ScreenShotTaker;

TEST(ScreenShotTakerTest, TheFirstSurvivesSceneLoadsAndASecondDestroysItsOwnObject) {
    engine::Engine engine;
    // The start-up scene's part that holds it, alone.
    engine::SceneManager::Register(0, "Start", [] { BuildStartupDeveloperTools(); });
    engine::SceneManager::Register(1, "Menu", [] {});
    engine::SceneManager::LoadScene(0);
    engine.Step(0.02f);
    engine::Ref<ScreenShotTaker> first = ScreenShotTaker::Instance();
    ASSERT_TRUE(first);

    engine::SceneManager::LoadScene(1);
    engine.Step(0.02f);
    EXPECT_TRUE(first) << "kept across the load";
    EXPECT_EQ(ScreenShotTaker::Instance(), first.get());

    engine::SceneManager::LoadScene(0);  // the start-up scene again, as a restart loads it
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_TRUE(first);
    EXPECT_EQ(ScreenShotTaker::Instance(), first.get());
    EXPECT_EQ(engine.FindObjectsOfType<ScreenShotTaker>(true).size(), 1u) << "the second one is gone";
    engine::SceneManager::ClearRegistry();
}

}  // namespace
}  // namespace content

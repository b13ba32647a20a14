/*
 * Checks the helpers that query live engine objects: counting active children of a transform, and
 * telling splash, menu and game scenes apart by build index. Both read the current state on each
 * call, so the tests change the objects and ask again.
 */
#include <gtest/gtest.h>

#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"
#include "engine/world/Transform.h"
#include "game/core/utilities/Utils.h"

namespace drennvale::Utils {
namespace {

// Of the three direct children, one is switched off, which leaves 2. The grandchild counts only
// when its own parent is asked.
TEST(UtilsObjects, ChildCountActiveCountsDirectChildrenByTheirOwnFlag) {
    engine::Engine engine;
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::Transform* t = root->transform();
    EXPECT_EQ(Utils::ChildCountActive(t), 0);

    engine::GameObject* a = engine::GameObject::Create("a", t);
    engine::GameObject::Create("b", t);
    engine::GameObject* hidden = engine::GameObject::Create("hidden", t);
    hidden->SetActive(false);
    engine::GameObject::Create("grandchild", a->transform());  // not a direct child
    EXPECT_EQ(Utils::ChildCountActive(t), 2);

    // A child stays counted while its parent is inactive: only its own flag matters.
    root->SetActive(false);
    EXPECT_EQ(Utils::ChildCountActive(t), 2);
    EXPECT_EQ(Utils::ChildCountActive(a->transform()), 1);
    // A null transform is accepted and counts as having no children.
    EXPECT_EQ(Utils::ChildCountActive(nullptr), 0);
}

}  // namespace
}  // namespace drennvale::Utils

namespace drennvale::Utils {
namespace {

// Index 0 is the splash scene, 1 the menu, and 2 and 7 both count as the game. Without an engine
// or a build index the three tests are false, so "not in the menu" does not imply "in the game".
TEST(UtilsObjects, SceneTestsFollowTheActiveScenesBuildIndex) {
    EXPECT_FALSE(InSplash() || InMenu() || InGame()) << "no engine";
    engine::Engine engine;
    EXPECT_FALSE(InSplash() || InMenu() || InGame()) << "a scene made in code has no build index";

    struct Case {
        int buildIndex;
        bool splash, menu, game;
    };
    for (const Case& c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, false, true},
                          Case{7, false, false, true}}) {
        engine::Scene* scene = engine.CreateScene("scene", c.buildIndex);
        engine.ActivateScene(scene);
        engine.SetActiveScene(scene);
        EXPECT_EQ(InSplash(), c.splash) << c.buildIndex;
        EXPECT_EQ(InMenu(), c.menu) << c.buildIndex;
        EXPECT_EQ(InGame(), c.game) << c.buildIndex;
    }
}

}  // namespace
}  // namespace drennvale::Utils

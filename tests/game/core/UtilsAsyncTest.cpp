/*
 * Runs two coroutine helpers under a stepped engine: one that slides a scroll view's content to a
 * goal, and one that wraps an engine operation in a task. Both tests look at the state before the
 * first frame, part way or at the end, since the helpers advance only as frames are stepped.
 */
#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/core/utilities/UtilsAsync.h"

using namespace engine;

namespace {
// An empty component whose one use is to give StartRoutine an object to run on.
class Host : public Kestrane {};
}  // namespace

TEST(UtilsAsync, AnimateScrollerSlidesInAThirdOfASecondWithTheScrollViewOff) {
    Engine engine;
    RectTransform* canvas = RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<Canvas>();
    RectTransform* viewport = RectTransform::Create("Viewport", canvas);
    RectTransform* content = RectTransform::Create("Content", viewport);
    content->SetAnchoredPosition({0, 40});
    ScrollRect* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    // A nonzero velocity, so that the zero check below proves the routine cleared it.
    scroll->SetVelocity({100, 0});
    Host* host = GameObject::Create("host")->AddComponent<Host>();

    host->StartRoutine(drennvale::Utils::AnimateScroller(scroll, -300.0f));
    // Checked before a frame has run: the routine's opening part must execute inside StartRoutine
    // itself.
    EXPECT_FALSE(scroll->enabled());
    EXPECT_EQ(scroll->velocity(), Vector2::zero);
    engine.StepFrames(10, 0.02f);  // 0.2 s: 60% of the way
    EXPECT_NEAR(content->anchoredPosition().x, -180.0f, 0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 40.0f);
    EXPECT_FALSE(scroll->enabled());
    engine.StepFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -300.0f);  // lands on the goal, not on the last step
    EXPECT_TRUE(scroll->enabled());
}

TEST(UtilsAsync, GetAwaiterCompletesWithTheOperation) {
    SceneManager::Register(5, "utils_async_scene", [] { GameObject::Create("in scene"); });
    Engine engine;
    AsyncOperation* op = SceneManager::LoadSceneAsync("utils_async_scene", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    Task<AsyncOperation*> task = drennvale::Utils::GetAwaiter(*op);
    EXPECT_FALSE(task.isCompleted());
    engine.StepFrames(6, 0.02f);
    ASSERT_TRUE(task.isCompleted());
    EXPECT_EQ(task.Result(), op);
    // The scene registry is static and would otherwise carry this entry into later tests.
    SceneManager::ClearRegistry();
}

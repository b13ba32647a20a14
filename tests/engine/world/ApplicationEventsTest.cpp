/*
 * Drives pause, resume and quit through a live engine and checks which components hear them, then
 * checks that a quit request stops frame stepping. Each Listener keeps its callbacks in order, so
 * the comparison covers their order as well as their delivery.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

using namespace engine;

namespace {
class Listener : public Kestrane {
public:
    std::vector<std::string> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
};
}  // namespace

TEST(ApplicationEvents, PauseResumeAndQuitReachEnabledComponentsOfActiveObjects) {
    Engine engine;
    Listener* live = GameObject::Create("live")->AddComponent<Listener>();
    Listener* disabled = GameObject::Create("disabled")->AddComponent<Listener>();
    disabled->SetEnabled(false);
    GameObject* hidden = GameObject::Create("hidden");
    Listener* inactive = hidden->AddComponent<Listener>();
    hidden->SetActive(false);

    // Each simulated change brings two callbacks, focus before pause state: true gives blur then
    // pause, false gives focus then resume.
    Application::SimulatePause(true);
    Application::SimulatePause(false);
    engine.DispatchApplicationQuit();
    EXPECT_EQ(live->calls, (std::vector<std::string>{"blur", "pause", "focus", "resume", "quit"}));
    EXPECT_TRUE(disabled->calls.empty());
    EXPECT_TRUE(inactive->calls.empty());
}

TEST(ApplicationEvents, AQuitRequestEndsSteppedFrames) {
    Engine engine;
    engine.StepFrames(3, 0.02f);
    Application::Quit();
    // None of these ten frames may run, so the count stays at the 3 stepped before the request.
    engine.StepFrames(10, 0.02f);
    EXPECT_EQ(engine.time().frameCount, 3);
}

/*
 * Steps a headless engine through the start-up scene until the menu scene loads or the frame
 * budget runs out, collecting a trace line for each step reached. RunStartupScenario owns the
 * engine and registers scene 1 as a stub that only sets a flag. StepStartup installs the assets,
 * loads scene 0 and polls that flag after every frame.
 */
#include "app/StartupScenario.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "content/scenarios/StartupSteps.h"
#include "content/scenes/StartupScene.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"
#include "engine/world/Time.h"
#include "game/data/AssetManager.h"
#include "game/data/AssetStore.h"
#include "server/BackendServer.h"

namespace app {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 60;  // a minute of simulated time

}  // namespace

bool StepStartup(engine::Engine& engine, server::BackendServer& server, std::vector<std::string>& trace,
                 const std::function<bool()>& menuReached, const std::function<void()>& beforeFrame) {
    auto assets = std::make_shared<drennvale::AssetManager>();
    assets->Load();
    drennvale::AssetStore::Install(assets);
    content::RegisterStartupScene({{server.address() + "/"}});

    content::StartupSteps steps(menuReached);

    engine::SceneManager::LoadScene(0);
    bool menu = false;
    for (int frame = 0; frame < kMaxFrames && !menu; ++frame) {
        if (beforeFrame) beforeFrame();
        // Real answers arrive before simulated time moves on, so every run steps alike.
        engine::Http::WaitIdle(std::chrono::seconds(15));
        engine.Step(kStep);
        // Stamped after the step, so the time is that of the frame just run: a step seen at 1.5 s
        // prints as "[  1.50 s] ".
        for (const std::string& step : steps.Reached()) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "[%6.2f s] ", engine::Time::realtimeSinceStartupAsDouble());
            trace.push_back(stamp + step);
        }
        menu = menuReached();
    }
    for (const std::string& step : steps.Missing()) trace.push_back("not reached: " + step);
    return menu;
}

std::vector<std::string> RunStartupScenario(server::BackendServer& server, bool& ok) {
    std::vector<std::string> trace;
    engine::Engine engine;
    engine::SceneManager::ClearRegistry();
    bool menu = false;
    engine::SceneManager::Register(1, "Menu", [&menu] { menu = true; });
    trace.push_back("start-up scenario");
    ok = StepStartup(engine, server, trace, [&menu] { return menu; });
    trace.push_back(ok ? "start-up scenario done" : "start-up scenario failed");
    // The stub holds a reference to the local `menu`, so it must leave the registry before this
    // function returns.
    engine::SceneManager::ClearRegistry();
    // Lets requests still under way end before the engine goes and the caller stops the server.
    engine::Http::WaitIdle(std::chrono::seconds(15));
    return trace;
}

}  // namespace app

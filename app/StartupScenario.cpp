#include "app/StartupScenario.h"

#include <chrono>
#include <cstdio>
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

std::vector<std::string> RunStartupScenario(server::BackendServer& server, bool& ok) {
    std::vector<std::string> trace;
    ok = false;
    engine::Engine engine;
    auto assets = std::make_shared<drennvale::AssetManager>();
    assets->Load();
    drennvale::AssetStore::Install(assets);
    engine::SceneManager::ClearRegistry();
    content::RegisterStartupScene({{server.address() + "/"}});
    bool menu = false;
    engine::SceneManager::Register(1, "Menu", [&menu] { menu = true; });

    content::StartupSteps steps([&menu] { return menu; });

    trace.push_back("start-up scenario");
    engine::SceneManager::LoadScene(0);
    for (int frame = 0; frame < kMaxFrames && !menu; ++frame) {
        // Real answers arrive before simulated time moves on, so every run steps alike.
        engine::Http::WaitIdle(std::chrono::seconds(15));
        engine.Step(kStep);
        for (const std::string& step : steps.Reached()) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "[%6.2f s] ", engine::Time::realtimeSinceStartupAsDouble());
            trace.push_back(stamp + step);
        }
    }
    ok = menu;
    for (const std::string& step : steps.Missing()) trace.push_back("not reached: " + step);
    trace.push_back(ok ? "start-up scenario done" : "start-up scenario failed");
    engine::SceneManager::ClearRegistry();
    engine::Http::WaitIdle(std::chrono::seconds(15));
    return trace;
}

}  // namespace app

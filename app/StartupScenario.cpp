#include "app/StartupScenario.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "content/scenes/StartupScene.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"
#include "engine/world/Time.h"
#include "game/account/MyProfile.h"
#include "game/data/AssetManager.h"
#include "game/data/AssetStore.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/services/ConnectionStatus.h"
#include "server/BackendServer.h"

namespace app {
namespace {

using drennvale::MyProfile;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 60;  // a minute of simulated time

// One watched step: its line is printed in the frame its test first holds.
struct Milestone {
    const char* line;
    std::function<bool()> reached;
    bool done = false;
};

}  // namespace

bool StepStartup(engine::Engine& engine, server::BackendServer& server, std::vector<std::string>& trace,
                 const std::function<bool()>& menuReached, const std::function<void()>& beforeFrame) {
    auto assets = std::make_shared<drennvale::AssetManager>();
    assets->Load();
    drennvale::AssetStore::Install(assets);
    content::RegisterStartupScene({{server.address() + "/"}});

    bool newAccount = false;
    Milestone steps[] = {
        {"start-up scene", [] { return MyProfile::Instance() != nullptr; }},
        {"connected", [] { return drennvale::ConnectionStatus::connected; }},
        {"signed in",
         [&] {
             MyProfile* profile = MyProfile::Instance();
             if (!profile || !profile->accountInfoReady) return false;
             newAccount = profile->newlyCreated;
             return true;
         }},
        {"title data", [] { return drennvale::TitleData::loaded; }},
        {"profile loaded", [] { return drennvale::PlayerProfile::loaded; }},
        {"catalog", [] { return drennvale::Catalog::loaded; }},
        {"menu scene", menuReached},
    };

    engine::SceneManager::LoadScene(0);
    bool menu = false;
    for (int frame = 0; frame < kMaxFrames && !menu; ++frame) {
        if (beforeFrame) beforeFrame();
        // Real answers arrive before simulated time moves on, so every run steps alike.
        engine::Http::WaitIdle(std::chrono::seconds(15));
        engine.Step(kStep);
        for (Milestone& step : steps) {
            if (step.done || !step.reached()) continue;
            step.done = true;
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "[%6.2f s] ", engine::Time::realtimeSinceStartupAsDouble());
            std::string line = stamp + std::string(step.line);
            if (&step == &steps[2]) line += newAccount ? ": a new account" : ": this device's account";
            trace.push_back(line);
        }
        menu = menuReached();
    }
    for (const Milestone& step : steps)
        if (!step.done) trace.push_back(std::string("not reached: ") + step.line);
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
    engine::SceneManager::ClearRegistry();
    engine::Http::WaitIdle(std::chrono::seconds(15));
    return trace;
}

}  // namespace app

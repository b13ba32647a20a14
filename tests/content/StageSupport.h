#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/scenes/StageScene.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/Const.h"
#include "game/data/PlayerProfile.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/ui/PopupType.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/popups/UIPopupResumeProgress.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/FakeBackendService.h"

namespace content {

// The shipped stage scene on a fresh engine, with a fake backend, a temporary preferences store and a
// player nothing can hurt (the runs here are about the flow, not the fight).
class StageRunFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 64.0f;
    static constexpr int kMenuIndex = 1;

    void SetUp() override {
        drennvale::PlayerProfile::Reset();
        drennvale::MyProfile::Reset();
        drennvale::GameProgress::Reset();
        drennvale::GameProgress::saving = false;
        drennvale::CEnemyHealth::ResetStatics();
        engine::Random::InitState(7);
        backend = std::make_shared<platform::FakeBackendService>();
        platform::BackendService::Install(backend);
        drennvale::Const::godMode = true;
        RegisterStageScene();
    }
    void TearDown() override {
        drennvale::Const::godMode = false;
        platform::BackendService::Install(nullptr);
        drennvale::PlayerProfile::Reset();
        drennvale::MyProfile::Reset();
        drennvale::GameProgress::Reset();
        drennvale::CEnemyHealth::ResetStatics();
    }

    // A signed-in player who has played before, with energy.
    static void LoadedProfile(int battles = 3) {
        drennvale::PlayerProfile::loaded = true;
        drennvale::PlayerProfile::battles = battles;
        drennvale::PlayerProfile::energyData.energy = 20;
        drennvale::PlayerProfile::energyData.maxEnergy = 20;
    }

    // The stage scene alone (the stage's own start decides what happens), then its first frames.
    void LoadStageScene() {
        engine::SceneManager::LoadScene(std::string(kStageScene));
        Frames(3);
        Bind();
    }

    // The menu scene at build index 1 (its root, its popups and the resume offer) with the stage scene
    // loaded beside it, as the menu does.
    void LoadMenuAndStage() {
        engine::SceneManager::Register(kMenuIndex, "menu", [] {
            engine::GameObject* root = engine::GameObject::Create("MainMenu");
            root->AddComponent<drennvale::UIMainMenu>();
            engine::GameObject* popups = engine::GameObject::Create("Popups", root->transform());
            popups->AddComponent<drennvale::UIPopupManagerMain>();
            engine::GameObject* resume = engine::GameObject::Create("ResumeProgress", popups->transform());
            resume->AddComponent<drennvale::UIPopupResumeProgress>();
            resume->SetActive(false);
            // The popup the stage's revive shows alone over the stage when the hard currency is short.
            engine::GameObject* shortHC = engine::GameObject::Create("InsufficientHC", popups->transform());
            shortHC->AddComponent<drennvale::UIPopup>()->popupType = drennvale::PopupType::InsufficientHC;
            shortHC->SetActive(false);
        });
        // The menu root serves only beside the start-up scene's profile service.
        if (!drennvale::MyProfile::Instance())
            engine::GameObject::Create("MyProfile")->AddComponent<drennvale::MyProfile>();
        engine::SceneManager::LoadScene(kMenuIndex);
        Frames(1);
        engine::SceneManager::LoadSceneAsync(std::string(kStageScene), engine::LoadSceneMode::Additive);
        Until([] { return drennvale::StageManager::Instance() != nullptr; }, 20);
        Frames(3);
        Bind();
    }

    void Bind() {
        stages = drennvale::StageManager::Instance();
        game = drennvale::Game::Current();
        enemies = drennvale::EnemiesManager::Instance();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    // Steps until `done` holds; false after `maxFrames`.
    bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.Step(kDt);
        }
        return done();
    }

    // Kills whatever is alive each frame until the stage is cleared; the game time of the clear.
    float ClearStage() {
        const bool cleared = Until(
            [&] {
                if (game->stageCleared()) return true;
                enemies->OnKillAllEnemies();
                return false;
            },
            64 * 60);
        EXPECT_TRUE(cleared) << "the stage did not clear";
        return engine::Time::time();
    }

    engine::Engine engine;
    engine::ScopedTempPrefs prefs;
    std::shared_ptr<platform::FakeBackendService> backend;
    drennvale::StageManager* stages = nullptr;
    drennvale::Game* game = nullptr;
    drennvale::EnemiesManager* enemies = nullptr;
};

}  // namespace content

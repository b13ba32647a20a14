#pragma once
// The menu as the game ships it, on a fresh engine: the menu scene from its builder, the start-up
// scene's profile service, title data and a profile fixture applied, the scripted backend fake. Widgets
// are found by path under the menu root and tapped through the event system at the centre of their
// rectangle, so a hidden, covered or non-interactable control cannot be tapped.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/scenes/MenuScene.h"
#include "content/scenes/MenuTaps.h"
#include "content/templates/DataTemplates.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/template/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceDump.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/account/MyProfile.h"
#include "game/data/AssetStore.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/services/ConnectionStatus.h"
#include "game/stage/GameProgress.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/FakeBackendService.h"
#include "tests/game/data/DataModelFixture.h"

namespace content {

class MenuFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 64.0f;
    static constexpr int kStageIndex = 2;

    void SetUp() override {
        drennvale::testing::ResetDataModel();
        drennvale::GameProgress::Reset();
        engine::Resources::ResetRoot();
        engine::Screen::Reset();
        engine::Random::InitState(7);
        backend = std::make_shared<platform::FakeBackendService>();
        platform::BackendService::Install(backend);
        if (!engine::Templates::Exists("_AssetManager")) RegisterDataTemplates();
        RegisterMenuScene();
        // The stage scene is its own subsystem; the menu's loader gets an empty one unless a test asks.
        engine::SceneManager::Register(kStageIndex, "game", [] {});
        engine::EventSystem::current().SetRoutesInput(false);
    }
    void TearDown() override {
        drennvale::testing::ResetDataModel();
        drennvale::GameProgress::Reset();
        engine::Screen::Reset();
    }

    // The title data, the catalog and a profile (tests/fixtures/data/), applied as the sign-in would.
    static void ApplyTitleData() {
        ASSERT_TRUE(drennvale::TitleData::SetTitleData(drennvale::testing::TitleFixture()));
    }
    static void ApplyCatalog() {
        ASSERT_TRUE(drennvale::Catalog::Apply(
            drennvale::testing::DecodeFixture<platform::GetCatalogItemsResult>("catalog.json")));
        drennvale::Catalog::loaded = true;
    }
    static void ApplyProfile(const std::string& fixture = "profile_midgame.json") {
        ASSERT_TRUE(drennvale::PlayerProfile::SetData(
            drennvale::testing::DecodeFixture<drennvale::Json::PlayerProfile>(fixture)));
    }
    // Title data, catalog and the mid-game profile.
    static void SignedIn(const std::string& fixture = "profile_midgame.json") {
        ApplyTitleData();
        ApplyCatalog();
        ApplyProfile(fixture);
    }

    // The profile service (the menu root needs it), then the menu scene; with `firstFrame` also the
    // menu's first frame, after which the map is shown.
    void LoadMenu(bool firstFrame = true) {
        if (!drennvale::MyProfile::Instance())
            engine::GameObject::Create("MyProfile")->AddComponent<drennvale::MyProfile>();
        engine::SceneManager::LoadScene(menu_scene::kBuildIndex);
        engine.Step(kDt);  // the load takes effect at the end of this frame
        if (firstFrame) engine.Step(kDt);
    }

    // The menu root, whether shown or not.
    engine::GameObject* Root() const { return FindMenuRoot(); }
    // An object by its path under the menu root ("BottomBar/Maps/btnText"); null (a test failure) when absent.
    engine::GameObject* Find(std::string_view path) const {
        engine::GameObject* root = Root();
        engine::Transform* found = root ? root->transform()->Find(path) : nullptr;
        EXPECT_TRUE(found) << "no object at " << path;
        return found ? found->gameObject() : nullptr;
    }
    template <class T>
    T* Get(std::string_view path) const {
        engine::GameObject* object = Find(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_TRUE(component) << path << " has no such component";
        return component;
    }

    // Taps the object's centre (when it is shown); true when the tap reached it and the control it
    // reached takes taps.
    bool Tap(std::string_view path) { return TapObject(Find(path)); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
    // Steps until `done` holds; false after `maxFrames`.
    bool Until(const std::function<bool()>& done, int maxFrames = 64 * 10) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.Step(kDt);
        }
        return done();
    }
    // Answers every held backend call, a frame after each so that its continuation runs.
    int ReleaseAnswers() {
        int released = 0;
        while (backend->ReleaseNext()) {
            ++released;
            Frames(1);
        }
        return released;
    }

    // The visible interface under the path ("" for the whole menu).
    std::string Dump(std::string_view path = {}) const {
        return engine::DumpInterfaceTree(path.empty() ? Root() : Find(path));
    }

    // Sounds played so far, by clip name ("UIButtonGeneric" is 502, "UIPopupClose" 500).
    static int Played(std::string_view clip) { return engine::AudioLog::Count(clip); }

    engine::LogCapture log;
    engine::Engine engine;
    engine::AudioLog::Recording sounds;
    engine::ScopedTempPrefs prefs;
    std::shared_ptr<platform::FakeBackendService> backend;
};

}  // namespace content

#pragma once
// Shared set-up of the server-action tests: the account fixture with the title data and a mid-game
// profile applied, and a menu scene holding what the actions touch (the menu root, its popups with the
// crate popup, the top bar, the wait overlay, the store screen and the bottom bar with its Equip button).
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/account/MyProfile.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/stage/GameProgress.h"
#include "game/ui/UIBottomBar.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/UITopBar.h"
#include "game/ui/popups/UIPopupCrateReward.h"
#include "game/ui/screens/UIScreenStore.h"
#include "tests/game/account/AccountFixture.h"

namespace drennvale::testing {

class ActionsTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        GameProgress::Reset();
        GameProgress::saving = false;
        GameProgress::killer = EnemyType::None;
        GameResult::currentXp = GameResult::newXp = 0;
        ASSERT_TRUE(TitleData::SetTitleData(TitleFixture()));
        ASSERT_TRUE(LoadProfile("profile_midgame.json"));
        ASSERT_TRUE(Catalog::Apply(DecodeFixture<platform::GetCatalogItemsResult>("catalog.json")));
        backend->loggedIn = true;
        BeforeMenu();
        BuildMenu();
    }
    // Runs before the menu is built (a scene load would take it away).
    virtual void BeforeMenu() {}
    void TearDown() override {
        GameProgress::Reset();
        GameProgress::saving = false;
        AccountTest::TearDown();
    }

    // The menu scene's objects, as the menu scene places them: the popups inactive.
    void BuildMenu() {
        // The menu root serves only beside the start-up scene's profile service (signed in already).
        if (!MyProfile::Instance()) AddProfile();
        engine::GameObject* root = engine::GameObject::Create("MenuRoot");
        menu = root->AddComponent<UIMainMenu>();
        engine::GameObject* popupsObject = engine::GameObject::Create("Popups", root->transform());
        for (PopupType type : {PopupType::BuyEnergy, PopupType::InsufficientHC, PopupType::InsufficientSC}) {
            engine::GameObject* popup = engine::GameObject::Create("Popup", popupsObject->transform());
            popup->SetActive(false);
            popup->AddComponent<UIPopup>()->popupType = type;
        }
        engine::GameObject* crateObject = engine::GameObject::Create("CrateReward", popupsObject->transform());
        crateObject->SetActive(false);
        crate = crateObject->AddComponent<UIPopupCrateReward>();
        popups = popupsObject->AddComponent<UIPopupManagerMain>();
        topBar = engine::GameObject::Create("TopBar", root->transform())->AddComponent<UITopBar>();
        wait = engine::GameObject::Create("Canvas_Blocker")->AddComponent<UINetworkWait>();
        EXPECT_EQ(UINetworkWait::Instance(), wait.get());
        wait->Toggle(false);  // the overlay's object is the overlay: hidden until a call waits

        screens = engine::GameObject::Create("Screens", root->transform())->AddComponent<UIScreenManager>();
        store = engine::GameObject::Create("Store", screens->transform())->AddComponent<UIScreenStore>();
        screens->screensList.emplace_back(store);
        bottomBar = engine::GameObject::Create("BottomBar", root->transform())->AddComponent<UIBottomBar>();
        equipButton = engine::GameObject::Create("Equip", bottomBar->transform())->AddComponent<UIBottomBarButton>();
        equipButton->screenType = ScreenType::Equip;
        equipLock = engine::GameObject::Create("Lock", equipButton->transform());
        equipButton->locked = equipLock;
        bottomBar->buttonsList.emplace_back(equipButton);
    }

    // The next cloud function answers this result (null: an answer without a function result).
    void Answer(engine::Json result) { backend->QueueCloudScriptResult(std::move(result)); }
    void AnswerError(int code) { backend->executeCloudScript.QueueError(code); }

    const std::vector<platform::ExecuteCloudScriptRequest>& sent() const {
        return backend->executeCloudScript.requests;
    }
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const auto& request : sent()) names.push_back(request.FunctionName);
        return names;
    }
    // The parameter object of the last request, without the common entries.
    engine::Json LastParameters() const {
        engine::Json parameters = sent().back().FunctionParameter;
        for (const char* common : {"sessionTicket", "version", "analytics"}) parameters.erase(common);
        return parameters;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kDt);
    }
    bool WaitShown() const { return wait && wait->shown(); }
    bool PopupShown(PopupType type) const { return popups && popups->IsShowing(type); }

    // Held weakly: a restart's scene load takes the menu away.
    engine::Ref<UIMainMenu> menu;
    engine::Ref<UIPopupManagerMain> popups;
    engine::Ref<UIPopupCrateReward> crate;
    engine::Ref<UITopBar> topBar;
    engine::Ref<UINetworkWait> wait;
    engine::Ref<UIScreenManager> screens;
    engine::Ref<UIScreenStore> store;
    engine::Ref<UIBottomBar> bottomBar;
    engine::Ref<UIBottomBarButton> equipButton;
    engine::Ref<engine::GameObject> equipLock;
};

}  // namespace drennvale::testing

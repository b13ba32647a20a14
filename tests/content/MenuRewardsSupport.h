#pragma once
// The reward screens and popups on the menu as the game ships it: signed in with the mid-game profile (its
// daily state, its timed reward and its two pending chapter rewards), the menu loaded.
#include <string>

#include "engine/data/Json.h"
#include "game/ui/UIPopupManagerMain.h"
#include "tests/content/MenuSupport.h"

namespace content {

class MenuRewardsFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        SignedIn();
        LoadMenu();
        popups = drennvale::UIPopupManagerMain::Instance();
    }

    // The parameters of the last cloud function sent, beyond the common entries ("sessionTicket", "version",
    // "analytics"): "{}" for a call without parameters.
    std::string OwnParameters() const {
        engine::Json own = backend->executeCloudScript.requests.back().FunctionParameter;
        for (const char* common : {"sessionTicket", "version", "analytics"}) own.erase(common);
        return own.dump();
    }

    drennvale::UIPopupManagerMain* popups = nullptr;
};

}  // namespace content

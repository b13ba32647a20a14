/*
 * Keeps a sign-in button in step with GameServicesMgr by polling it. Clicks start a login or
 * logout, and the colour follows at a later UpdateInfo, not from the click itself.
 */
#include "game/services/GameServicesButton.h"

#include "engine/app/Application.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/services/GameServicesMgr.h"

namespace drennvale {

// These names must match the strings given to InvokeRepeating and CancelInvoke below.
const engine::MethodTable<GameServicesButton>& GameServicesButton::Methods() {
    static const engine::MethodTable<GameServicesButton> table{
        {"OnClickGameServices", &GameServicesButton::OnClickGameServices},
        {"UpdateInfo", &GameServicesButton::UpdateInfo},
    };
    return table;
}

void GameServicesButton::OnEnable() {
    UpdateInfo();
    // UpdateInfo switches the object off on platforms other than Android, and then no repeat is
    // started.
    if (gameObject()->activeInHierarchy()) InvokeRepeating("UpdateInfo", kRefreshPeriod, kRefreshPeriod);
}

void GameServicesButton::OnDisable() { CancelInvoke("UpdateInfo"); }

void GameServicesButton::OnClickGameServices() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    GameServicesMgr* manager = GameServicesMgr::Instance();
    if (!manager) return;
    if (manager->IsConnected())
        manager->Logout();
    else
        manager->Login();
}

void GameServicesButton::UpdateInfo() {
    if (engine::Application::platform() != engine::RuntimePlatform::Android) {
        gameObject()->SetActive(false);
        return;
    }
    const bool now = GameServicesMgr::IsConnected();
    // Work is done only on a change. `connected` starts true, so a first refresh that finds no
    // sign-in also sets the colour and clears the ids.
    if (now == connected) return;
    connected = now;
    if (engine::Graphic* background = buttonBackground.get())
        background->SetColor(connected ? connectedColor : disconnectedColor);
    if (!connected) {
        // The stale ids would later link or switch the wrong account.
        GameServicesMgr::ClearIds();
        PrefsWrapper::SetInt(GameServicesMgr::KeySG, 0);
        PrefsWrapper::Save();
    }
}

}  // namespace drennvale

#include "game/services/GameServicesMgr.h"

#include "game/core/utilities/PrefsWrapper.h"
#include "platform/device/GameServicesClient.h"

namespace drennvale {

bool GameServicesMgr::IsConnected() { return platform::GameServicesClient::IsAuthenticated(); }

void GameServicesMgr::Logout() {
    if (!IsConnected()) return;
    userId.reset();
    loginKey.reset();
    platform::GameServicesClient::SignOut();
    PrefsWrapper::SetInt(KeySG, 0);
    PrefsWrapper::Save();
}

void GameServicesMgr::Reset() {
    userId.reset();
    loginKey.reset();
    platform::GameServicesClient::Reset();
}

}  // namespace drennvale

#include "game/services/GameServicesMgr.h"

#include <stdexcept>
#include <utility>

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

engine::Task<void> GameServicesMgr::GetToken() {
    std::string code = platform::GameServicesClient::RequestServerAuthCode();
    if (code.empty()) throw std::runtime_error("invalid token");
    loginKey = std::move(code);
    co_return;
}

void GameServicesMgr::Reset() {
    userId.reset();
    loginKey.reset();
    platform::GameServicesClient::Reset();
}

}  // namespace drennvale

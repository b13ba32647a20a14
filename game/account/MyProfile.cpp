#include "game/account/MyProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/world/Time.h"
#include "game/backend/BackendUtils.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/core/utilities/Utils.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaturatingMath.h"
#include "game/services/ConnectionStatus.h"
#include "game/services/GameServicesMgr.h"

namespace drennvale {
namespace {
std::int64_t s_ServerTime = 0;
double s_SetAtRealtime = 0;  // realtimeSinceStartup when the server time was set
}  // namespace

std::int64_t MyProfile::backendTimestamp() {
    const double elapsed = engine::Time::realtimeSinceStartupAsDouble() - s_SetAtRealtime;
    // A new engine (tests) restarts real time; the clock never runs backwards past the last server time.
    return AddSat<std::int64_t>(s_ServerTime, elapsed > 0 ? std::llround(elapsed * 1000.0) : 0);
}

void MyProfile::SetBackendTimestamp(std::int64_t serverTime) {
    s_ServerTime = serverTime;
    s_SetAtRealtime = engine::Time::realtimeSinceStartupAsDouble();
}

void MyProfile::Login(bool force) {
    if (!force && platform::BackendService::Current()->IsClientLoggedIn() && !restarting) return;
    PlayerProfile::loaded = false;
    restarting = false;
    std::string id =
        PrefsWrapper::HasKey("deviceId") ? PrefsWrapper::GetString("deviceId") : Utils::Utils::GetDeviceID();
    LoginWithDeviceID(std::move(id)).Forget();
}

engine::Task<void> MyProfile::LoginWithDeviceID(std::string id) {
    engine::Ref<MyProfile> self = this;
    platform::LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = std::move(id);
    request.OS = "Android";
    request.CreateAccount = true;
    request.InfoRequestParameters = initialInfoRequest;
    try {
        platform::LoginResult result = co_await BackendUtils::LoginWithAndroidDeviceID(std::move(request));
        if (!self || Instance() != self.get()) co_return;  // a destroyed duplicate's sign-in
        PlayerProfile::id = result.PlayerId;
        sessionTicket = result.SessionTicket;
    } catch (const BackendUtils::BackendException&) {
        // Reported by the call layer; the recovery comes with the account code.
    }
}

std::int32_t MyProfile::energyTimer() {
    if (!PlayerProfile::loaded) return 10000;
    const std::int64_t due =
        AddSat<std::int64_t>(PlayerProfile::energyData.energyTime, PlayerProfile::energyData.rechargeDuration);
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(SubSat<std::int64_t>(due, backendTimestamp()))));
}

void MyProfile::OnSocialInfoReady() {
    if (GameServicesMgr::userId.empty() || GameServicesMgr::loginKey.empty()) return;
    engine::Log::Info("MyProfile> platform account ready");
    if (onSocialInfoReady) onSocialInfoReady();
}

void MyProfile::ForceSocialLogin() {
    forcingSocialLogin = true;
    loginType = LoginType::social;
    if (!Utils::InSplash()) {
        if (ConnectionStatus* monitor = ConnectionStatus::Instance()) monitor->Restart();
        return;
    }
    restarting = true;
    Login(false);
}

void MyProfile::Reset() {
    s_ServerTime = 0;
    s_SetAtRealtime = 0;
    creationTime = 0;
    sessionTicket.clear();
    restarting = false;
    onSocialInfoReady = nullptr;
    loginType = LoginType::deviceId;
    forcingSocialLogin = false;
    s_FtueQueue.clear();
    s_FtueSending = false;
}

}  // namespace drennvale

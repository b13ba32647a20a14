/*
 * Signs the device in to the backend, loads the player's profile and keeps the server clock and
 * the energy current. Awake starts the wait for a connection; Login then picks a request by
 * loginType, SignIn awaits it, and the outcome goes to OnLoginResult or OnSignInFailed. A good
 * answer applies the title data first, then the account information, then starts the profile load;
 * recoverable failures lead back to Login. The clock, loginType, restarting and customLinkId are
 * static and outlive the object, while the m_ fields belong to one instance. Coroutines hold a Ref
 * to the service and test it after a wait, because the object can be destroyed meanwhile.
 */
#include "game/account/MyProfile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/world/Time.h"
#include "game/backend/AnswerRecords.h"
#include "game/backend/BackendUtils.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/core/utilities/Utils.h"
#include "game/data/JsonRecords.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaturatingMath.h"
#include "game/data/TitleData.h"
#include "game/services/AttributionManager.h"
#include "game/services/ConnectionStatus.h"
#include "game/services/GameServicesMgr.h"
#include "game/services/MyAnalytics.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/UITopBar.h"
#include "platform/device/DeviceBridge.h"

namespace drennvale {
namespace {

using engine::Log;

constexpr const char* kDeviceIdKey = "deviceId";

// In milliseconds, while the real time below is in seconds. The two are one reading and must be
// written together, as SetBackendTimestamp and Reset do.
std::int64_t s_ServerTime = 0;
double s_SetAtRealtime = 0;  // realtimeSinceStartup when the server time was set

// Tells a refusal of the title data caused by an old client from any other. Parsing runs with
// exceptions off, so malformed text does not throw; an entry that is absent or does not decode
// counts as not outdated, which leads to a retry.
bool IsOutdatedBy(const TitleData::TitleMap& titleData) {
    const auto gate = titleData.find("forceUpdate");
    if (gate == titleData.end()) return false;
    ConnectionStatus::BackendVersion version;
    if (!engine::decode(engine::Json::parse(gate->second, nullptr, false), version)) return false;
    return ConnectionStatus::IsOutdated(version);
}

}  // namespace

// ---- Server clock ----

std::int64_t MyProfile::backendTimestamp() {
    // Elapsed real time in double precision, rounded: a float loses whole milliseconds after hours of play.
    const double elapsed = engine::Time::realtimeSinceStartupAsDouble() - s_SetAtRealtime;
    // A new engine (tests) restarts real time; the clock never runs backwards past the last server time.
    return AddSat<std::int64_t>(s_ServerTime, elapsed > 0 ? std::llround(elapsed * 1000.0) : 0);
}

// Pairs the server time with the real time of its arrival. With 5000 set at 12.0 s,
// backendTimestamp returns 7500 at 14.5 s, whatever happens to the device's own clock in between.
void MyProfile::SetBackendTimestamp(std::int64_t serverTime) {
    s_ServerTime = serverTime;
    s_SetAtRealtime = engine::Time::realtimeSinceStartupAsDouble();
}

std::int64_t MyProfile::GetTimeStamp() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Energy time plus recharge duration minus the clock: 100000 + 60000 at clock 130000 leaves 30000,
// and at 170000 gives -10000. An overdue point is therefore negative, not zero, and callers must
// test for <= 0.
std::int32_t MyProfile::energyTimer() {
    if (!PlayerProfile::loaded) return kEnergyTimerUnloaded;
    const auto& energy = PlayerProfile::energyData;
    const std::int64_t left =
        SubSat<std::int64_t>(AddSat<std::int64_t>(energy.energyTime, energy.rechargeDuration), backendTimestamp());
    // Saturated, not truncated: a wrapped value could keep the check from ever firing.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// ---- Lifecycle ----

void MyProfile::Awake() {
    if (!WakeSingleton()) return;  // a duplicate: its object is gone, nothing of it runs
    // Set only past the duplicate test; DestroyBehaviour and OnLoginResult rely on it to keep a
    // duplicate away from the shared profile.
    m_Registered = true;
    engine::Application::SetTargetFrameRate(60);
    engine::Time::SetTimeScale(1);
    StartLogin().Forget();
    // The device's clock stands in until an answer brings the server's time.
    SetBackendTimestamp(GetTimeStamp());
}

void MyProfile::DestroyBehaviour() {
    // Only the registered service owns the loaded profile and the pull loop; a duplicate of a reloaded
    // start-up scene leaves them alone, or nothing would load the profile again.
    if (!m_Registered) return;
    // With the flag cleared, EnergyCheckDue stays false until a profile has been loaded again.
    PlayerProfile::loaded = false;
    PrefsWrapper::Save();
    if (pullInfoCancelToken) pullInfoCancelToken->Cancel();
}

void MyProfile::Update() {
    if (EnergyCheckDue()) UpdateEnergy().Forget();
}

// Coming back to the foreground replaces the pull loop with one that asks at once, so the server
// time is not a whole period late.
void MyProfile::OnApplicationPause(bool paused) {
    if (!paused) StartPullInfo(true);
}

// ---- Sign-in ----

engine::Task<void> MyProfile::StartLogin() {
    engine::Ref<MyProfile> self = this;
    while (!ConnectionStatus::connected) {
        co_await engine::Delay(kConnectionPollMs);
        if (!self) co_return;
    }
    Login(false);
}

void MyProfile::Login(bool force) {
    // Being signed in is enough unless the caller forces or a recovery has set restarting; the
    // recovery paths need that flag because the client may still count as logged in.
    if (!force && platform::BackendService::Current()->IsClientLoggedIn() && !restarting) return;
    // One sign-in at a time: its answer and its profile load serve every caller.
    if (m_SigningIn) return;
    // From here each way out of the sign-in has to reach EndSignIn, or every later Login would
    // return at the test above.
    m_SigningIn = true;
    ++m_SignInCount;  // supersedes the profile load of an earlier sign-in
    PlayerProfile::loaded = false;
    forcingSocialLogin = false;
    // Serves one sign-in. A call folded into a running request returns before this line and leaves
    // the flag as it was.
    restarting = false;
    socialId.reset();
    switch (loginType) {
        case LoginType::custom: LoginCustom().Forget(); break;
        case LoginType::social: LoginSocial().Forget(); break;
        case LoginType::deviceId: {
            std::string id = PrefsWrapper::HasKey(kDeviceIdKey) ? PrefsWrapper::GetString(kDeviceIdKey) : "";
            // An empty stored identifier would put every such device on one account.
            if (id.empty()) id = GetDeviceId(0);
            LoginWithDeviceID(std::move(id)).Forget();
            break;
        }
    }
}

// The argument counts reads already made: from 0 there are up to five, from 3 two are left, and
// from 5 on the fallback is used directly.
std::string MyProfile::GetDeviceId(int retryCount) {
    for (; retryCount < kDeviceIdTries; ++retryCount) {
        try {
            std::string id = platform::DeviceBridge::ReadPlatformDeviceId();
            if (!id.empty()) return id;
        } catch (const std::exception&) {
            // The next read, or the engine's identifier after the last.
        }
    }
    return Utils::Utils::GetDeviceID();
}

engine::Task<void> MyProfile::LoginWithDeviceID(std::string id) {
    accountInfoReady = false;
    if (engine::Application::isEditor()) {
        // No request is made in the editor, so the flag that Login set is cleared here.
        EndSignIn();
        co_return;
    }
    platform::LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = std::move(id);
    request.OS = "Android";
    request.CreateAccount = true;
    request.InfoRequestParameters = initialInfoRequest;
    co_await SignIn(FailurePath::device, BackendUtils::LoginWithAndroidDeviceID(std::move(request)), false);
}

engine::Task<void> MyProfile::LoginSocial() {
    accountInfoReady = false;
    if (engine::Application::isEditor()) {
        EndSignIn();
        co_return;
    }
    platform::LoginWithGoogleAccountRequest request;
    request.ServerAuthCode = GameServicesMgr::loginKey;
    // A platform identity without an account must fail here and not get a fresh one; the recovery
    // then goes back to the device identifier.
    request.CreateAccount = false;
    request.InfoRequestParameters = initialInfoRequest;
    co_await SignIn(FailurePath::social, BackendUtils::LoginWithGoogleAccount(std::move(request)), false);
}

engine::Task<void> MyProfile::LoginCustom() {
    accountInfoReady = false;
    const bool transfer = !customLinkId.empty();
    platform::LoginWithCustomIDRequest request;
    request.CustomId = transfer ? customLinkId : Utils::Utils::GetDeviceID();
    // A transfer code has to lead to an account that exists, so a mistyped one must not create an
    // empty account. Only the device's own identifier may.
    request.CreateAccount = !transfer;
    request.InfoRequestParameters = initialInfoRequest;
    co_await SignIn(FailurePath::custom, BackendUtils::LoginWithCustomID(std::move(request)), transfer);
}

engine::Task<void> MyProfile::SignIn(FailurePath kind, engine::Task<platform::LoginResult> request, bool transfer) {
    engine::Ref<MyProfile> self = this;
    std::exception_ptr failure;
    try {
        platform::LoginResult result = co_await std::move(request);
        if (!self) co_return;
        // Cleared before the answer is applied, so that a Login started from there is not folded
        // into a request that has already ended.
        EndSignIn();
        if (transfer) result.LastLoginTime = kTransferMarker;
        OnLoginResult(result);
        co_return;
    } catch (...) {
        // A coroutine may not co_await inside a catch handler, so the exception is kept and the
        // recovery awaited after the block.
        failure = std::current_exception();
    }
    if (!self) co_return;
    EndSignIn();
    co_await OnSignInFailed(kind, failure);
}

engine::Task<void> MyProfile::OnSignInFailed(FailurePath kind, std::exception_ptr failure) {
    engine::Ref<MyProfile> self = this;
    std::optional<platform::BackendError> error;
    try {
        // Rethrown only to sort it by type. An error the backend layer did not raise leaves
        // `error` empty: no popup is shown for it, but the kind's fallback and the retry below
        // still run.
        std::rethrow_exception(failure);
    } catch (const BackendUtils::BackendException& e) {
        error = e.error();
    } catch (const std::exception& e) {
        Log::Warning("MyProfile> the sign-in could not be made: ", e.what());
    }
    // The one failure that is final: the banned screen is shown and no retry is scheduled.
    if (error && error->code == kAccountBanned) {
        EndSignIn();
        if (ConnectionStatus* monitor = ConnectionStatus::Instance()) monitor->ShowScreen(CSSreen::Banned, false);
        co_return;
    }
    // A rejected code says nothing against the account, so a fresh code is fetched and the switch
    // tried again. If that fails, the sign-in falls through to the device identifier like other
    // social failures.
    if (kind == FailurePath::social && error && error->code == kAuthCodeRejected) {
        bool haveCode = false;
        try {
            co_await FreshAuthCode();
            haveCode = true;
        } catch (const std::exception&) {
            // Without a fresh code: as any other backend error.
        }
        if (!self) co_return;
        if (haveCode) {
            EndSignIn();
            ForceSocialLogin();
            co_return;
        }
    }
    // The client's own codes (no connection, no answer in time, a garbled answer) are not the backend's.
    const bool backendError = error && error->code != platform::kBackendUnreachable &&
                              error->code != platform::kBackendTimedOut && error->code != platform::kBackendBadAnswer;
    if (backendError) {
        if (ConnectionStatus* monitor = ConnectionStatus::Instance()) monitor->ShowDebugPopup(error->message);
    }
    switch (kind) {
        case FailurePath::device:
            // Only an answer that rejects the identifier itself forgets it: after a network blip the
            // adopted account's identifier must still be the one tried next.
            if (error && (error->code == kInvalidParameters || error->code == kAccountNotFound) &&
                PrefsWrapper::HasKey(kDeviceIdKey)) {
                PrefsWrapper::DeleteKey(kDeviceIdKey);
                PrefsWrapper::Save();
            }
            break;
        case FailurePath::social: loginType = LoginType::deviceId; break;
        case FailurePath::custom:
            // Without this the code would stay set and a later custom sign-in would try the
            // refused transfer again.
            customLinkId.clear();
            loginType = LoginType::deviceId;
            break;
    }
    // The client may still be logged in from an earlier sign-in, and then the Login(false) of
    // RetryLater would return without doing anything.
    restarting = true;
    EndSignIn();
    co_await RetryLater();
}

engine::Task<void> MyProfile::RetryLater() {
    engine::Ref<MyProfile> self = this;
    co_await engine::Delay(kRetryDelayMs);
    if (!self) co_return;
    // Not forced: if another Login ran during the wait it has cleared restarting, and this call
    // folds into it or finds the client signed in.
    Login(false);
}

void MyProfile::OnLoginResult(const platform::LoginResult& result) {
    if (!m_Registered || Instance() != this) return;  // a destroyed duplicate's sign-in
    try {
        // The marker is planted by SignIn. A transfer leaves before any id or ticket is stored
        // here; its completion takes the answer over.
        if (result.LastLoginTime && *result.LastLoginTime == kTransferMarker) {
            if (!result.InfoResultPayload || !result.InfoResultPayload->AccountInfo)
                throw std::runtime_error("the transfer sign-in's answer carries no account information");
            OnCustomLoginCallback(*result.InfoResultPayload->AccountInfo, result).Forget();
            return;
        }
        newlyCreated = result.NewlyCreated;
        MyAnalytics::SetUserId(result.PlayerId);
        MyAnalytics::TrackAdvertisingId();
        AttributionManager::Instance()->Initialize(result.PlayerId);
        PlayerProfile::id = result.PlayerId;
        // Stored before GetAllData starts, since the profile load is a cloud function and goes out
        // with this ticket.
        sessionTicket = result.SessionTicket;
        if (!result.InfoResultPayload || !result.InfoResultPayload->AccountInfo)
            throw std::runtime_error("the login answer carries no account information");
        TitleData::TitleMap titleData;
        if (result.InfoResultPayload->TitleData)
            for (const auto& entry : *result.InfoResultPayload->TitleData) titleData[entry.Key] = entry.Value;
        // Comes before the account information and the profile load, so neither starts on tables
        // that were refused. An answer without title data is tried as an empty map.
        if (!TitleData::SetTitleData(titleData)) {
            if (IsOutdatedBy(titleData)) {
                // The new-version screen is up: this client signs in no more.
                Log::Info("MyProfile> a newer client is required; no profile is loaded");
                EndSignIn();
                return;
            }
            throw std::runtime_error("the login answer's title data does not apply");
        }
        GetAccountInfo(*result.InfoResultPayload->AccountInfo);
        GetAllData().Forget();
    } catch (const std::exception& e) {
        Log::Info("MyProfile> the login answer could not be applied: ", e.what());
        EndSignIn();
        engine::Ref<MyProfile> self = this;
        // The service is passed as a parameter because parameters are copied into the coroutine's
        // frame; a capture would live in the temporary lambda, which is gone when the delay ends.
        [](engine::Ref<MyProfile> profile) -> engine::Task<void> {
            co_await engine::Delay(kRetryDelayMs);
            if (!profile) co_return;
            // The request itself succeeded, so the client counts as logged in, and without this
            // flag Login(false) would do nothing.
            restarting = true;
            profile->Login(false);
        }(self)
                                                  .Forget();
    }
}

void MyProfile::GetAccountInfo(const platform::UserAccountInfo& info) {
    linkedAccountCount = 0;
    socialId.reset();
    linkedToGameCenter = info.GameCenterInfo && !info.GameCenterInfo->Id.empty();
    linkedToGooglePlus = info.GoogleInfo && !info.GoogleInfo->GoogleId.empty();
    creationTime = info.Created;
    if (linkedToGameCenter) ++linkedAccountCount;
    if (linkedToGooglePlus) {
        ++linkedAccountCount;
        socialId = info.GoogleInfo->GoogleId;
    }
    customLinkId.clear();  // a transfer code serves one sign-in
    // After a platform sign-in the device is tied to the account it reached: it adopts the
    // account's device identifier if there is one, otherwise its own is linked.
    if (loginType == LoginType::social) {
        if (info.AndroidDeviceInfo && !info.AndroidDeviceInfo->AndroidDeviceId.empty()) {
            // Every later sign-in of this device uses the account's own device identifier.
            loginType = LoginType::deviceId;
            PrefsWrapper::SetString(kDeviceIdKey, info.AndroidDeviceInfo->AndroidDeviceId);
            PrefsWrapper::Save();
        } else {
            LinkDeviceId(true).Forget();
        }
    }
    accountInfoReady = true;
    canLinkWithOther = !linkedToGameCenter;
}

// ---- Profile load, energy and server time ----

engine::Task<void> MyProfile::GetAllData() {
    engine::Ref<MyProfile> self = this;
    // Login raises the counter, so after a failed try a different value shows that a newer sign-in
    // has taken over, and this load stops retrying.
    const int signIn = m_SignInCount;
    // A later sign-in loads the profile itself, with its own ticket.
    auto superseded = [&] { return !self || m_SignInCount != signIn; };
    for (int i = 0; i < kProfileTries; ++i) {
        if (!engine::Application::isPlaying()) co_return;
        bool loaded = false;
        try {
            const Json::PlayerProfile data =
                co_await BackendUtils::ExecuteCloudscript<Json::PlayerProfile>("getAllUserData");
            if (!self) co_return;
            if (!PlayerProfile::SetData(data)) {
                Log::Warning("MyProfile> the loaded profile does not apply");
                // Thrown so that a profile that does not apply takes the same retry path as a
                // failed call.
                throw std::runtime_error("the profile does not apply");
            }
            if (UITopBar* bar = UITopBar::Instance()) bar->UpdateData(false);
            if (UIScreenManager* screens = UIScreenManager::Instance()) screens->ShowScreen(ScreenType::Maps);
            if (UIPopupManagerMain* popups = UIPopupManagerMain::Instance()) popups->HideAllPopups();
            // The flag starts out true, so this is what first lets the energy check run.
            updatingEnergy = false;
            loaded = true;
        } catch (const std::exception&) {
            if (superseded()) co_return;
            // The call layer (or the record's check) has said why; this line counts the tries.
            Log::Info("MyProfile> profile load try ", i + 1, " failed");
        }
        if (loaded) co_return;
        // The waits grow: 500, 1000, 1500, 2000 and 2500 ms. The last one also passes before the
        // failure is reported, 7.5 s of waiting in all.
        co_await engine::Delay(500 * (i + 1));
        if (superseded()) co_return;
    }
    Log::Error("MyProfile> ", kProfileLoadFailed);
    if (ConnectionStatus* monitor = ConnectionStatus::Instance()) monitor->ShowDebugPopup(kProfileLoadFailed);
}

bool MyProfile::EnergyCheckDue() const {
    return PlayerProfile::loaded && !updatingEnergy && !PlayerProfile::energyData.IsFull() && energyTimer() <= 0 &&
           engine::Time::realtimeSinceStartupAsDouble() >= m_EnergyRetryAt;
}

engine::Task<void> MyProfile::UpdateEnergy() {
    if (updatingEnergy) co_return;
    engine::Ref<MyProfile> self = this;
    // Set before the wait, as Update asks again in the next frame and would otherwise start a
    // second request.
    updatingEnergy = true;
    bool ok = false;
    try {
        const Json::GetEnergyResponse answer =
            co_await BackendUtils::ExecuteCloudscript<Json::GetEnergyResponse>("getEnergy");
        if (!self) co_return;
        if (answer.energyData) PlayerProfile::energyData.Update(*answer.energyData);
        SetBackendTimestamp(answer.time);
        ok = true;
    } catch (const std::exception&) {
        // Reported by the call layer; the next request waits out the back-off.
    }
    if (!self) co_return;
    updatingEnergy = false;
    if (ok) {
        m_EnergyBackoffMs = 0;
        m_EnergyRetryAt = 0;
        if (UITopBar* bar = UITopBar::Instance()) bar->OnRefreshButton(TopBarButtonType::Energy, false);
    } else {
        // A failing server is not asked in every frame: 1 s, doubling up to 30 s.
        m_EnergyBackoffMs =
            m_EnergyBackoffMs == 0 ? kEnergyBackoffFirstMs : std::min(m_EnergyBackoffMs * 2, kEnergyBackoffMaxMs);
        // The division turns milliseconds into the seconds of the engine's real time. After 16 s
        // the doubled wait of 32 s is cut to 30 s.
        m_EnergyRetryAt = engine::Time::realtimeSinceStartupAsDouble() + m_EnergyBackoffMs / 1000.0;
    }
}

void MyProfile::StartPullInfo(bool poolNow) {
    // Cancelled before emplace replaces the source, so that the old loop ends and does not run
    // beside the new one.
    if (pullInfoCancelToken) pullInfoCancelToken->Cancel();
    pullInfoCancelToken.emplace();
    PullInfo(pullInfoCancelToken->token(), poolNow).Forget();
}

engine::Task<void> MyProfile::PullInfo(engine::CancellationToken cancelToken, bool poolNow) {
    engine::Ref<MyProfile> self = this;
    // Seconds to milliseconds, 60 becoming 60000. Read once per loop, so a changed frequency takes
    // effect when the loop is next started.
    const int waitMs = static_cast<int>(TitleData::pullFrequency) * 1000;
    if (!poolNow) {
        co_await engine::Delay(waitMs);
        if (!self) co_return;
    }
    // Cancellation is looked at only here: a cancelled loop still finishes its request and its
    // wait, and an answer arriving then still sets the clock.
    while (!cancelToken.IsCancellationRequested()) {
        try {
            const Json::PulledInfo answer = co_await BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo");
            if (!self) co_return;
            SetBackendTimestamp(answer.backendTime);
        } catch (const std::exception&) {
            // The clock runs on from its last value.
        }
        if (!self) co_return;
        co_await engine::Delay(waitMs);
        if (!self) co_return;
    }
}

// Restores static state only; the fields of a living service, such as its sign-in flag and energy
// back-off, stay as they are.
void MyProfile::Reset() {
    s_ServerTime = 0;
    s_SetAtRealtime = 0;
    creationTime = 0;
    sessionTicket.clear();
    restarting = false;
    loginType = LoginType::deviceId;
    customLinkId.clear();
    forcingSocialLogin = false;
    onSocialInfoReady = nullptr;
    ResetServerActions();
}

}  // namespace drennvale

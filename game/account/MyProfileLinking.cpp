// The account's links: the platform account, this device's identifier, the switch to another account and
// the transfer by code.
#include <openssl/rand.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/account/MyProfile.h"
#include "game/backend/BackendUtils.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/backend/CloudFunctions.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/core/utilities/Utils.h"
#include "game/services/ConnectionStatus.h"
#include "game/services/GameServicesMgr.h"
#include "platform/backend/BackendService.h"

namespace drennvale {
namespace {

using engine::Log;

// Ties the account to a platform user, a device identifier or a short transfer code, and moves the
// player between accounts. Signing in to the platform leads either to a link or to a look-up of
// the account that already holds that user. A transfer by code links the platform and then the
// device, drops the code and finishes through OnLoginResult; a failed link goes to
// AbandonTransfer, which signs in again by device. Tasks that touch members after an await hold a
// Ref to the profile and test it first. Local state is changed after the backend has agreed, so a
// refused link leaves the stored identifiers alone.
constexpr const char* kDeviceIdKey = "deviceId";
constexpr int kCustomRetryDelayMs = 500;
constexpr std::uint32_t kTransferCodeRange = 99999999;  // codes 00000000 to 99999998

// Reads the current value at every call, so a code fetched between two link tries is picked up by
// the second.
const std::string& PlatformUserId() { return GameServicesMgr::userId; }
const std::string& PlatformLoginKey() { return GameServicesMgr::loginKey; }

void DebugMessage(const std::string& text) {
    if (ConnectionStatus* monitor = ConnectionStatus::Instance()) monitor->ShowDebugPopup(text);
}

// A transfer code: uniform over its range from the cryptographic source, so a code cannot be foretold
// from another; none when the source fails.
std::optional<std::string> DrawTransferCode() {
    // The largest multiple of the range that fits: 42 times 99999999, or 4199999958. Values from
    // there up are drawn again, since they would make the low codes slightly likelier.
    constexpr std::uint32_t kLimit = UINT32_MAX - UINT32_MAX % kTransferCodeRange;  // no modulo bias
    // About 2 percent of draws are rejected, so sixteen in a row practically never are; the bound
    // keeps the loop finite all the same.
    for (int i = 0; i < 16; ++i) {
        std::uint32_t value = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) return std::nullopt;
        if (value >= kLimit) continue;
        // Eight digits and the terminator. The zero padding keeps the length fixed: a draw of
        // 100000005 leaves 6 and gives 00000006.
        char code[9];
        std::snprintf(code, sizeof code, "%08u", static_cast<unsigned>(value % kTransferCodeRange));
        return std::string(code);
    }
    return std::nullopt;
}

}  // namespace

// Throws when the game services are absent, so the caller needs a try block around it, as
// LinkSocialTry has.
engine::Task<void> MyProfile::FreshAuthCode() {
    GameServicesMgr* services = GameServicesMgr::Instance();
    if (!services) throw std::runtime_error("no game services");
    co_await services->GetToken();
}

// Needs both the user id and the login key, and does nothing until the two are there. The callback
// is told even when the account's own data is not ready, but the choice between linking and
// looking up waits for it.
void MyProfile::OnSocialInfoReady() {
    if (PlatformUserId().empty() || PlatformLoginKey().empty()) return;
    if (onSocialInfoReady) onSocialInfoReady();
    if (!accountInfoReady) return;
    if (!linkedToGooglePlus) {
        // Not forced, so a platform user held by another account is reported as an error and leads
        // to the look-up instead of being taken over.
        LinkSocial(false).Forget();
    } else if (!socialId || PlatformUserId() != *socialId) {
        GetProfileFromSocialId().Forget();
    }
}

engine::Task<bool> MyProfile::LinkSocial(bool force) { return LinkSocialTry(force, 1); }

// One try at the platform link; true means this very try made it. tryNumber counts from 1 and is
// carried along so that refused codes cannot repeat forever.
engine::Task<bool> MyProfile::LinkSocialTry(bool force, int tryNumber) {
    engine::Ref<MyProfile> self = this;
    if (engine::Application::isEditor() || !platform::BackendService::Current()->IsClientLoggedIn()) co_return false;
    platform::LinkGoogleAccountRequest request;
    request.ServerAuthCode = PlatformLoginKey();
    request.ForceLink = force;
    // Carries the error out of the handler, because C++ forbids co_await inside a catch block and
    // a refused code needs one to fetch the next.
    std::optional<platform::BackendError> error;
    try {
        co_await BackendUtils::LinkGoogleAccount(std::move(request));
    } catch (const BackendUtils::BackendException& e) {
        error = e.error();
    } catch (const std::exception&) {
        co_return false;
    }
    if (!self) co_return false;
    if (!error) {
        // Counts the link only when it is new, so linking again does not raise the number twice.
        if (!linkedToGooglePlus) ++linkedAccountCount;
        linkedToGooglePlus = true;
        socialId = PlatformUserId();
        co_return true;
    }
    if (error->code == kAuthCodeRejected) {
        // An answer that never changes would otherwise fetch codes and link without end.
        if (tryNumber >= kPlatformLinkTries) {
            Log::Warning("MyProfile> the platform link gave up after ", kPlatformLinkTries, " refused codes");
            co_return false;
        }
        try {
            co_await FreshAuthCode();
        } catch (const std::exception&) {
            co_return false;
        }
        if (!self) co_return false;
        LinkSocialTry(force, tryNumber + 1).Forget();
        co_return false;
    }
    // The platform user already belongs to another account, so that account is looked up and can
    // be shown to the player.
    if (error->code == kLinkedElsewhere) {
        GetProfileFromSocialId().Forget();
        co_return false;
    }
    DebugMessage(error->message);
    co_return false;
}

// Finds the account behind the platform user in two steps, from platform id to backend id and from
// there to its summary. An empty result at either id ends it quietly.
engine::Task<void> MyProfile::GetProfileFromSocialId() {
    engine::Ref<MyProfile> self = this;
    try {
        if (PlatformUserId().empty()) {
            GameServicesMgr* services = GameServicesMgr::Instance();
            if (!services) co_return;
            co_await services->GetUserId();
            if (!self || PlatformUserId().empty()) co_return;
        }
        platform::GetBackendIDsFromGoogleIDsRequest lookup;
        // One id is asked for, which is why only the front of the answer is read below.
        lookup.GoogleIDs = {PlatformUserId()};
        const platform::GetBackendIDsFromGoogleIDsResult ids =
            co_await BackendUtils::GetBackendIDsFromGoogleIDs(std::move(lookup));
        if (!self || ids.Data.empty() || ids.Data.front().BackendPlayerId.empty()) co_return;
        // A named parameter record: a temporary inside the awaited expression is not safe with every compiler.
        CloudFunctions::GetPlayerInfoSmall::Parameters parameters;
        parameters.userId = ids.Data.front().BackendPlayerId;
        const Json::PlayerInfoSmall info =
            co_await CloudFunctions::Execute<CloudFunctions::GetPlayerInfoSmall>(parameters);
        if (!self) co_return;
        if (!info.error) {
            // Another account exists: the connection monitor is given its summary, and nothing is
            // switched here.
            if (ConnectionStatus* monitor = ConnectionStatus::Instance()) monitor->ShowOtherAccount(info).Forget();
        } else if (info.accountDontExist && !SocialLinked()) {
            // The platform user's account is gone: this account takes the platform link.
            LinkSocial(true).Forget();
        } else if (GameServicesMgr* services = GameServicesMgr::Instance()) {
            // Reached when the look-up failed for another reason, or when the account is gone but
            // this one already has a social link.
            services->Logout();
        }
    } catch (const std::exception&) {
        // Silent: the player stays on this account.
    }
}

// Three ways lead to the other account: a newly created one is reset first, outside the start-up
// screen the game restarts, and on it the sign-in runs at once.
void MyProfile::ForceSocialLogin() {
    forcingSocialLogin = true;
    loginType = LoginType::social;
    if (newlyCreated) {
        // Cleared before the reset starts, so a repeated call does not ask for a second one.
        newlyCreated = false;
        ResetThenSwitch().Forget();
        return;
    }
    if (!Utils::InSplash()) {
        if (ConnectionStatus* monitor = ConnectionStatus::Instance()) monitor->Restart();
        return;
    }
    restarting = true;
    Login(false);
}

engine::Task<void> MyProfile::ResetThenSwitch() {
    engine::Ref<MyProfile> self = this;
    const bool reset = co_await ResetAccount();
    // A successful reset has already asked for the restart, so signing in here as well would run
    // two starts against each other.
    if (!self || reset) co_return;
    // A refused reset must not hold the start-up screen: the switch signs in without it.
    Log::Warning("MyProfile> the new account could not be reset; switching without it");
    forcingSocialLogin = false;
    restarting = true;
    Login(false);
}

engine::Task<void> MyProfile::RemoveProfile() { co_await ResetAccount(); }

// Wipes the local store only after the server has confirmed the reset. A refusal or an exception
// returns false with the preferences intact.
engine::Task<bool> MyProfile::ResetAccount() {
    try {
        const Json::SimpleResponse answer = co_await CloudFunctions::Execute<CloudFunctions::ResetProfile>();
        if (!answer.success) co_return false;
    } catch (const std::exception&) {
        co_return false;
    }
    // The whole store: nothing of the reset account may steer the next start.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    // Comes after the deletion has been saved, so the restarted game reads the emptied store.
    if (ConnectionStatus* monitor = ConnectionStatus::Instance()) monitor->Restart();
    co_return true;
}

// Links this device to the signed-in account. True means the backend accepted it and the
// identifier has been put in the preferences; in the editor, or without an identifier, no request
// is made.
engine::Task<bool> MyProfile::LinkDeviceId(bool force) {
    engine::Ref<MyProfile> self = this;
    if (engine::Application::isEditor()) co_return false;
    std::string id = GetDeviceId(0);
    if (id.empty()) co_return false;
    platform::LinkAndroidDeviceIDRequest request;
    request.AndroidDeviceId = id;
    request.ForceLink = force;
    try {
        co_await BackendUtils::LinkAndroidDeviceID(std::move(request));
    } catch (const BackendUtils::BackendException& e) {
        DebugMessage(e.error().message);
        co_return false;  // the caller must know the device is not on the account
    } catch (const std::exception&) {
        co_return false;
    }
    if (!self) co_return false;
    PrefsWrapper::SetString(kDeviceIdKey, id);
    loginType = LoginType::deviceId;
    co_return true;
}

// Draws a code and links it to the account, drawing a new one while the backend answers that the
// code is taken. The callback runs on success alone; other endings are silent.
engine::Task<void> MyProfile::GenerateCustomLink(std::function<void()> res) {
    engine::Ref<MyProfile> self = this;
    for (int tryNumber = 0; tryNumber < kCustomLinkTries; ++tryNumber) {
        const std::optional<std::string> code = DrawTransferCode();
        if (!code) co_return;
        platform::LinkCustomIDRequest request;
        request.CustomId = *code;
        // Not forced, so a code in use by another account is refused rather than pulled away from
        // it.
        request.ForceLink = false;
        std::optional<platform::BackendError> error;
        try {
            co_await BackendUtils::LinkCustomID(std::move(request));
        } catch (const BackendUtils::BackendException& e) {
            error = e.error();
        } catch (const std::exception&) {
            co_return;
        }
        if (!self) co_return;
        if (!error) {
            // Stored before the callback runs, so the callback can already read it.
            customLinkId = *code;
            if (res) res();
            co_return;
        }
        // Only a taken code is worth another draw; a different error would meet the next code too.
        if (error->code != kCustomIdTaken) co_return;
        co_await engine::Delay(kCustomRetryDelayMs);
        if (!self || !engine::Application::isPlaying()) co_return;
    }
}

// Takes the id by value and touches no member, so it needs no Ref to the profile.
engine::Task<void> MyProfile::CustomUnlink(std::string id) {
    platform::UnlinkCustomIDRequest request;
    request.CustomId = std::move(id);
    try {
        co_await BackendUtils::UnlinkCustomID(std::move(request));
    } catch (const std::exception&) {
        // The code expires on the server by itself.
    }
}

engine::Task<void> MyProfile::OnCustomLoginCallback(platform::UserAccountInfo info, platform::LoginResult res) {
    engine::Ref<MyProfile> self = this;
    const bool platformLinked = info.GoogleInfo && !info.GoogleInfo->GoogleId.empty();
    const bool deviceLinked = info.AndroidDeviceInfo && !info.AndroidDeviceInfo->AndroidDeviceId.empty();
    // Ends the transfer when the account reached by the code already has a platform user, or when
    // this device has no login key to link with.
    if (platformLinked || PlatformLoginKey().empty()) {
        co_await AbandonTransfer();
        co_return;
    }
    // Cleared first so that LinkSocial treats the link as new and counts it.
    linkedToGooglePlus = false;
    // A link that failed ends the transfer before the code is used, so it stays good for another try and
    // the device keeps its own identifier.
    if (!co_await LinkSocial(true) || !self) {
        if (self) co_await AbandonTransfer();
        co_return;
    }
    // The account already knows a device, so its identifier is adopted and saved here; otherwise
    // this device's own is linked by force below.
    if (deviceLinked) {
        loginType = LoginType::deviceId;
        PrefsWrapper::SetString(kDeviceIdKey, info.AndroidDeviceInfo->AndroidDeviceId);
        PrefsWrapper::Save();
    }
    if (!deviceLinked && (!co_await LinkDeviceId(true) || !self)) {
        if (self) co_await AbandonTransfer();
        co_return;
    }
    // The code is removed after both links stand, because until then a failure must leave it
    // usable.
    co_await CustomUnlink(customLinkId);
    if (!self) co_return;
    // Marks the result as a finished transfer before OnLoginResult receives it.
    res.LastLoginTime = kTransferCompleted;
    OnLoginResult(res);
    socialId = PlatformUserId();
    // LinkSocial has already counted this link; the guard adds one only if the flag was lowered in
    // between.
    if (!linkedToGooglePlus) ++linkedAccountCount;
    linkedToGooglePlus = true;
}

// Waits, forgets the code and signs in again by device identifier. The profile may go away during
// the delay, so it is tested before its members are written.
engine::Task<void> MyProfile::AbandonTransfer() {
    engine::Ref<MyProfile> self = this;
    co_await engine::Delay(kRetryDelayMs);
    if (!self) co_return;
    customLinkId.clear();
    loginType = LoginType::deviceId;
    restarting = true;
    Login(false);
}

}  // namespace drennvale

#pragma once
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/CancellationToken.h"
#include "engine/routine/Task.h"
#include "engine/world/Object.h"
#include "game/backend/AnswerRecords.h"
#include "game/backend/CloudFunctions.h"
#include "game/core/singletons/EssentialSingleton.h"
#include "platform/backend/BackendRecords.h"

namespace drennvale {

class UIPopupCrateReward;

// The sign-in kind of the next Login.
enum class LoginType { deviceId = 0, social = 1, custom = 2 };

// The account service of the start-up scene: the backend sign-in with its recovery, the account's links,
// the full profile load, the server clock and the energy and server-time refreshes.
class MyProfile : public EssentialSingleton<MyProfile> {
public:
    // Codes of a device or custom sign-in whose answer rejects the identifier itself (malformed, or no
    // account has it); only those make the device forget its stored identifier.
    static constexpr int kInvalidParameters = 1000;
    static constexpr int kAccountNotFound = 1001;
    static constexpr int kAccountBanned = 1002;
    static constexpr int kAuthCodeRejected = 1026;
    static constexpr int kRetryDelayMs = 1000;
    static constexpr int kConnectionPollMs = 500;
    static constexpr int kDeviceIdTries = 5;
    static constexpr int kProfileTries = 5;
    static constexpr int kEnergyBackoffFirstMs = 1000;
    static constexpr int kEnergyBackoffMaxMs = 30000;
    static constexpr int kEnergyTimerUnloaded = 10000;
    static constexpr int kLinkedElsewhere = 1012;
    static constexpr int kCustomIdTaken = 1184;
    static constexpr int kPlatformLinkTries = 3;
    static constexpr int kCustomLinkTries = 10;
    // Last-login times that mark a sign-in by transfer code, and one whose completion has run; a real
    // last-login time never equals either.
    static constexpr std::int64_t kTransferMarker = std::numeric_limits<std::int64_t>::max();
    static constexpr std::int64_t kTransferCompleted = std::numeric_limits<std::int64_t>::min();
    static constexpr const char* kProfileLoadFailed =
        "Cannot connect to your profile, please contact Drennvale developers to get assistance";

    // The server clock in ms since 1970: the last server time set plus the real time elapsed since.
    static std::int64_t backendTimestamp();
    static void SetBackendTimestamp(std::int64_t serverTime);
    // The device's own UTC time in ms since 1970.
    static std::int64_t GetTimeStamp();
    // Milliseconds until the next energy point (10000 before a profile is loaded), within 32 bits.
    static std::int32_t energyTimer();

    // An energy request is in flight, or no profile has been loaded yet.
    bool updatingEnergy = true;
    // Cancels the running server-time pull loop.
    std::optional<engine::CancellationTokenSource> pullInfoCancelToken;

    // The player's backend segments, from the full profile.
    std::vector<std::string> playerSegments;

    // The next Login must run even though the client is still signed in.
    static inline bool restarting = false;
    // The sign-in kind that the next Login uses.
    static inline LoginType loginType = LoginType::deviceId;
    // The transfer code of a custom sign-in; empty for none. A secret: never logged.
    static inline std::string customLinkId;
    // A switch to the platform account's backend account is pending; holds the start-up screen.
    static inline bool forcingSocialLogin = false;

    // Platform identities linked to the signed-in account.
    int linkedAccountCount = 0;
    bool canLinkWithOther = false;
    bool linkedToGameCenter = false;
    bool linkedToGooglePlus = false;
    // The account information of the current sign-in has been read.
    bool accountInfoReady = false;
    // The account's creation time in ms since 1970 (from the account information).
    static inline std::int64_t creationTime = 0;
    // What every sign-in asks the backend to return with its answer.
    platform::PlayerInfoRequest initialInfoRequest{true, true, true, true, true};
    // The session ticket of the latest sign-in; sent with every cloud function. A secret: never logged.
    static inline std::string sessionTicket;
    // The current sign-in created the account.
    bool newlyCreated = false;
    // The platform user id linked to the signed-in account.
    std::optional<std::string> socialId;

    // Waits until the monitor reports the servers reachable, then signs in.
    engine::Task<void> StartLogin();
    // Starts a sign-in with the current kind when forced, when the client is not signed in, or while
    // restarting. A Login while a sign-in request is under way is folded into that one; a sign-in that
    // goes on ends the profile load of an earlier one.
    void Login(bool force);
    // A sign-in request is under way.
    bool signingIn() const { return m_SigningIn; }

    // This device's platform identifier; an empty or failed read is tried again, up to five reads in all
    // from 0, then the engine's own unique identifier.
    static std::string GetDeviceId(int retryCount);

    // Applies a sign-in answer: ids, title data, account information, then the full profile load.
    void OnLoginResult(const platform::LoginResult& result);
    // Records the account's links from its account information.
    void GetAccountInfo(const platform::UserAccountInfo& info);
    // ---- Linking and switching ----
    // The signed-in account is linked to the platform account (known once the account information is read).
    bool SocialLinked() const { return accountInfoReady && linkedToGooglePlus; }
    // The platform sign-in has a user id and an authorisation code: links the platform account, or offers
    // the switch to the account that already has it.
    void OnSocialInfoReady();
    // Observes each report of a platform sign-in with both ids (scenarios and tests).
    static inline std::function<void()> onSocialInfoReady;
    // Links the platform account to the signed-in account; true when linked. A refused code is replaced
    // and the link tried again, three tries in all.
    engine::Task<bool> LinkSocial(bool force);
    // Finds the account that owns the platform user and offers the switch to it (started without waiting).
    engine::Task<void> GetProfileFromSocialId();
    // Switches the device to the platform account's backend account: a newly created account is reset
    // first; outside the start-up scene by starting the game over, in it by signing in again.
    void ForceSocialLogin();
    // Resets the signed-in account on the server, deletes every preference and starts the game over.
    engine::Task<void> RemoveProfile();
    // Links this device's identifier to the signed-in account; true when the link was made.
    engine::Task<bool> LinkDeviceId(bool force);
    // Makes a transfer code, links it to the signed-in account and then calls `res` (may be empty).
    engine::Task<void> GenerateCustomLink(std::function<void()> res);
    // Removes a custom identifier from the signed-in account; failures are ignored.
    engine::Task<void> CustomUnlink(std::string id);
    // Completes a sign-in by transfer code into an existing account.
    engine::Task<void> OnCustomLoginCallback(platform::UserAccountInfo info, platform::LoginResult res);

    // The full profile, up to five tries.
    engine::Task<void> GetAllData();
    // Asks the server for the energy; started by the per-frame check.
    engine::Task<void> UpdateEnergy();
    // Starts the server-time pull loop, replacing a running one.
    void StartPullInfo(bool poolNow);
    engine::Task<void> PullInfo(engine::CancellationToken cancelToken, bool poolNow);

    // The per-frame energy check: true when it would start a request now.
    bool EnergyCheckDue() const;

    static void Reset();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // ---- Server actions: a run, the crates and currencies, the first-run flags and the name ----
    // (MyProfileGame.cpp, MyProfileCrates.cpp, MyProfileFtue.cpp.) Each starts at once and returns; an
    // answer is applied only for what it carries, and a failure leaves what was applied before it.

    // Registers a run. With too little energy the buy-energy popup opens instead; on success the run's
    // gains are reset, its server data stored and, with `loadGame`, the stage starts 500 ms later.
    static void EnterGame(bool loadGame, bool tutorial);
    // Reports the run that just ended; fills the run's result first. `GameProgress::saving` is set until
    // the report has ended, however it ended.
    static void GameOverCall();

    // Opens a "silver" or "golden" crate with a key, a watched video (`isAd`) or hard currency at the
    // price of `openCount` openings in a row. An opening while one is under way is ignored.
    static void OpenCrate(const std::string& crateType, int openCount, bool isAd);
    // Buys a missing amount of soft currency with hard currency; true when the server sold it.
    static engine::Task<bool> ConvertHCtoSC(int missingAmount, bool animateGrant);
    // Collects the reward of a watched rewarded video ("energy").
    static void OnRewardedVideo(const std::string& type);
    // The cheats panel's currency button: does nothing.
    static engine::Task<void> AddCurrency();
    // Asks the server for a revive paid by hard currency or, with `forAds`, by a watched video; where the
    // player died goes with it. Throws when the call fails.
    static engine::Task<Json::SimpleCurrencyResponse> Revive(bool forAds, int stage, int chapter);

    // The first-run flag of that key: set in the profile, or set here and still on its way to the server.
    static bool FTUEIsDone(const std::string& key);
    // Sets the flag at once and saves it on the server; nothing when it is already set.
    static void FTUESetDone(const std::string& key);
    // Sends one key, one request at a time: a key arriving meanwhile waits its turn, and a key whose
    // request failed goes to the back of the queue and is sent again after a wait.
    static void SaveFTUECheck(const std::string& key);
    // Renames the player; the server stores the name followed by the country code.
    static void SetPlayerName(const std::string& s, const std::string& country);

    // First-run keys waiting to be sent, oldest first, and whether one is in flight. Process-wide, like
    // the flags themselves: a restart's new service must not forget keys the server has not stored.
    static inline std::deque<std::string> pendingFTUEChecks;
    static inline bool savingFTUECheck = false;
    // The first wait before a failed key is sent again, and the longest.
    static constexpr int kFtueRetryFirstMs = 1000;
    static constexpr int kFtueRetryMaxMs = 30000;
    // Real time between the server's go-ahead and the stage start.
    static constexpr int kStartDelayMs = 500;

    // Back to the state before any action (between tests).
    static void ResetServerActions();

protected:
    void DestroyBehaviour() override;

private:
    enum class FailurePath { device, social, custom };

    engine::Task<void> LoginWithDeviceID(std::string id);
    // ---- Server actions ----
    static engine::Task<void> EnterGameAsync(bool loadGame, bool tutorial);
    static engine::Task<void> GameOverAsync(CloudFunctions::GameOver::Parameters parameters,
                                            CloudFunctions::GameOver::Analytics analytics);
    static engine::Task<void> OpenCrateAsync(std::string crateType, int openCount, bool isAd,
                                             engine::Ref<UIPopupCrateReward> popup);
    static engine::Task<void> OnRewardedVideoAsync(std::string type);
    static engine::Task<void> SaveFTUECheckAsync(std::string key);
    static engine::Task<void> SetPlayerNameAsync(std::string s, std::string country);
    static inline bool s_OpeningCrate = false;
    static inline std::string s_FtueInFlight;  // the key of the request in flight
    static inline int s_FtueRetryMs = 0;       // the wait before the next resend; 0 after a success
    engine::Task<void> LoginSocial();
    engine::Task<void> LoginCustom();
    // Awaits one sign-in request: its answer applied, or the kind's recovery.
    engine::Task<void> SignIn(FailurePath kind, engine::Task<platform::LoginResult> request, bool transfer);
    // The recovery of a failed sign-in request of one kind.
    engine::Task<void> OnSignInFailed(FailurePath kind, std::exception_ptr failure);
    engine::Task<void> RetryLater();
    engine::Task<bool> LinkSocialTry(bool force, int tryNumber);
    // A fresh platform authorisation code into GameServicesMgr::loginKey; fails without the service.
    static engine::Task<void> FreshAuthCode();
    // Resets a newly created account before the switch; a refused reset signs in again instead.
    engine::Task<void> ResetThenSwitch();
    // Resets the account; true when the server did.
    engine::Task<bool> ResetAccount();
    // Back to this device's own account after a transfer that could not complete.
    engine::Task<void> AbandonTransfer();
    void EndSignIn() { m_SigningIn = false; }

    bool m_SigningIn = false;
    int m_SignInCount = 0;      // sign-ins that went on
    bool m_Registered = false;  // this copy woke as the registered service
    // Real time before which no energy request starts, and the wait after the next failure.
    double m_EnergyRetryAt = 0;
    int m_EnergyBackoffMs = 0;
};

}  // namespace drennvale

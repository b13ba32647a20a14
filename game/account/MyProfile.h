#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Task.h"
#include "game/backend/AnswerRecords.h"
#include "game/backend/CloudFunctions.h"
#include "game/core/singletons/EssentialSingleton.h"
#include "platform/backend/BackendRecords.h"

namespace drennvale {

// The sign-in kind of the next Login.
enum class LoginType { deviceId = 0, social = 1, custom = 2 };

// The account service of the start-up scene. For now it holds the server clock, the account's creation
// time, the player's segments and the device-identifier sign-in; the other sign-in kinds, the recovery
// and the server actions come with the account code.
class MyProfile : public EssentialSingleton<MyProfile> {
public:
    // The server clock in ms since 1970: the last server time set plus the real time elapsed since.
    static std::int64_t backendTimestamp();
    static void SetBackendTimestamp(std::int64_t serverTime);

    // The account's creation time in ms since 1970 (from the account information).
    static inline std::int64_t creationTime = 0;

    // The player's backend segments, from the full profile.
    std::vector<std::string> playerSegments;

    // The session ticket of the latest sign-in; sent with every cloud function. A secret: never logged.
    static inline std::string sessionTicket;
    // The next Login must run even though the client is still signed in.
    static inline bool restarting = false;
    // The sign-in kind that the next Login uses.
    static inline LoginType loginType = LoginType::deviceId;
    // A switch to the platform account's backend account is pending; holds the start-up screen.
    static inline bool forcingSocialLogin = false;
    // The account information of the current sign-in has been read, and whether it carries the
    // platform game-services identity.
    bool accountInfoReady = false;
    bool linkedToGooglePlus = false;

    // What every sign-in asks the backend to return with its answer.
    platform::PlayerInfoRequest initialInfoRequest{true, true, true, true, true};

    // Starts a sign-in (without waiting for it) when forced, when the client is not signed in, or while
    // restarting; otherwise does nothing.
    void Login(bool force);

    // Milliseconds until the next energy point: 10000 before a profile is loaded; otherwise the energy
    // time plus one recharge minus the server clock, kept as its low 32 bits.
    static std::int32_t energyTimer();

    // The platform sign-in has a verified user id and a fresh authorisation code. For now it reports them
    // to `onSocialInfoReady`; the linking and the account switch come with the account code.
    void OnSocialInfoReady();
    static inline std::function<void()> onSocialInfoReady;
    // The signed-in account is linked to the platform account (known once the account information is read).
    bool SocialLinked() const { return accountInfoReady && linkedToGooglePlus; }
    // Switches the device to the platform account's backend account: outside the start-up scene by
    // starting the game over, in it by signing in again.
    void ForceSocialLogin();

    static void Reset();

    // Registers a run with the server (started without waiting). With too little energy the buy-energy
    // popup opens instead; on success the run's gains are reset and, with `loadGame`, the stage starts.
    static void EnterGame(bool loadGame, bool tutorial);
    // Reports the run that just ended (started without waiting); fills the run's result first.
    static void GameOverCall();
    // Opens a crate (started without waiting): with a key of its colour, a video (`isAd`) or hard currency
    // at the clamped `openCount` of its price table; too little hard currency opens InsufficientHC.
    static void OpenCrate(const std::string& crateType, int openCount, bool isAd);
    // Buys `missingAmount` soft currency with hard currency behind the wait overlay; true when sold. Too
    // little hard currency opens InsufficientHC and gives false.
    static engine::Task<bool> ConvertHCtoSC(int missingAmount, bool animateGrant);
    // Reports a watched rewarded video of that kind (started without waiting).
    static void OnRewardedVideo(const std::string& type);
    // Asks the server for a revive paid by hard currency or, with `forAds`, by a watched video; where the
    // player died goes with it. Throws when the call fails.
    static engine::Task<Json::SimpleCurrencyResponse> Revive(bool forAds, int stage, int chapter);
    // The first-time flag of that key; false when absent.
    static bool FTUEIsDone(const std::string& key);
    // Sets the flag at once and tells the server, one request at a time.
    static void FTUESetDone(const std::string& key);

protected:
    void DestroyBehaviour() override {}

private:
    engine::Task<void> LoginWithDeviceID(std::string id);
    static engine::Task<void> EnterGameAsync(bool loadGame, bool tutorial);
    static engine::Task<void> GameOverAsync(CloudFunctions::GameOver::Parameters parameters,
                                            CloudFunctions::GameOver::Analytics analytics);
    static engine::Task<void> SendFTUEKeys();
    static engine::Task<void> OpenCrateAsync(std::string crateType, int openCount, bool isAd);
    static engine::Task<void> OnRewardedVideoAsync(std::string type);
    // First-time keys still to be sent, and whether a send is running.
    static inline std::deque<std::string> s_FtueQueue;
    static inline bool s_FtueSending = false;
};

}  // namespace drennvale

#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/ListenerList.h"
#include "engine/data/JsonField.h"
#include "engine/routine/Task.h"
#include "engine/world/GameObject.h"
#include "game/backend/AnswerRecords.h"
#include "game/core/singletons/EssentialSingleton.h"
#include "game/core/utilities/RandomNumberGenerator.h"
#include "game/data/JsonRecords.h"
#include "game/services/CSSreen.h"

namespace engine {
class Routine;
class Text;
}  // namespace engine

namespace platform {
struct BackendError;
}

namespace drennvale {

// The connection monitor of the start-up scene: checks the version page once, then polls the status page
// for the life of the process. While the servers cannot be reached the game's time scale is 0 and the
// overlay shows; the overlay also carries the screens other code raises (new version, maintenance, banned,
// account exists). `Restart` is the one way the game starts over.
class ConnectionStatus : public EssentialSingleton<ConnectionStatus> {
public:
    // The version page's record and the title data's "forceUpdate": the lowest client version each
    // platform must have. Only `android` is compared.
    struct BackendVersion {
        int android = 0;
        int ios = 0;

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("android", &BackendVersion::android),
                              engine::Field("ios", &BackendVersion::ios)};
        }
    };

    // ---- Scene settings ----
    engine::Ref<engine::GameObject> overlayCanvas;
    std::vector<engine::Ref<engine::GameObject>> screens;  // one per CSSreen value, by value
    engine::Ref<engine::Text> debugText;
    // The version page is never asked for, and a version or maintenance stop never ends the polling.
    bool versionCheckOverride = false;
    // Type names of components whose objects a restart destroys, in order.
    std::vector<std::string> classesToRemove;
    // Base addresses of the pages, each ending in a slash, tried in order.
    std::vector<std::string> hosts;
    // A page request that has no answer after this many seconds of real time counts as a network error.
    float requestTimeout = 10.0f;
    std::string supportEmail = "support@drennvale.example";

    // ---- State ----
    int attempt = 0;                       // failed checks in a row since the last success
    static constexpr int maxAttempt = 6;   // the failure count at which the game restarts
    bool newVersionExist = false;          // a newer client is required, or maintenance: the polling ends
    int currentHost = 0;                   // index into `hosts`
    static inline bool connected = false;  // the last status check answered "ok"
    static inline double pauseTime = 0;    // real time when the application last went to the background
    static inline bool paused = false;     // the application is in the background
    bool freeze = false;                   // the overlay is locked on the screen shown

    // Each finished page request: the page, what came of it ("ok", "um", "other text", "HTTP 503",
    // "network error", "timed out", "not a version record", "version 2"), and `attempt` after it.
    engine::ListenerList<const std::string&, const std::string&> checked;

    ConnectionStatus();

    // More than six hours (strictly) in the background.
    static bool TimeOut();

    // Starts the game over: drops the loaded player state, destroys the listed components' objects,
    // loads the start-up scene again and starts a fresh polling loop. `newVersionExist` stays.
    void Restart();
    void ShowScreen(CSSreen screen, bool forceFreeze);
    // Switches the overlay off unless it is locked and the hide is not forced; never unlocks it.
    void HideAll(bool force);
    // False when this client is recent enough; otherwise shows NewVersion, marks the connection lost and
    // a new version required, stops the monitor's routines (the polling too) and returns true.
    bool CheckNewVersion(const BackendVersion& version);
    static bool IsOutdated(const BackendVersion& version);

    // Shows the account-exists dialog for another account once a profile is loaded (checked every
    // 100 ms); nothing when the overlay is locked. Started without waiting.
    engine::Task<void> ShowOtherAccount(Json::PlayerInfoSmall info);
    void ShowDebugPopup(const std::string& /*text*/) {}
    void ShowNonProgressionError(int code, bool freeze);
    // Restarts on a banned account (outside the start-up scene) and on a sign-in that is no longer valid.
    static void DefaultBackendErrorHandler(const platform::BackendError& error);

    // Overlay buttons.
    void OnClickStore();
    void OnClickNoSpace();
    void OnClickOtherLogin();

    // The cache-busting generator; seeded from the clock, tests set their own.
    void SetRandomSeed(std::int64_t seed);
    // The page address with its cache-busting query.
    std::string RandomizeUrl(const std::string& page);
    bool started() const { return m_Started; }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pausedNow) override;

    static void Reset();

protected:
    void DestroyBehaviour() override {}

private:
    struct PageAnswer;
    engine::Routine Poll();
    engine::Routine Check();
    engine::Routine CheckVersion();
    engine::Routine Fetch(std::string page, PageAnswer& out);
    // Asks the base addresses in turn, from `currentHost`, until one answers; when the last one fails the
    // failure is counted and `out` holds what went wrong.
    engine::Routine FetchFromHosts(std::string page, PageAnswer& out);
    void StartPolling();
    // After the last base address failed: NotConnected, one more failure, back to the first address.
    // True when the check ends there; otherwise the next address is tried.
    bool RotateHost();
    void Fail();
    void Report(const std::string& page, const std::string& outcome);

    Utils::RandomNumberGenerator m_Random;
    bool m_Started = false;
    // The time scale before the game was paused for being offline, -1 for none. Kept across fresh loops
    // (resume, restart), so the game is never left frozen by a loop that no longer runs.
    float m_SavedTimeScale = -1.0f;
};

}  // namespace drennvale

#pragma once
// The local backend's logic: one call of the protocol in, one answer out. Every call runs in one
// transaction of the store; calls may come from several threads at once. It uses the game's plain
// records and the engine's JSON mapping only, never the game's process-wide state.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "server/Database.h"
#include "server/functions/FunctionRules.h"

namespace server {

class CloudFunctions;

// The backend's error codes.
namespace codes {
inline constexpr int kInvalidParams = 1000;
inline constexpr int kAccountNotFound = 1001;
inline constexpr int kAccountBanned = 1002;
inline constexpr int kDeviceAlreadyLinked = 1011;
inline constexpr int kLinkedAccountAlreadyClaimed = 1012;
inline constexpr int kInvalidAuthCode = 1026;
inline constexpr int kNotAuthenticated = 1074;
inline constexpr int kTicketExpired = 1153;
inline constexpr int kCustomIdAlreadyClaimed = 1184;
inline constexpr int kNotLinked = 1185;
inline constexpr int kPlatformSignInUnavailable = 1190;
inline constexpr int kTooManyAttempts = 1199;
inline constexpr int kCloudScriptFailed = 1210;
inline constexpr int kUnknownRoute = 1404;
inline constexpr int kInternal = 1500;
}  // namespace codes

struct Settings {
    std::int64_t ticketLifetimeMs = 24LL * 3600 * 1000;
    std::int64_t transferCodeLifetimeMs = 24LL * 3600 * 1000;  // a custom identifier added by a link
    int customFailureLimit = 10;                               // failed custom sign-ins per address ...
    std::int64_t customFailureWindowMs = 10LL * 60 * 1000;     // ... within this window
    std::int64_t identityTokenLifetimeMs = 3600LL * 1000;      // the identity stand-in's tokens
    std::int64_t authCodeLifetimeMs = 5LL * 60 * 1000;         // its one-time authorisation codes
    FunctionSettings functions;                                // the cloud functions' own limits
};

struct Reply {
    int status = 200;  // an HTTP status; kDrop: close the connection without an answer
    std::string body;  // {"data": ...} or {"error": {code, name, message}}
    static constexpr int kDrop = -1;
};

enum class Fault { Fail, NoResult, Hold, Drop };

class Backend {
public:
    // The one revision every cloud function runs in.
    static constexpr int kRevision = 1;

    // Opens (or creates) the store; with a seed folder, its title data and catalogs replace the stored
    // ones. Throws StoreError for a file it refuses.
    Backend(const std::filesystem::path& databaseFile, const std::filesystem::path& seedFolder, Settings settings = {});
    ~Backend();

    // One call: its route ("/login/device"), the ticket header (may be empty), the body, the client's
    // address. Thread-safe; blocks while a hold fault keeps the answer back.
    Reply Handle(const std::string& route, const std::string& ticket, const std::string& body,
                 const std::string& address);

    // ---- Control, for tests and scenarios ----
    // The server clock (ms since 1970): the system clock plus an offset, or a clock the test drives.
    std::int64_t Now() const;
    void SetClockOffset(std::int64_t offsetMs);
    void SetClock(std::function<std::int64_t()> clock);
    // False when there is no such player.
    bool Ban(const std::string& playerId, bool banned);
    void ExpireTickets(const std::string& playerId);
    // The next call of a route or a cloud function (by name) fails with `code`, answers without a
    // result (functions), holds its answer until released, or drops the connection.
    void InjectFault(const std::string& name, Fault fault, int code = codes::kCloudScriptFailed);
    // Lets every held answer go; `heldCount` tells how many wait.
    void ReleaseHeld();
    int heldCount() const;
    // Ties a platform user id to a player (the platform sign-in that does it comes later).
    void AddGoogleIdentity(const std::string& playerId, const std::string& googleId);
    // Releases held answers for good (the server is stopping).
    void Shutdown();

    // ---- The identity stand-in ----
    // The token-information page: {"sub", ...} for a token of ours still valid, else 400 with
    // "error_description". The token is never logged.
    Reply TokenInfo(const std::string& idToken);
    // The platform user id the stand-in gives a user name (the token's subject).
    static std::string PlatformUserId(const std::string& userName);

    struct StoredEvent {
        std::string name;
        std::string body;  // JSON text
    };
    // A player's stored events, oldest first.
    std::vector<StoredEvent> PlayerEvents(const std::string& playerId);

private:
    struct Call;
    struct Injected {
        Fault fault;
        int code;
    };
    engine::Json Dispatch(Call& call);
    std::string Authenticate(const std::string& ticket, std::int64_t now);
    bool TakeFault(const std::string& name, Injected& out);
    void HoldHere();
    void Seed(const std::filesystem::path& folder);

    engine::Json LoginDevice(Call& call);
    engine::Json LoginCustom(Call& call);
    engine::Json LinkDevice(Call& call);
    engine::Json LinkCustom(Call& call);
    engine::Json UnlinkCustom(Call& call);
    engine::Json GoogleIds(Call& call);
    engine::Json Catalog(Call& call);
    engine::Json TitleData(Call& call);
    engine::Json Event(Call& call);
    engine::Json CloudScript(Call& call);
    engine::Json IdentitySignIn(Call& call);
    engine::Json IdentityCode(Call& call);
    engine::Json LoginGoogle(Call& call);
    engine::Json LinkGoogle(Call& call);
    void PrepareIdentity();
    std::string IssueIdToken(const std::string& sub, std::int64_t now) const;
    // The subject of a token of ours still valid at `now`; empty for a forged or expired one (`expired` tells).
    std::string VerifyIdToken(const std::string& token, std::int64_t now, bool* expired = nullptr) const;
    // The platform user of a code, used up at once (also when the call then fails); 1026 when it is unknown,
    // used or expired.
    std::string RedeemAuthCode(const std::string& code, std::int64_t now);
    engine::Json FinishSignIn(Call& call, const std::string& playerId, bool created, const engine::Json& infoRequest);
    std::string CreatePlayer(std::int64_t now);
    std::string CustomHash(const std::string& customId) const;
    // The player holding a custom identifier's hash, once expired transfer codes are gone.
    std::optional<std::string> CustomOwner(const std::string& hash, std::int64_t now);
    void CountCustomFailure(const std::string& address, std::int64_t now);
    bool TooManyCustomFailures(const std::string& address, std::int64_t now);

    Settings m_Settings;
    std::unique_ptr<Database> m_Db;
    std::mutex m_DbMutex;  // one call at a time in the store
    std::string m_HashKey;
    std::string m_IdentityKey;  // signs the identity stand-in's tokens
    engine::Json m_NewPlayer;
    std::unique_ptr<CloudFunctions> m_Functions;

    mutable std::mutex m_ControlMutex;
    std::condition_variable m_Released;
    std::function<std::int64_t()> m_Clock;
    std::int64_t m_ClockOffset = 0;
    std::map<std::string, std::deque<Injected>> m_Faults;
    int m_Held = 0;
    std::uint64_t m_ReleaseCount = 0;
    bool m_ShuttingDown = false;
    std::map<std::string, std::deque<std::int64_t>> m_CustomFailures;
};

}  // namespace server

/*
 * Answers one protocol call at a time from a SQL store: Handle parses the body, applies an
 * injected fault if one is queued, and runs Dispatch inside a transaction that commits on return
 * and rolls back on an exception. The route methods report refusals by throwing ApiError, which
 * Handle turns into an error code and an HTTP status. The sign-in routes shown here end in
 * FinishSignIn, which issues a session ticket; the other routes shown pass that ticket to
 * Authenticate before doing their work. m_DbMutex guards the store, while m_ControlMutex guards
 * the clock, the faults and the failure counts. LoginCustom takes m_ControlMutex while m_DbMutex
 * is held, so code holding m_ControlMutex must not go on to take m_DbMutex.
 */
#include "server/Backend.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <utility>

#include "engine/core/Log.h"
#include "game/data/JsonRecords.h"
#include "platform/backend/BackendRecords.h"
#include "platform/backend/HttpBackendService.h"
#include "platform/gameservices/DesktopGameServices.h"
#include "server/BackendInternal.h"
#include "server/Secrets.h"
#include "server/functions/CloudFunctions.h"

namespace server {
namespace {

namespace routes = platform::routes;

// Codes without a case of their own become 400, so kAccountNotFound (1001) and
// kCustomIdAlreadyClaimed (1184) both do; a client tells them apart by the code in the body.
int StatusOf(int code) {
    switch (code) {
        case codes::kNotAuthenticated:
        case codes::kTicketExpired: return 401;
        case codes::kAccountBanned: return 403;
        case codes::kUnknownRoute: return 404;
        case codes::kTooManyAttempts: return 429;
        case codes::kInternal: return 500;
        default: return 400;
    }
}

// A file that cannot be opened gives nullopt, and the caller decides whether that matters. A file
// that opens but does not parse throws, with its name in the message.
std::optional<engine::OrderedJson> ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    engine::OrderedJson json;
    std::string error;
    if (!engine::ParseJson(text, json, &error)) throw StoreError("seed: " + file.filename().string() + ": " + error);
    return json;
}

}  // namespace

// The order matters: Seed may fill m_NewPlayer, the store is the fallback for it, and
// CloudFunctions is built last because it receives that record.
Backend::Backend(const std::filesystem::path& databaseFile, const std::filesystem::path& seedFolder, Settings settings)
    : m_Settings(settings), m_Db(std::make_unique<Database>(databaseFile)) {
    std::optional<std::string> key = m_Db->Meta("identifier_key");
    if (!key) {
        // The key is made once per store and then reused. With a different key, CustomHash would
        // give other values and the custom identifiers already stored would no longer be found.
        key = RandomHex(32);
        m_Db->SetMeta("identifier_key", *key);
    }
    m_HashKey = *key;
    PrepareIdentity();
    if (!seedFolder.empty()) Seed(seedFolder);
    // Still null means that no seed folder was given, so the template saved by an earlier Seed is
    // used.
    if (m_NewPlayer.is_null()) {
        std::optional<std::string> stored = m_Db->Meta("new_player");
        if (stored) engine::ParseJson(*stored, m_NewPlayer);
    }
    m_Functions =
        std::make_unique<CloudFunctions>(FunctionRules::Load(m_Db->handle(), m_Settings.functions), m_NewPlayer);
}

// Shutdown wakes held calls but does not wait for them to finish, so threads inside Handle must
// have returned before the object is destroyed.
Backend::~Backend() { Shutdown(); }

// Replaces the title data and all catalogs in one transaction, so a bad catalog file leaves the
// stored rows as they were. title_data.json and new_player.json are required and are read before
// the transaction starts.
void Backend::Seed(const std::filesystem::path& folder) {
    std::optional<engine::OrderedJson> titleData = ReadJsonFile(folder / "title_data.json");
    if (!titleData || !titleData->is_object()) throw StoreError("seed: title_data.json is missing or not an object");
    if (std::optional<engine::OrderedJson> player = ReadJsonFile(folder / "new_player.json");
        player && player->is_object()) {
        // The file is read as OrderedJson but the template is a plain Json, so it is converted by
        // way of its text.
        m_NewPlayer = engine::Json::parse(engine::DumpJson(*player));
    } else {
        throw StoreError("seed: new_player.json is missing or not an object");
    }
    std::lock_guard lock(m_DbMutex);
    m_Db->Begin();
    try {
        m_Db->SetMeta("new_player", engine::DumpJson(m_NewPlayer));
        Statement(m_Db->handle(), "DELETE FROM title_data").Run();
        // The position keeps the order of the file; TitleData and FinishSignIn sort by it when
        // they read the rows back.
        std::int64_t position = 0;
        for (auto it = titleData->begin(); it != titleData->end(); ++it) {
            // A string is stored as its bare text and any other value as JSON text: "abc" is
            // stored without its quotes, {"a":1} as it would appear in a file.
            const std::string value =
                it.value().is_string() ? it.value().get<std::string>() : engine::DumpJson(it.value());
            Statement(m_Db->handle(), "INSERT INTO title_data(position, key, value) VALUES(?1, ?2, ?3)")
                .Bind(1, position++)
                .Bind(2, it.key())
                .Bind(3, value)
                .Run();
        }
        // This removes every version, including those that have no file in the folder.
        Statement(m_Db->handle(), "DELETE FROM catalog_items").Run();
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            constexpr std::string_view kPrefix = "catalog_";
            if (name.rfind(kPrefix, 0) != 0 || entry.path().extension() != ".json") continue;
            // The version is what stands between the prefix and the five characters of ".json".
            // For "catalog_main.json" that is 17 - 8 - 5 = 4 characters from index 8, which gives
            // "main".
            const std::string version = name.substr(kPrefix.size(), name.size() - kPrefix.size() - 5);
            std::optional<engine::OrderedJson> catalog = ReadJsonFile(entry.path());
            if (!catalog || !catalog->contains("Catalog") || !(*catalog)["Catalog"].is_array()) {
                // The throw lands in the catch below, which also undoes the title data written
                // above.
                throw StoreError("seed: " + name + " has no \"Catalog\" list");
            }
            std::int64_t index = 0;
            for (const auto& item : (*catalog)["Catalog"]) {
                Statement(m_Db->handle(), "INSERT INTO catalog_items(version, position, item) VALUES(?1, ?2, ?3)")
                    .Bind(1, version)
                    .Bind(2, index++)
                    .Bind(3, engine::DumpJson(item))
                    .Run();
            }
        }
        m_Db->Commit();
    } catch (...) {
        m_Db->Rollback();
        throw;
    }
}

// ---- Control ----

std::int64_t Backend::Now() const {
    // The clock function runs with m_ControlMutex held, so it must not call back into a Backend
    // method that takes this mutex.
    std::lock_guard lock(m_ControlMutex);
    // A clock that has been set is used as it is; the offset applies to the system clock only.
    // Setting an empty function brings the system clock back.
    if (m_Clock) return m_Clock();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + m_ClockOffset;
}

void Backend::SetClockOffset(std::int64_t offsetMs) {
    std::lock_guard lock(m_ControlMutex);
    m_ClockOffset = offsetMs;
}

void Backend::SetClock(std::function<std::int64_t()> clock) {
    std::lock_guard lock(m_ControlMutex);
    m_Clock = std::move(clock);
}

bool Backend::Ban(const std::string& playerId, bool banned) {
    std::lock_guard lock(m_DbMutex);
    Statement(m_Db->handle(), "UPDATE players SET banned = ?1 WHERE id = ?2")
        .Bind(1, banned ? 1 : 0)
        .Bind(2, playerId)
        .Run();
    // changes() counts the rows that the UPDATE matched, not those whose value differed, so
    // banning an already banned player still returns true. m_DbMutex keeps another call's
    // statement from slipping in between.
    Statement changed(m_Db->handle(), "SELECT changes()");
    changed.Step();
    return changed.Int(0) > 0;
}

void Backend::ExpireTickets(const std::string& playerId) {
    // The time is read before m_DbMutex is taken, so the two mutexes are not nested here.
    // Authenticate refuses a ticket whose expiry equals the current time, so setting it to now is
    // enough.
    const std::int64_t now = Now();
    std::lock_guard lock(m_DbMutex);
    Statement(m_Db->handle(), "UPDATE tickets SET expires = ?1 WHERE player_id = ?2")
        .Bind(1, now)
        .Bind(2, playerId)
        .Run();
}

void Backend::InjectFault(const std::string& name, Fault fault, int code) {
    std::lock_guard lock(m_ControlMutex);
    // Faults for one name queue up and are used in the order they were injected, one per matching
    // call.
    m_Faults[name].push_back({fault, code});
}

void Backend::ReleaseHeld() {
    std::lock_guard lock(m_ControlMutex);
    // A count serves better than a flag here: it frees the calls waiting now, and a hold that
    // starts later still waits for the next release.
    ++m_ReleaseCount;
    m_Released.notify_all();
}

int Backend::heldCount() const {
    std::lock_guard lock(m_ControlMutex);
    return m_Held;
}

void Backend::AddGoogleIdentity(const std::string& playerId, const std::string& googleId) {
    const std::int64_t now = Now();
    std::lock_guard lock(m_DbMutex);
    // If the Google id is already stored, it moves to the given player and keeps its original
    // added time.
    Statement(m_Db->handle(),
              "INSERT INTO identities(kind, value, player_id, added) VALUES('google', ?1, ?2, ?3) "
              "ON CONFLICT(kind, value) DO UPDATE SET player_id = excluded.player_id")
        .Bind(1, googleId)
        .Bind(2, playerId)
        .Bind(3, now)
        .Run();
}

void Backend::Shutdown() {
    std::lock_guard lock(m_ControlMutex);
    // Once this is set, HoldHere no longer waits, so a hold fault taken later passes straight
    // through.
    m_ShuttingDown = true;
    m_Released.notify_all();
}

// Removes the oldest fault queued for the name and hands it out; returns false and leaves `out`
// alone when there is none.
bool Backend::TakeFault(const std::string& name, Injected& out) {
    std::lock_guard lock(m_ControlMutex);
    auto found = m_Faults.find(name);
    // A queue that has been used up stays in the map, so finding the name does not mean that a
    // fault is waiting.
    if (found == m_Faults.end() || found->second.empty()) return false;
    out = found->second.front();
    found->second.pop_front();
    return true;
}

// The wait gives up m_ControlMutex, and Handle calls this before taking m_DbMutex, so other calls
// carry on while this one is held.
void Backend::HoldHere() {
    std::unique_lock lock(m_ControlMutex);
    // The count is noted under the lock before waiting, so a release cannot fall unnoticed between
    // the two.
    const std::uint64_t seen = m_ReleaseCount;
    ++m_Held;
    m_Released.wait(lock, [&] { return m_ShuttingDown || m_ReleaseCount != seen; });
    --m_Held;
}

// ---- Calls ----

Reply Backend::Handle(const std::string& route, const std::string& ticket, const std::string& body,
                      const std::string& address) {
    // The clock starts before any hold, so the logged duration includes the time a call was held
    // back.
    const auto started = std::chrono::steady_clock::now();
    Call call;
    call.route = route;
    call.label = route;
    call.ticket = ticket;
    call.address = address;
    int outcome = 0;
    Reply reply;
    try {
        // An empty body counts as {}, which lets a call without parameters through; an array or a
        // bare value is refused.
        if (!engine::ParseJson(body.empty() ? std::string("{}") : body, call.body) || !call.body.is_object()) {
            throw ApiError{codes::kInvalidParams, "InvalidParams", "the body is not a JSON object"};
        }
        if (route == routes::kCloudScript) {
            if (auto name = call.body.find("FunctionName"); name != call.body.end() && name->is_string()) {
                // From here on the function's name stands for the call, both when looking for
                // faults and in the log line.
                call.label = name->get<std::string>();
            }
        }
        Injected fault{};
        bool faulted = TakeFault(call.label, fault);
        // The route's fault is tried only when the function's own queue had none, so one call uses
        // up at most one fault. With one queued under each name, the first call takes the
        // function's and the next takes the route's.
        if (!faulted && call.label != route) faulted = TakeFault(route, fault);
        if (faulted && fault.fault == Fault::Hold) {
            HoldHere();
            // After the release the call goes on as if no fault had been injected.
            faulted = false;
        }
        if (faulted && fault.fault == Fault::Drop) {
            reply.status = Reply::kDrop;
            // This value only makes the log say "dropped"; the reply itself carries kDrop.
            outcome = -1;
        } else if (faulted && fault.fault == Fault::Fail) {
            throw ApiError{fault.code, "InjectedFailure", "injected failure"};
        } else {
            call.noResult = faulted && fault.fault == Fault::NoResult;
            // The time is read after any hold and then used for the whole call, so a ticket that
            // ran out during the hold is refused.
            call.now = Now();
            engine::Json data;
            {
                // The lock covers everything from Begin to Commit or Rollback, because the calls
                // share one database connection and their transactions must not mix.
                std::lock_guard lock(m_DbMutex);
                m_Db->Begin();
                try {
                    data = Dispatch(call);
                    m_Db->Commit();
                } catch (...) {
                    m_Db->Rollback();
                    // The rollback comes first; the outer handlers then turn the same exception
                    // into the reply.
                    throw;
                }
            }
            reply.body = engine::DumpJson(engine::Json{{"data", std::move(data)}});
        }
    } catch (const ApiError& error) {
        // For example, an expired ticket logs outcome 1153 and answers with status 401.
        outcome = error.code;
        reply.status = StatusOf(error.code);
        reply.body = engine::DumpJson(
            engine::Json{{"error", {{"code", error.code}, {"name", error.name}, {"message", error.message}}}});
    } catch (const std::exception& e) {
        outcome = codes::kInternal;
        reply.status = 500;
        // The client gets a fixed text; the exception's own message goes to the log only.
        reply.body = engine::DumpJson(engine::Json{
            {"error", {{"code", codes::kInternal}, {"name", "InternalError"}, {"message", "internal error"}}}});
        engine::Log::Error("backend> ", call.label, ": ", e.what());
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    // Route or function, player, outcome and duration; never the headers, the body or a query.
    engine::Log::Info("backend> ", call.label, " player ", call.player.empty() ? "-" : call.player, " outcome ",
                      outcome < 0 ? std::string("dropped") : std::to_string(outcome), " ", ms, " ms");
    return reply;
}

// Runs with m_DbMutex held and a transaction open. The route methods rely on both and must not
// lock or begin again.
engine::Json Backend::Dispatch(Call& call) {
    const std::string& r = call.route;
    if (r == routes::kLoginDevice) return LoginDevice(call);
    if (r == routes::kLoginCustom) return LoginCustom(call);
    if (r == routes::kLoginGoogle) return LoginGoogle(call);
    if (r == routes::kLinkGoogle) return LinkGoogle(call);
    if (r == platform::identity_routes::kSignIn) return IdentitySignIn(call);
    if (r == platform::identity_routes::kCode) return IdentityCode(call);
    if (r == routes::kLinkDevice) return LinkDevice(call);
    if (r == routes::kLinkCustom) return LinkCustom(call);
    if (r == routes::kUnlinkCustom) return UnlinkCustom(call);
    if (r == routes::kGoogleIds) return GoogleIds(call);
    if (r == routes::kCatalog) return Catalog(call);
    if (r == routes::kTitleData) return TitleData(call);
    if (r == routes::kEvent) return Event(call);
    if (r == routes::kCloudScript) return CloudScript(call);
    throw ApiError{codes::kUnknownRoute, "UnknownRoute", "no such operation"};
}

// Returns the ticket's player. The checks run in a fixed order, so an expired ticket of a banned
// player reports the expiry, not the ban.
std::string Backend::Authenticate(const std::string& ticket, std::int64_t now) {
    if (ticket.empty()) throw ApiError{codes::kNotAuthenticated, "NotAuthenticated", "no session ticket"};
    Statement query(
        m_Db->handle(),
        "SELECT t.player_id, t.expires, p.banned FROM tickets t JOIN players p ON p.id = t.player_id WHERE t.hash = ?1");
    // The table holds only the hash of a ticket, so the incoming one is hashed before the lookup.
    query.Bind(1, Sha256Hex(ticket));
    if (!query.Step()) throw ApiError{codes::kNotAuthenticated, "NotAuthenticated", "unknown session ticket"};
    // The expiry moment itself is already too late: a ticket issued at 1,000 with the default
    // 86,400,000 ms works up to 86,400,999 and is refused at 86,401,000.
    if (query.Int(1) <= now)
        throw ApiError{codes::kTicketExpired, "SessionTicketExpired", "the session ticket has expired"};
    if (query.Int(2) != 0) throw ApiError{codes::kAccountBanned, "AccountBanned", "the account is banned"};
    return query.Text(0);
}

// Stores a new player whose record is a copy of the template with its own id. The caller still has
// to add an identity, since the sign-ins find a player through one.
std::string Backend::CreatePlayer(std::int64_t now) {
    std::string id = RandomHex(8);
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    engine::Json record = m_NewPlayer;
    record["id"] = id;
    Statement(m_Db->handle(), "INSERT INTO players(id, created, record) VALUES(?1, ?2, ?3)")
        .Bind(1, id)
        .Bind(2, now)
        .Bind(3, engine::DumpJson(record))
        .Run();
    return id;
}

// The store keeps this keyed hash instead of the identifier, so sign-in, link and unlink must all
// compute it here to find the same row.
std::string Backend::CustomHash(const std::string& customId) const { return HmacHex(m_HashKey, "custom:" + customId); }

std::optional<std::string> Backend::CustomOwner(const std::string& hash, std::int64_t now) {
    // Expired transfer codes go first: they are nobody's any more.
    Statement(m_Db->handle(), "DELETE FROM identities WHERE kind = 'custom' AND expires IS NOT NULL AND expires <= ?1")
        .Bind(1, now)
        .Run();
    Statement find(m_Db->handle(), "SELECT player_id FROM identities WHERE kind = 'custom' AND value = ?1");
    find.Bind(1, hash);
    if (!find.Step()) return std::nullopt;
    return find.Text(0);
}

// Shared end of the sign-ins: refuses a banned account, records the time, issues a ticket and adds
// the account details that were asked for. It expects the identity to be settled already.
engine::Json Backend::FinishSignIn(Call& call, const std::string& playerId, bool created,
                                   const engine::Json& infoRequest) {
    // Set before the checks, so a refused sign-in is logged with its player too.
    call.player = playerId;
    Statement player(m_Db->handle(), "SELECT created, last_login, banned, display_name FROM players WHERE id = ?1");
    player.Bind(1, playerId);
    if (!player.Step()) throw ApiError{codes::kAccountNotFound, "AccountNotFound", "no such account"};
    const std::int64_t createdAt = player.Int(0);
    // Read before the UPDATE below, so the result reports the previous sign-in; it stays empty
    // when none was recorded.
    const std::optional<std::int64_t> lastLogin = player.IsNull(1) ? std::nullopt : std::optional(player.Int(1));
    if (player.Int(2) != 0) throw ApiError{codes::kAccountBanned, "AccountBanned", "the account is banned"};
    const std::string displayName = player.Text(3);

    Statement(m_Db->handle(), "UPDATE players SET last_login = ?1 WHERE id = ?2")
        .Bind(1, call.now)
        .Bind(2, playerId)
        .Run();
    // Only this player's expired tickets go, so sessions still valid on other devices carry on. A
    // removed ticket is afterwards reported as unknown (1074) instead of expired (1153).
    Statement(m_Db->handle(), "DELETE FROM tickets WHERE player_id = ?1 AND expires <= ?2")
        .Bind(1, playerId)
        .Bind(2, call.now)
        .Run();
    // The plain ticket exists only in this reply. It cannot be read back from the store, so each
    // sign-in makes a new one.
    const std::string ticket = RandomHex(32);
    Statement(m_Db->handle(), "INSERT INTO tickets(hash, player_id, expires) VALUES(?1, ?2, ?3)")
        .Bind(1, Sha256Hex(ticket))
        .Bind(2, playerId)
        .Bind(3, call.now + m_Settings.ticketLifetimeMs)
        .Run();

    platform::LoginResult result;
    result.PlayerId = playerId;
    result.SessionTicket = ticket;
    result.NewlyCreated = created;
    result.LastLoginTime = lastLogin;
    platform::PlayerInfoRequest info{};
    if (infoRequest.is_object()) engine::decode(infoRequest, info);
    // The payload is left out unless one of these three is asked for. ShowTotalValueToDateInUsd
    // and ShowLocations have no effect without GetPlayerProfile.
    if (info.GetTitleData || info.GetUserAccountInfo || info.GetPlayerProfile) {
        platform::PlayerInfoPayload payload;
        if (info.GetTitleData) {
            std::vector<platform::TitleDataEntry> entries;
            Statement rows(m_Db->handle(), "SELECT key, value FROM title_data ORDER BY position");
            while (rows.Step()) entries.push_back({rows.Text(0), rows.Text(1)});
            payload.TitleData = std::move(entries);
        }
        if (info.GetUserAccountInfo) {
            platform::UserAccountInfo account;
            account.PlayerId = playerId;
            account.Created = createdAt;
            // The identity added first is reported, with rowid settling equal times. A device
            // moved by a forced link gets a new added time and so counts as a later one.
            Statement device(
                m_Db->handle(),
                "SELECT value FROM identities WHERE player_id = ?1 AND kind = 'device' ORDER BY added, rowid LIMIT 1");
            device.Bind(1, playerId);
            if (device.Step()) account.AndroidDeviceInfo = platform::AndroidDeviceIdentity{device.Text(0)};
            Statement google(
                m_Db->handle(),
                "SELECT value FROM identities WHERE player_id = ?1 AND kind = 'google' ORDER BY added, rowid LIMIT 1");
            google.Bind(1, playerId);
            if (google.Step()) account.GoogleInfo = platform::GoogleIdentity{google.Text(0)};
            payload.AccountInfo = std::move(account);
        }
        if (info.GetPlayerProfile) {
            platform::PlayerProfileModel model;
            model.PlayerId = playerId;
            model.DisplayName = displayName;
            model.Created = createdAt;
            // Unlike LastLoginTime in the result, this is the sign-in now under way.
            model.LastLogin = call.now;
            // When asked for, the total is 0 and the locations are an empty list; otherwise the
            // fields stay unset.
            if (info.ShowTotalValueToDateInUsd) model.TotalValueToDateInUsd = 0;
            if (info.ShowLocations) model.Locations = std::vector<std::string>{};
            payload.PlayerProfile = std::move(model);
        }
        result.InfoResultPayload = std::move(payload);
    }
    return engine::to_json(result);
}

// Needs no ticket: knowing the device identifier is what signs the player in. An unknown device
// gets an account only if the request asks for one.
engine::Json Backend::LoginDevice(Call& call) {
    const auto request = DecodeRequest<platform::LoginWithAndroidDeviceIDRequest>(call.body);
    if (request.AndroidDeviceId.empty()) throw ApiError{codes::kInvalidParams, "InvalidParams", "no device identifier"};
    Statement find(m_Db->handle(), "SELECT player_id FROM identities WHERE kind = 'device' AND value = ?1");
    find.Bind(1, request.AndroidDeviceId);
    std::string player;
    bool created = false;
    if (find.Step()) {
        player = find.Text(0);
    } else {
        if (!request.CreateAccount)
            throw ApiError{codes::kAccountNotFound, "AccountNotFound", "no account for this device"};
        // The player and its identity are written in the same transaction, so a later failure
        // leaves neither of them behind.
        player = CreatePlayer(call.now);
        created = true;
        Statement(m_Db->handle(), "INSERT INTO identities(kind, value, player_id, added) VALUES('device', ?1, ?2, ?3)")
            .Bind(1, request.AndroidDeviceId)
            .Bind(2, player)
            .Bind(3, call.now)
            .Run();
    }
    // Without InfoRequestParameters a null is passed on, which FinishSignIn skips when decoding.
    return FinishSignIn(call, player, created, call.body.value("InfoRequestParameters", engine::Json()));
}

// Drops the address's failures that have left the window and then compares the rest with the
// limit. With the defaults, a failure at 1,000 stops counting at 601,000, and ten remaining
// failures block the next attempt.
bool Backend::TooManyCustomFailures(const std::string& address, std::int64_t now) {
    std::lock_guard lock(m_ControlMutex);
    auto& failures = m_CustomFailures[address];
    while (!failures.empty() && failures.front() <= now - m_Settings.customFailureWindowMs) failures.pop_front();
    return static_cast<int>(failures.size()) >= m_Settings.customFailureLimit;
}

void Backend::CountCustomFailure(const std::string& address, std::int64_t now) {
    std::lock_guard lock(m_ControlMutex);
    // The count lives in memory and not in the store, so it survives the rollback that follows a
    // failed sign-in; a restart clears it.
    m_CustomFailures[address].push_back(now);
}

engine::Json Backend::LoginCustom(Call& call) {
    const auto request = DecodeRequest<platform::LoginWithCustomIDRequest>(call.body);
    if (request.CustomId.empty()) throw ApiError{codes::kInvalidParams, "InvalidParams", "no custom identifier"};
    // This comes before the lookup, so even a correct identifier is refused while the address is
    // over the limit. Such refused attempts are not counted and do not extend the block.
    if (TooManyCustomFailures(call.address, call.now)) {
        throw ApiError{codes::kTooManyAttempts, "TooManyAttempts", "too many failed sign-ins; try again later"};
    }
    const std::string hash = CustomHash(request.CustomId);
    // An empty string stands for "no owner" from here on.
    std::string player = CustomOwner(hash, call.now).value_or("");
    bool created = false;
    if (player.empty()) {
        if (!request.CreateAccount) {
            CountCustomFailure(call.address, call.now);
            throw ApiError{codes::kAccountNotFound, "AccountNotFound", "no account for this identifier"};
        }
        player = CreatePlayer(call.now);
        created = true;
        // No expiry is written, so CustomOwner does not clear this identifier away, unlike a
        // transfer code.
        Statement(m_Db->handle(), "INSERT INTO identities(kind, value, player_id, added) VALUES('custom', ?1, ?2, ?3)")
            .Bind(1, hash)
            .Bind(2, player)
            .Bind(3, call.now)
            .Run();
    }
    return FinishSignIn(call, player, created, call.body.value("InfoRequestParameters", engine::Json()));
}

engine::Json Backend::LinkDevice(Call& call) {
    const std::string me = call.player = Authenticate(call.ticket, call.now);
    const auto request = DecodeRequest<platform::LinkAndroidDeviceIDRequest>(call.body);
    if (request.AndroidDeviceId.empty()) throw ApiError{codes::kInvalidParams, "InvalidParams", "no device identifier"};
    Statement find(m_Db->handle(), "SELECT player_id FROM identities WHERE kind = 'device' AND value = ?1");
    find.Bind(1, request.AndroidDeviceId);
    if (find.Step()) {
        // Linking one's own device again succeeds and changes nothing, not even the added time, so
        // a client can repeat the call.
        if (find.Text(0) == me) return engine::Json::object();
        if (!request.ForceLink) {
            throw ApiError{codes::kDeviceAlreadyLinked, "DeviceAlreadyLinked",
                           "the device is linked to another account"};
        }
        // A forced link moves the existing row, so the other account can no longer be reached
        // through this device; its other identities remain.
        Statement(m_Db->handle(),
                  "UPDATE identities SET player_id = ?1, added = ?2 WHERE kind = 'device' AND value = ?3")
            .Bind(1, me)
            .Bind(2, call.now)
            .Bind(3, request.AndroidDeviceId)
            .Run();
        return engine::Json::object();
    }
    Statement(m_Db->handle(), "INSERT INTO identities(kind, value, player_id, added) VALUES('device', ?1, ?2, ?3)")
        .Bind(1, request.AndroidDeviceId)
        .Bind(2, me)
        .Bind(3, call.now)
        .Run();
    return engine::Json::object();
}

engine::Json Backend::LinkCustom(Call& call) {
    const std::string me = call.player = Authenticate(call.ticket, call.now);
    const auto request = DecodeRequest<platform::LinkCustomIDRequest>(call.body);
    if (request.CustomId.empty()) throw ApiError{codes::kInvalidParams, "InvalidParams", "no custom identifier"};
    const std::string hash = CustomHash(request.CustomId);
    // CustomOwner has just removed expired codes, so one that another account let run out can be
    // claimed here.
    if (const std::optional<std::string> owner = CustomOwner(hash, call.now); owner && *owner != me) {
        throw ApiError{codes::kCustomIdAlreadyClaimed, "CustomIdAlreadyClaimed", "the identifier is taken"};
    }
    // After the check above, a conflicting row can only be the caller's own, so only its expiry is
    // renewed. Linked at 1,000 with the default lifetime, it runs out at 86,401,000.
    Statement(m_Db->handle(),
              "INSERT INTO identities(kind, value, player_id, added, expires) VALUES('custom', ?1, ?2, ?3, ?4) "
              "ON CONFLICT(kind, value) DO UPDATE SET expires = excluded.expires")
        .Bind(1, hash)
        .Bind(2, me)
        .Bind(3, call.now)
        .Bind(4, call.now + m_Settings.transferCodeLifetimeMs)
        .Run();
    return engine::Json::object();
}

engine::Json Backend::UnlinkCustom(Call& call) {
    const std::string me = call.player = Authenticate(call.ticket, call.now);
    const auto request = DecodeRequest<platform::UnlinkCustomIDRequest>(call.body);
    // Matching on the player as well keeps one account from removing another's identifier. An
    // unknown identifier and someone else's both end in the same kNotLinked.
    Statement(m_Db->handle(), "DELETE FROM identities WHERE kind = 'custom' AND value = ?1 AND player_id = ?2")
        .Bind(1, CustomHash(request.CustomId))
        .Bind(2, me)
        .Run();
    Statement changed(m_Db->handle(), "SELECT changes()");
    changed.Step();
    if (changed.Int(0) == 0)
        throw ApiError{codes::kNotLinked, "NotLinked", "the identifier is not linked to this account"};
    return engine::Json::object();
}

engine::Json Backend::GoogleIds(Call& call) {
    call.player = Authenticate(call.ticket, call.now);
    const auto request = DecodeRequest<platform::GetBackendIDsFromGoogleIDsRequest>(call.body);
    platform::GetBackendIDsFromGoogleIDsResult result;
    for (const std::string& googleId : request.GoogleIDs) {
        Statement find(m_Db->handle(), "SELECT player_id FROM identities WHERE kind = 'google' AND value = ?1");
        find.Bind(1, googleId);
        // Ids without a player are left out, so the list can be shorter than the request; callers
        // must match by id, not by position.
        if (find.Step()) result.Data.push_back({googleId, find.Text(0)});
    }
    return engine::to_json(result);
}

engine::Json Backend::Catalog(Call& call) {
    call.player = Authenticate(call.ticket, call.now);
    const auto request = DecodeRequest<platform::GetCatalogItemsRequest>(call.body);
    engine::Json items = engine::Json::array();
    Statement rows(m_Db->handle(), "SELECT item FROM catalog_items WHERE version = ?1 ORDER BY position");
    rows.Bind(1, request.CatalogVersion);
    while (rows.Step()) items.push_back(engine::Json::parse(rows.Text(0)));
    // No rows is taken to mean an unknown version, so a version seeded with an empty list gives
    // the same error.
    if (items.empty()) throw ApiError{codes::kInvalidParams, "UnknownCatalogVersion", "no such catalog version"};
    return engine::Json{{"Catalog", std::move(items)}};
}

engine::Json Backend::TitleData(Call& call) {
    call.player = Authenticate(call.ticket, call.now);
    const auto request = DecodeRequest<platform::GetTitleDataRequest>(call.body);
    platform::GetTitleDataResult result;
    Statement rows(m_Db->handle(), "SELECT key, value FROM title_data ORDER BY position");
    while (rows.Step()) {
        std::string key = rows.Text(0);
        // An empty key list asks for everything. Otherwise the result keeps the stored order, not
        // the order of the request, and unknown keys are simply absent.
        if (!request.Keys.empty() && std::find(request.Keys.begin(), request.Keys.end(), key) == request.Keys.end())
            continue;
        result.Data.push_back({std::move(key), rows.Text(1)});
    }
    return engine::to_json(result);
}

engine::Json Backend::Event(Call& call) {
    call.player = Authenticate(call.ticket, call.now);
    const auto request = DecodeRequest<platform::WritePlayerEventRequest>(call.body);
    if (request.EventName.empty()) throw ApiError{codes::kInvalidParams, "InvalidParams", "no event name"};
    Statement(m_Db->handle(), "INSERT INTO events(player_id, time, name, body) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, call.player)
        .Bind(2, call.now)
        .Bind(3, request.EventName)
        .Bind(4, engine::DumpJson(request.Body))
        .Run();
    // Gives the row just inserted, since the connection is shared only under m_DbMutex; another
    // insert placed between the two statements would change the answer.
    Statement id(m_Db->handle(), "SELECT last_insert_rowid()");
    id.Step();
    return engine::to_json(platform::WriteEventResult{std::to_string(id.Int(0))});
}

// A failed or unknown function is reported in the result's Error while the call itself succeeds,
// so the transaction commits and the event below is kept.
engine::Json Backend::CloudScript(Call& call) {
    call.player = Authenticate(call.ticket, call.now);
    const bool noResult = call.noResult;
    const auto request = DecodeRequest<platform::ExecuteCloudScriptRequest>(call.body);
    platform::ExecuteCloudScriptResult result;
    result.FunctionName = request.FunctionName;
    result.Revision = kRevision;
    std::string outcome = "ok";
    if (noResult) {
        // The function is not run, and the reply carries neither a result nor an error.
        outcome = "no result";
    } else if (m_Functions->Has(request.FunctionName)) {
        // A function that fails inside the server leaves nothing behind; the call itself still answers.
        Statement(m_Db->handle(), "SAVEPOINT cloud_function").Run();
        try {
            result.FunctionResult = m_Functions->Run(request.FunctionName, m_Db->handle(), call.player, call.now,
                                                     request.FunctionParameter, outcome);
            Statement(m_Db->handle(), "RELEASE cloud_function").Run();
        } catch (const std::exception& e) {
            // ROLLBACK TO undoes the function's writes but leaves the savepoint open, so the
            // RELEASE after it is needed to close it. The outer transaction stays usable for the
            // event.
            Statement(m_Db->handle(), "ROLLBACK TO cloud_function").Run();
            Statement(m_Db->handle(), "RELEASE cloud_function").Run();
            engine::Log::Error("backend> ", request.FunctionName, " failed: ", e.what());
            outcome = "failed";
            result.FunctionResult = nullptr;
            result.Error = platform::ScriptExecutionError{"CloudScriptAPIRequestError", "the function failed"};
        }
    } else {
        outcome = "unknown function";
        result.Error = platform::ScriptExecutionError{"CloudScriptNotFound", "no such function"};
    }
    // This runs after the savepoint is closed, so failed and unknown functions are recorded as
    // well.
    if (request.GeneratePlayerEvent) {
        // The function, the revision asked and the outcome; never the parameters.
        const engine::Json revision =
            request.RevisionSelection == platform::CloudScriptRevisionOption::Specific && request.SpecificRevision
                ? engine::Json(*request.SpecificRevision)
                : engine::Json("live");
        // The revision asked and the one run can differ: a request for revision 7 records 7 as
        // asked and 1 as run.
        const engine::Json body{{"function", request.FunctionName},
                                {"revisionAsked", revision},
                                {"revisionRun", kRevision},
                                {"outcome", outcome}};
        Statement(m_Db->handle(),
                  "INSERT INTO events(player_id, time, name, body) VALUES(?1, ?2, 'cloud_function', ?3)")
            .Bind(1, call.player)
            .Bind(2, call.now)
            .Bind(3, engine::DumpJson(body))
            .Run();
    }
    return engine::to_json(result);
}

}  // namespace server

// The identity stand-in of the local backend (the platform's identity provider: signed identity tokens,
// one-time server authorisation codes, the token-information page) and the platform-account sign-in and
// link that redeem those codes. Tokens and codes are never logged; codes are stored as hashes only.
#include <openssl/crypto.h>

#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "platform/backend/BackendRecords.h"
#include "server/Backend.h"
#include "server/BackendInternal.h"
#include "server/Secrets.h"

namespace server {
namespace {

constexpr const char* kTokenPrefix = "v1";
constexpr std::size_t kLongestUserName = 64;

std::string HexOf(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : text) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

// Refuses odd lengths and non-hex characters. from_chars stops at the first bad character without
// an error, so "4g" parses as 4 and is caught by the end check. On failure out may hold a partial
// result.
bool FromHex(const std::string& hex, std::string& out) {
    if (hex.size() % 2 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (error != std::errc() || end != hex.data() + i + 2) return false;
        out += static_cast<char>(value);
    }
    return true;
}

bool SameMac(const std::string& a, const std::string& b) {
    // CRYPTO_memcmp takes the same time wherever the bytes differ. The sizes are compared first
    // because it reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

Reply JsonReply(int status, const engine::Json& body) { return Reply{status, engine::DumpJson(body)}; }

}  // namespace

void Backend::PrepareIdentity() {
    // Older stores of this schema gain the table on their first start with it.
    Statement(m_Db->handle(),
              "CREATE TABLE IF NOT EXISTS auth_codes(hash TEXT PRIMARY KEY, subject TEXT NOT NULL, "
              "expires INTEGER NOT NULL)")
        .Run();
    // The key is made once and kept in the meta table, so tokens issued before a restart still
    // verify. This has to run before tokens are issued or checked.
    std::optional<std::string> key = m_Db->Meta("identity_key");
    if (!key) {
        key = RandomHex(32);
        m_Db->SetMeta("identity_key", *key);
    }
    m_IdentityKey = *key;
}

std::string Backend::PlatformUserId(const std::string& userName) {
    // A stable 21-digit number per user name, like the platform's own ids.
    const std::string digest = Sha256Hex("platform-user:" + userName);
    // The leading 1 keeps the id at 21 digits. Each of the first 20 hex digits of the digest gives
    // one decimal digit modulo 10, so 'c' (12) becomes '2'.
    std::string id = "1";
    for (std::size_t i = 0; i < 20; ++i)
        id += static_cast<char>('0' + std::stoi(digest.substr(i, 1), nullptr, 16) % 10);
    return id;
}

// The token is prefix, hex payload and MAC, joined by dots. With sub "123", now 1000 and a
// lifetime of 500 the payload is "123.1500", sent as 3132332e31353030. Hex keeps the payload's own
// dot from being taken for a separator.
std::string Backend::IssueIdToken(const std::string& sub, std::int64_t now) const {
    const std::string payload = sub + "." + std::to_string(now + m_Settings.identityTokenLifetimeMs);
    return std::string(kTokenPrefix) + "." + HexOf(payload) + "." + HmacHex(m_IdentityKey, "id-token:" + payload);
}

// Returns the subject, or an empty string for a token that does not hold. *expired becomes true
// just for a token whose MAC is right but whose time has passed, so a forged one is reported as
// invalid.
std::string Backend::VerifyIdToken(const std::string& token, std::int64_t now, bool* expired) const {
    if (expired) *expired = false;
    const std::size_t first = token.find('.');
    const std::size_t second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos || token.substr(0, first) != kTokenPrefix) return {};
    std::string payload;
    if (!FromHex(token.substr(first + 1, second - first - 1), payload)) return {};
    // The MAC is checked before the payload is taken apart. A further dot in the token stays in
    // this last piece and makes the comparison fail.
    if (!SameMac(token.substr(second + 1), HmacHex(m_IdentityKey, "id-token:" + payload))) return {};
    // The expiry stands behind the last dot, so a subject may contain dots: "a.b.1500" gives
    // "a.b".
    const std::size_t dot = payload.rfind('.');
    if (dot == std::string::npos) return {};
    std::int64_t expires = 0;
    const char* end = payload.data() + payload.size();
    if (const auto [last, error] = std::from_chars(payload.data() + dot + 1, end, expires);
        error != std::errc() || last != end)
        return {};
    // A token is already expired at the exact millisecond of its expiry.
    if (expires <= now) {
        if (expired) *expired = true;
        return {};
    }
    return payload.substr(0, dot);
}

engine::Json Backend::IdentitySignIn(Call& call) {
    const auto user = call.body.find("user");
    if (user == call.body.end() || !user->is_string())
        throw ApiError{codes::kInvalidParams, "InvalidParams", "no platform user"};
    const std::string name = user->get<std::string>();
    bool printable = !name.empty() && name.size() <= kLongestUserName;
    // isgraph refuses spaces and control characters and, in the default C locale, bytes above 126.
    // The unsigned char matters, since a negative value would be undefined behaviour.
    for (const unsigned char c : name) printable = printable && std::isgraph(c);
    if (!printable) throw ApiError{codes::kInvalidParams, "InvalidParams", "the platform user name is not valid"};
    return engine::Json{{"token", IssueIdToken(PlatformUserId(name), call.now)}};
}

engine::Json Backend::IdentityCode(Call& call) {
    const auto token = call.body.find("token");
    const std::string sub =
        token != call.body.end() && token->is_string() ? VerifyIdToken(token->get<std::string>(), call.now) : "";
    // An empty subject covers a missing token, one that is not a string, and one that is invalid
    // or expired.
    if (sub.empty()) throw ApiError{codes::kInvalidParams, "InvalidToken", "the identity token is not valid"};
    Statement(m_Db->handle(), "DELETE FROM auth_codes WHERE expires <= ?1").Bind(1, call.now).Run();
    // The caller receives the code itself while the table keeps its SHA-256, so RedeemAuthCode has
    // to hash what it is given to find the row.
    const std::string code = RandomHex(32);
    Statement(m_Db->handle(), "INSERT INTO auth_codes(hash, subject, expires) VALUES(?1, ?2, ?3)")
        .Bind(1, Sha256Hex(code))
        .Bind(2, sub)
        .Bind(3, call.now + m_Settings.authCodeLifetimeMs)
        .Run();
    return engine::Json{{"code", code}};
}

Reply Backend::TokenInfo(const std::string& idToken) {
    bool expired = false;
    const std::string sub = VerifyIdToken(idToken, Now(), &expired);
    engine::Log::Info("backend> tokeninfo outcome ", sub.empty() ? (expired ? "expired" : "invalid") : "ok");
    if (sub.empty()) return JsonReply(400, {{"error_description", expired ? "Token expired" : "Invalid Value"}});
    return JsonReply(
        200, {{"iss", "drenn-identity"}, {"aud", "drennvale"}, {"azp", "drennvale"}, {"sub", sub}, {"alg", "HS256"}});
}

// Needs an open transaction and must come before the call's own writes, because the commit inside
// would make those permanent too. The row is deleted whether or not it is still valid.
std::string Backend::RedeemAuthCode(const std::string& code, std::int64_t now) {
    if (code.empty()) throw ApiError{codes::kInvalidAuthCode, "InvalidAuthCode", "no authorisation code"};
    Statement find(m_Db->handle(), "SELECT subject, expires FROM auth_codes WHERE hash = ?1");
    find.Bind(1, Sha256Hex(code));
    const bool known = find.Step();
    const std::string subject = known ? find.Text(0) : std::string();
    const bool valid = known && find.Int(1) > now;
    Statement(m_Db->handle(), "DELETE FROM auth_codes WHERE hash = ?1 OR expires <= ?2")
        .Bind(1, Sha256Hex(code))
        .Bind(2, now)
        .Run();
    // Used up for good, whatever the rest of the call does.
    m_Db->Commit();
    // Opens a fresh transaction for the rest of the call. It comes before the throw, so whoever
    // handles the error still finds one open.
    m_Db->Begin();
    if (!valid)
        throw ApiError{codes::kInvalidAuthCode, "InvalidAuthCode",
                       "the authorisation code is unknown, used or expired"};
    return subject;
}

engine::Json Backend::LoginGoogle(Call& call) {
    const auto request = DecodeRequest<platform::LoginWithGoogleAccountRequest>(call.body);
    // The code is spent before the account is looked up, so an AccountNotFound answer costs it
    // too; trying again with CreateAccount takes a new code.
    const std::string sub = RedeemAuthCode(request.ServerAuthCode, call.now);
    Statement find(m_Db->handle(), "SELECT player_id FROM identities WHERE kind = 'google' AND value = ?1");
    find.Bind(1, sub);
    std::string player;
    bool created = false;
    if (find.Step()) {
        player = find.Text(0);
    } else {
        if (!request.CreateAccount)
            throw ApiError{codes::kAccountNotFound, "AccountNotFound", "no account for this platform user"};
        // The player comes first because the identity row needs its id.
        player = CreatePlayer(call.now);
        created = true;
        Statement(m_Db->handle(), "INSERT INTO identities(kind, value, player_id, added) VALUES('google', ?1, ?2, ?3)")
            .Bind(1, sub)
            .Bind(2, player)
            .Bind(3, call.now)
            .Run();
    }
    return FinishSignIn(call, player, created, call.body.value("InfoRequestParameters", engine::Json()));
}

engine::Json Backend::LinkGoogle(Call& call) {
    // The ticket is checked before the code is redeemed. call.player is set at once, so the log
    // line can name the player even if a later step throws.
    const std::string me = call.player = Authenticate(call.ticket, call.now);
    const auto request = DecodeRequest<platform::LinkGoogleAccountRequest>(call.body);
    const std::string sub = RedeemAuthCode(request.ServerAuthCode, call.now);
    Statement find(m_Db->handle(), "SELECT player_id FROM identities WHERE kind = 'google' AND value = ?1");
    find.Bind(1, sub);
    if (find.Step()) {
        // Linking the same account again succeeds and changes nothing, though the code is used up.
        if (find.Text(0) == me) return engine::Json::object();
        if (!request.ForceLink) {
            throw ApiError{codes::kLinkedAccountAlreadyClaimed, "LinkedAccountAlreadyClaimed",
                           "the platform account is linked to another player"};
        }
    }
    // One platform account per player: a link replaces the player's earlier one, a forced one moves it.
    Statement(m_Db->handle(), "DELETE FROM identities WHERE kind = 'google' AND (player_id = ?1 OR value = ?2)")
        .Bind(1, me)
        .Bind(2, sub)
        .Run();
    // After the delete neither this player nor this subject has a google row, so the insert cannot
    // collide with the primary key (kind, value).
    Statement(m_Db->handle(), "INSERT INTO identities(kind, value, player_id, added) VALUES('google', ?1, ?2, ?3)")
        .Bind(1, sub)
        .Bind(2, me)
        .Bind(3, call.now)
        .Run();
    return engine::Json::object();
}

std::vector<Backend::StoredEvent> Backend::PlayerEvents(const std::string& playerId) {
    // Held for the whole read, as the rows are stepped one at a time. Events come back in the
    // order they were stored, and a player without events gives an empty list.
    std::lock_guard lock(m_DbMutex);
    std::vector<StoredEvent> events;
    Statement rows(m_Db->handle(), "SELECT name, body FROM events WHERE player_id = ?1 ORDER BY id");
    rows.Bind(1, playerId);
    while (rows.Step()) events.push_back({rows.Text(0), rows.Text(1)});
    return events;
}

}  // namespace server

/*
 * Signs the player in to the platform's game services and obtains the user id and server code that
 * the profile is told about. Login starts LoginSequence, which runs LoginInternal, GetUserId and
 * GetToken in that order; a failure in one is thrown and ends the sequence. The stored KeySG value
 * records whether a sign-in is wanted, and the repeating DetectLogout compares it with the
 * client's real state.
 */
#include "game/services/GameServicesMgr.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/net/Http.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "platform/gameservices/DesktopGameServices.h"
#include "platform/gameservices/GameServicesClient.h"

namespace drennvale {
namespace {

std::shared_ptr<platform::GameServicesClient> Client() { return platform::GameServicesClient::Current(); }

void StoreWanted(int value) {
    PrefsWrapper::SetInt(GameServicesMgr::KeySG, value);
    PrefsWrapper::Save();
}

// Percent-encodes bytes outside letters, digits and "-_.~": "+" is 0x2B and becomes "%2B". The
// unsigned type matters, since a negative char would be invalid for isalnum and would index
// outside `hex`.
std::string UrlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

const engine::MethodTable<GameServicesMgr>& GameServicesMgr::Methods() {
    static const engine::MethodTable<GameServicesMgr> table{{"DetectLogout", &GameServicesMgr::DetectLogout}};
    return table;
}

void GameServicesMgr::Awake() {
    // A second copy removes itself before it configures the client or starts another DetectLogout
    // timer.
    if (GameServicesMgr* registered = s_Instance.get(); registered && registered != this) {
        engine::Object::DestroyImmediate(gameObject());
        return;
    }
    s_Instance = this;
    m_Registered = true;
    engine::Object::DontDestroyOnLoad(gameObject());
    auto client = Client();
    client->Configure({/*requestServerAuthCode*/ true, /*forceRefresh*/ false, /*requestIdToken*/ true, {"profile"}});
    client->SetDebugLog(debug);
    InvokeRepeating("DetectLogout", kDetectLogoutPeriod, kDetectLogoutPeriod);
}

void GameServicesMgr::OnDestroy() { m_Registered = false; }

bool GameServicesMgr::IsConnected() { return Client()->IsAuthenticated(); }

void GameServicesMgr::ClearIds() {
    userId.clear();
    loginKey.clear();
}

void GameServicesMgr::Login() {
    // One sequence at a time, so two runs cannot overwrite each other's `userId` and `loginKey`.
    if (m_LoginRunning) {
        engine::Log::Info("GameServicesMgr> a sign-in is already under way");
        return;
    }
    LoginSequence().Forget();
}

engine::Task<void> GameServicesMgr::LoginSequence() {
    engine::Ref<GameServicesMgr> self = this;
    m_LoginRunning = true;
    // Read before the first wait, so the handler below does not need the object.
    const bool log = debug;
    try {
        co_await LoginInternal();
        // The object may have been destroyed during a wait, so the reference is tested after each
        // step before a member is touched.
        if (!self) co_return;
        co_await GetUserId();
        if (!self) co_return;
        co_await GetToken();
        if (!self) co_return;
        if (MyProfile* profile = MyProfile::Instance()) profile->OnSocialInfoReady();
    } catch (const std::exception& e) {
        if (log) engine::Log::Info("GameServicesMgr> ", e.what());
    }
    // Reached after success and after a caught failure alike; without it a failed sign-in would
    // block later ones.
    if (self) self->m_LoginRunning = false;
}

engine::Task<void> GameServicesMgr::LoginInternal() {
    if (debug) engine::Log::Info("GameServicesMgr> Login()");
    auto client = Client();
    if (client->IsAuthenticated()) {
        if (debug) engine::Log::Info("GameServicesMgr> already signed in");
        co_return;
    }
    StoreWanted(1);
    engine::TaskCompletionSource<bool> signedIn;
    client->Authenticate([signedIn](bool success) mutable { signedIn.TrySetResult(success); });
    const bool success = co_await signedIn.task();
    // Written again even on success: DetectLogout may run while the sign-in is pending, see 1
    // without a connection and store 0.
    StoreWanted(success ? 1 : 0);
    if (!success) throw std::runtime_error("login failed");
}

engine::Task<void> GameServicesMgr::GetUserId() {
    if (!IsConnected()) co_await LoginInternal();
    if (tokenInfoHosts.empty()) throw std::runtime_error("token check: no identity provider is set");
    engine::HttpResponse response;
    for (const std::string& host : tokenInfoHosts) {
        engine::HttpRequest request;
        request.method = "GET";
        // The token travels in the query, as the provider's protocol has it; this address is never logged.
        const std::string base = !host.empty() && host.back() == '/' ? host.substr(0, host.size() - 1) : host;
        request.url = base + platform::identity_routes::kTokenInfo + "?id_token=" + UrlEncode(Client()->IdToken());
        response = co_await engine::Http::SendAsync(std::move(request));
        // Any HTTP answer ends the search, a 400 included; only a host that gives no answer passes
        // the turn to the next.
        if (response.ok()) break;
    }
    TokenValidation validation;
    engine::Json body;
    const bool parsed = engine::ParseJson(response.body, body) && body.is_object();
    // Decoded before the status is judged, so that a refusal can be thrown with the provider's own
    // description instead of the bare status number.
    if (parsed) engine::decode(body, validation);
    if (!response.ok()) throw std::runtime_error("token check: no answer");
    if (response.status != 200) {
        throw std::runtime_error(!validation.error_description.empty()
                                     ? validation.error_description
                                     : "token check: HTTP " + std::to_string(response.status));
    }
    if (!parsed) throw std::runtime_error("token check: the answer is not JSON");
    // A 200 that carries an error description is still a failure, and `userId` keeps its earlier
    // value.
    if (!validation.error_description.empty()) throw std::runtime_error(validation.error_description);
    userId = validation.sub;
}

engine::Task<void> GameServicesMgr::GetToken() {
    if (!IsConnected()) co_await LoginInternal();
    engine::TaskCompletionSource<std::string> answer;
    Client()->GetAnotherServerAuthCode(true,
                                       [answer](std::string code) mutable { answer.TrySetResult(std::move(code)); });
    std::string code = co_await answer.task();
    // An empty code counts as failure, and `loginKey` is replaced only by a non-empty one.
    if (code.empty()) throw std::runtime_error("invalid token");
    loginKey = std::move(code);
}

void GameServicesMgr::Logout() {
    if (!IsConnected()) return;
    ClearIds();
    Client()->SignOut();
    StoreWanted(0);
}

void GameServicesMgr::DetectLogout() {
    // Acts once per lost sign-in: storing 0 below makes the next calls return here until a login
    // stores 1 again.
    if (IsConnected() || PrefsWrapper::GetInt(KeySG) != 1) return;
    ClearIds();
    StoreWanted(0);
    if (debug) engine::Log::Info("auto login disabled");
}

bool GameServicesMgr::ValidateGameCenterID(const std::string& id) {
    // The marker may stand anywhere in the text: "G:12" and "xU:9" pass, "12" does not.
    return !id.empty() && (id.find("G:") != std::string::npos || id.find("U:") != std::string::npos);
}

void GameServicesMgr::Reset() {
    ClearIds();
    // GetUserId throws until hosts are set again.
    tokenInfoHosts.clear();
}

}  // namespace drennvale

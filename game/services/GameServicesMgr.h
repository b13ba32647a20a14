#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "engine/routine/Task.h"
#include "engine/world/GameObject.h"
#include "engine/world/MethodTable.h"

namespace drennvale {

// Sign-in through the platform's game services: the verified platform user id and a one-time server
// authorisation code, with which the account code signs in to the backend or links the platform account.
// The identity token and the codes are secrets: neither they nor the token-information address are logged.
class GameServicesMgr : public engine::Kestrane {
public:
    // The token-information answer; only `sub` and `error_description` are read.
    struct TokenValidation {
        std::string iss, iat, exp, at_hash, aud, sub, azp, alg, kid, error_description;

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("iss", &TokenValidation::iss),
                              engine::Field("iat", &TokenValidation::iat),
                              engine::Field("exp", &TokenValidation::exp),
                              engine::Field("at_hash", &TokenValidation::at_hash),
                              engine::Field("aud", &TokenValidation::aud),
                              engine::Field("sub", &TokenValidation::sub),
                              engine::Field("azp", &TokenValidation::azp),
                              engine::Field("alg", &TokenValidation::alg),
                              engine::Field("kid", &TokenValidation::kid),
                              engine::Field("error_description", &TokenValidation::error_description)};
        }
    };

    static constexpr const char* KeySG = "GameServices3";
    static constexpr float kDetectLogoutPeriod = 10.0f;

    bool debug = false;

    // The platform user id confirmed by the identity provider; empty for none.
    static inline std::string userId;
    // The last server authorisation code; empty for none. A secret.
    static inline std::string loginKey;
    // The identity provider's base addresses ("http://host:port", a trailing slash allowed), a setting: the
    // token check asks them in turn while a request gets no answer.
    static inline std::vector<std::string> tokenInfoHosts;

    static GameServicesMgr* Instance() { return s_Instance.get(); }
    static const engine::MethodTable<GameServicesMgr>& Methods();

    void Awake() override;
    void OnDestroy() override;

    static bool IsConnected();
    // The button's sequence, started without waiting; a second one while one runs is ignored.
    void Login();
    bool loginRunning() const { return m_LoginRunning; }
    void Logout();
    engine::Task<void> GetToken();
    engine::Task<void> GetUserId();
    static bool ValidateGameCenterID(const std::string& id);
    void TryToAutoLogin() {}
    void DetectLogout();

    // Forgets the platform ids: whoever notices a sign-out calls it, so a stale pair never links or
    // switches another account.
    static void ClearIds();
    static void Reset();

private:
    engine::Task<void> LoginInternal();
    engine::Task<void> LoginSequence();

    bool m_LoginRunning = false;
    bool m_Registered = false;
    static inline engine::Ref<GameServicesMgr> s_Instance;
};

}  // namespace drennvale

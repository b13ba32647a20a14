#pragma once
// The desktop's game services: a local platform user named by a setting, signed in at an identity
// provider that issues the identity token and the one-time server authorisation codes (the local
// backend's identity stand-in). Without a user name, or without an identity address, a sign-in fails.
#include <memory>
#include <string>

#include "platform/gameservices/GameServicesClient.h"

namespace platform {

// The identity stand-in's routes (POST, JSON bodies, answered as {"data": ...} like the backend's) and the
// token-information page (GET, query key "id_token").
namespace identity_routes {
inline constexpr const char* kSignIn = "/identity/signin";  // {"user"} -> {"token"}
inline constexpr const char* kCode = "/identity/code";      // {"token"} -> {"code"}
inline constexpr const char* kTokenInfo = "/oauth2/v3/tokeninfo";
}  // namespace identity_routes

class DesktopGameServices final : public GameServicesClient {
public:
    DesktopGameServices(std::string identityBaseUrl, std::string userName);

    void Configure(const GameServicesConfig& config) override { m_Config = config; }
    void SetDebugLog(bool on) override { m_Debug = on; }
    bool IsAuthenticated() const override { return !m_State->token.empty(); }
    void Authenticate(std::function<void(bool)> done) override;
    void SignOut() override { m_State->token.clear(); }
    std::string IdToken() const override { return m_State->token; }
    void GetAnotherServerAuthCode(bool reauthenticate, std::function<void(std::string)> done) override;

private:
    struct State {
        std::string token;  // a secret: never logged
    };
    std::string m_BaseUrl;
    std::string m_User;
    GameServicesConfig m_Config;
    bool m_Debug = false;
    std::shared_ptr<State> m_State = std::make_shared<State>();
};

}  // namespace platform

#pragma once
// The phone platform's game-services sign-in: the local user's signed-in state, the sign-in (which may show
// the platform's dialog), the identity token of the signed-in user and one-time server authorisation codes.
// Tokens and codes are secrets: nothing here logs them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct GameServicesConfig {
    bool requestServerAuthCode = false;
    bool forceRefresh = false;
    bool requestIdToken = false;
    std::vector<std::string> scopes;
};

class GameServicesClient {
public:
    virtual ~GameServicesClient() = default;

    // Initialises the client and makes it the platform's active sign-in service.
    virtual void Configure(const GameServicesConfig& config) = 0;
    virtual void SetDebugLog(bool on) = 0;

    virtual bool IsAuthenticated() const = 0;
    // `done` runs once on the main thread with the success flag.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual void SignOut() = 0;
    // The identity token of the signed-in user; empty when signed out.
    virtual std::string IdToken() const = 0;
    // A new server authorisation code (empty on failure); `done` runs once on the main thread.
    virtual void GetAnotherServerAuthCode(bool reauthenticate, std::function<void(std::string code)> done) = 0;

    // The installed client; until one is installed, a desktop one without a platform user.
    static std::shared_ptr<GameServicesClient> Current();
    static void Install(std::shared_ptr<GameServicesClient> client);
};

}  // namespace platform

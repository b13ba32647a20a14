#pragma once
#include <string>

namespace platform {

// The phone platform's game-services client, as far as the game asks it: whether the local user is
// signed in, and signing out. Headless the state is a flag that tests set; `Reset` signs out.
class GameServicesClient {
public:
    static bool IsAuthenticated();
    static void SetAuthenticated(bool value);
    static void SignOut();
    // Asks the platform for a fresh one-time server authorisation code (with re-authentication); empty
    // when the platform gives none. Headless: the code a test or scenario set, used once.
    static std::string RequestServerAuthCode();
    static void SetNextServerAuthCode(std::string code);
    static void Reset();
};

}  // namespace platform

#pragma once

namespace platform {

// The phone platform's game-services client, as far as the game asks it: whether the local user is
// signed in, and signing out. Headless the state is a flag that tests set; `Reset` signs out.
class GameServicesClient {
public:
    static bool IsAuthenticated();
    static void SetAuthenticated(bool value);
    static void SignOut();
    static void Reset();
};

}  // namespace platform

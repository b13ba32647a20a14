#pragma once
#include <optional>
#include <string>

#include "engine/routine/Task.h"
#include "game/core/singletons/EssentialSingleton.h"

namespace drennvale {

// The platform game-services sign-in. For now it holds the platform ids and signing out; the sign-in
// itself and the token checks come with the platform services.
class GameServicesMgr : public EssentialSingleton<GameServicesMgr> {
public:
    // Preference: 1 while the player wants to be signed in to the platform, 0 otherwise.
    static constexpr const char* KeySG = "GameServices3";

    // The verified platform user id and the last server authorisation code; none until signed in.
    static inline std::optional<std::string> userId;
    static inline std::optional<std::string> loginKey;

    static bool IsConnected();
    // When signed in: forgets both ids, signs out of the platform and stores that sign-in is not wanted.
    // Otherwise nothing, the ids stay as they are.
    void Logout();
    // A fresh server authorisation code into `loginKey`; fails with "invalid token" when the platform
    // gives none (the key is then left as it was).
    static engine::Task<void> GetToken();

    static void Reset();

protected:
    void DestroyBehaviour() override {}
};

}  // namespace drennvale

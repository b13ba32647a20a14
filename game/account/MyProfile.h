#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/singletons/EssentialSingleton.h"

namespace drennvale {

// The account service of the start-up scene. For now it holds the server clock, the account's creation
// time and the player's segments; sign-in and the server actions come with the account code.
class MyProfile : public EssentialSingleton<MyProfile> {
public:
    // The server clock in ms since 1970: the last server time set plus the real time elapsed since.
    static std::int64_t backendTimestamp();
    static void SetBackendTimestamp(std::int64_t serverTime);

    // The account's creation time in ms since 1970 (from the account information).
    static inline std::int64_t creationTime = 0;

    // The player's backend segments, from the full profile.
    std::vector<std::string> playerSegments;

    static void Reset();

protected:
    void DestroyBehaviour() override {}
};

}  // namespace drennvale

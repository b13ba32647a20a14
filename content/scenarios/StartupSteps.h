#pragma once
#include <functional>
#include <string>
#include <vector>

namespace content {

// The start-up scene's steps as a player waits through them: the scene, the connection, the sign-in (a
// new account or the one this device already has), the title data, the profile, the catalog and the menu
// scene. Read after each frame; never an id or a ticket.
class StartupSteps {
public:
    // `menuReached` tells when the menu scene has been asked for (or is there).
    explicit StartupSteps(std::function<bool()> menuReached);

    // The steps first reached since the last call, in their order.
    std::vector<std::string> Reached();
    bool menuReached() const { return m_Done[kSteps - 1]; }
    // The steps not reached yet.
    std::vector<std::string> Missing() const;

private:
    static constexpr int kSteps = 7;
    std::function<bool()> m_MenuReached;
    bool m_Done[kSteps] = {};
};

}  // namespace content

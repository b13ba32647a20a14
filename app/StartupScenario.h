#pragma once
#include <string>
#include <vector>

namespace server {
class BackendServer;
}

namespace app {

// The shipped start-up scene against the game's own server, from a cold start to the menu scene: the
// connection, the sign-in (a new account or the one this device already has), the title data, the
// profile, the catalog and the switch to the menu. One line per step in the order they happen, with the
// frame's simulated time; never an id or a ticket. Sets `ok` false when the menu is not reached.
std::vector<std::string> RunStartupScenario(server::BackendServer& server, bool& ok);

}  // namespace app

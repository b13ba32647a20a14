#pragma once
#include <string>
#include <vector>

namespace server {
class BackendServer;
}

namespace app {

// The start-up scene's connection monitor against the game's own server: connected, the status page
// failing for a while, answering again, the application in the background and back, then maintenance.
// One line per check and per change of the overlay or the time scale, stamped with the simulated real
// time. Sets `ok` false when the monitor does not do what each step expects.
std::vector<std::string> RunConnectionScenario(server::BackendServer& server, bool& ok);

}  // namespace app

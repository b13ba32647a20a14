#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
namespace server {
class BackendServer;
}

namespace app {

// The shipped start-up scene against the game's own server, from a cold start to the menu scene: the
// connection, the sign-in (a new account or the one this device already has), the title data, the
// profile, the catalog and the switch to the menu. One line per step in the order they happen, with the
// frame's simulated time; never an id or a ticket. Sets `ok` false when the menu is not reached.
std::vector<std::string> RunStartupScenario(server::BackendServer& server, bool& ok);

// The start-up scene's steps of that scenario in the caller's engine, with the shipped assets installed,
// until `menuReached` holds (the caller registers the scene of build index 1); `beforeFrame` runs ahead of
// every frame. True when the menu was reached; the lines of the steps not reached close the trace.
bool StepStartup(engine::Engine& engine, server::BackendServer& server, std::vector<std::string>& trace,
                 const std::function<bool()>& menuReached, const std::function<void()>& beforeFrame = {});

}  // namespace app

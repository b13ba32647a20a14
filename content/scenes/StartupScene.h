#pragma once
#include <string>
#include <vector>

namespace drennvale {
class ConnectionStatus;
}

namespace content {

struct StartupSceneSettings {
    // Base addresses of the connection pages, each ending in a slash: the backend's own address.
    std::vector<std::string> hosts;
};

// The game's component types that scene settings name as text (the monitor's restart list).
void RegisterGameComponentTypes();

// The start-up scene (build index 0): the connection monitor with its overlay canvas, one screen per
// overlay screen with their buttons, and the game-services sign-in. Returns the monitor.
drennvale::ConnectionStatus* BuildStartupScene(const StartupSceneSettings& settings);
// Registers it at build index 0 as "Start".
void RegisterStartupScene(StartupSceneSettings settings);

}  // namespace content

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
    // The profile service, the title data, the catalog and the start-up screen; off only where the
    // monitor is looked at alone.
    bool accountServices = true;
};

// The game's component types that scene settings name as text (the monitor's restart list).
void RegisterGameComponentTypes();

// The start-up scene (build index 0): the connection monitor with its overlay canvas, one screen per
// overlay screen with their buttons, the game-services sign-in and, with `accountServices`, the
// account's services and the start-up screen. Returns the monitor.
drennvale::ConnectionStatus* BuildStartupScene(const StartupSceneSettings& settings);
// The account's part of the start-up scene: the profile service, the title data, the catalog and the
// start-up screen with its progress bar, which asks for the menu scene (build index 1).
void BuildAccountServices();
// Registers it at build index 0 as "Start".
void RegisterStartupScene(StartupSceneSettings settings);

}  // namespace content

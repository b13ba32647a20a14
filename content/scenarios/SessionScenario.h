#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content {

struct SessionOptions {
    std::uint32_t seed = 1;  // the engine's random source
    // The backend's address ("http://127.0.0.1:PORT/"): its client is installed, its connection pages
    // are under it.
    std::string host;
    // The server clock the scenario drives (ms since 1970), and where it stands at launch.
    std::function<void(std::int64_t)> setServerClock;
    std::int64_t clockStart = 0;
};

struct SessionRun {
    std::vector<std::string> lines;  // one per thing shown, server call and run event; then the summary
    bool ok = false;                 // every step that is due was taken and nothing went wrong
    std::int64_t clockEnd = 0;       // the server clock at the quit
    double simulatedSeconds = 0;     // of the engine's real time
};

// The whole game as a player meets it, headless, from the start-up scene against the backend whose
// client is installed: connected, signed in by device, the title data, the profile and the catalog, the
// menu on the map; a new player's first-run tutorial (its first stage, then back to the menu through the
// pause popup); the play action, which enters the selected chapter and spends energy; the scripted
// player fighting through it to the match over; the game over reported and its results shown; then the
// menu's steps, one per feature, each taken once its screen is built (daily reward, crate, equipment and
// upgrade, fusion, skill, timed reward, settings); the quit; then the profile. A launch in a folder that already holds an account
// continues it. Deterministic for a seed and a fresh backend; no identifier, ticket or code is printed.
SessionRun RunSessionScenario(const SessionOptions& options);

}  // namespace content

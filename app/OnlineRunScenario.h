#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace server {
class BackendServer;
}

namespace app {

// A whole run online against the game's own server: the shipped start-up scene from a cold start signs
// in and opens the menu scene, whose loader brings the stage scene in; the account enters a run of the
// sample chapter as the play button does, and the stage scenario's scripted player plays it, dies once
// and pays its revive with hard currency, fights on to the match over, which the game reports. Then a
// crate is opened and an energy video's reward collected. `setClock` gets the server time (ms since
// 1970) for the simulated time before every frame; `seed` feeds the engine's random source. One line per
// step with the simulated time; the profile as the player sees it, never an id, a ticket or a code. Sets
// `ok` false when a step is not reached.
std::vector<std::string> RunOnlineRunScenario(server::BackendServer& server,
                                              const std::function<void(double seconds)>& setClock, std::uint32_t seed,
                                              bool& ok);

}  // namespace app

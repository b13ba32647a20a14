#pragma once
#include <string_view>

namespace app {

// What `drennvale` runs when no scenario is named: the session, the whole game from the start-up scene as
// a player meets it. The one place where the default run is chosen.
inline constexpr std::string_view kDefaultScenario = "session";

}  // namespace app

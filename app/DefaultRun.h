#pragma once
#include <string_view>

namespace app {

// What `drennvale` runs when no scenario is named: the chapter scenario, until the start-up scene and the
// menus exist. The one place where the default run is chosen.
inline constexpr std::string_view kDefaultScenario = "chapter";

}  // namespace app

#pragma once
#include <string>
#include <vector>

namespace content {

// A headless walk of the menu against the scripted backend fake, whose answers are the scenario's data
// files (resources "Scenarios/Menus": the sign-in, the title data, the mid-game profile, the catalog): the
// game starts in the start-up scene and reaches the menu signed in with that profile, then every screen of
// the bottom bar, the chapter carousel, the fusion screen with three alike items put in and the reveal of
// their fusion, a skill purchase with its upgrade popup and a skill's tooltip, the quit confirmation, every
// popup the top bar opens and the resume offer are shown and printed as the player would see them. `ok` is
// false when a step could not be taken or an error was logged. Two runs print the same.
std::vector<std::string> RunMenusScenario(bool& ok);

}  // namespace content

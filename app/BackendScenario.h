#pragma once
#include <string>
#include <vector>

namespace app {

// Signs in by device identifier, applies the title data, loads the catalog, calls "pullInfo" and signs
// in again, against the installed backend client. One line per step; accounts are named by label, never
// by id or ticket. Sets `ok` false when a step fails.
std::vector<std::string> RunBackendScenario(bool& ok);

}  // namespace app

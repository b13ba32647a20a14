#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

// Signs in by device identifier, applies the title data, loads the catalog, calls "pullInfo" and signs
// in again, against the installed backend client. One line per step; accounts are named by label, never
// by id or ticket. Sets `ok` false when a step fails.
std::vector<std::string> RunBackendScenario(bool& ok);

// Signs in and calls every cloud function of the catalogue, each once answered with success and once
// refused (the profile's reads have no refusal), printing the function, the outcome and the totals that
// changed; never ids, keys or tickets. `advanceClock` moves the server clock the scenario drives.
std::vector<std::string> RunCloudFunctionsScenario(bool& ok, const std::function<void(std::int64_t)>& advanceClock);

}  // namespace app

#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace server {
class BackendServer;
}

namespace app {

// The account links played between three devices through the shipped start-up scene, against the
// game's own server: a platform account linked on one device, found by a second that switches to that
// account through the account dialog, and a transfer by code to a third. Each device has its own
// preferences (in `folder`) and identifiers. Accounts are named by label in the order they are first
// seen; no id, ticket or code is printed. Sets `ok` false when a step does not end as it should.
std::vector<std::string> RunAccountsScenario(server::BackendServer& server, const std::filesystem::path& folder,
                                             bool& ok);

}  // namespace app

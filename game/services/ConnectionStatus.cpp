#include "game/services/ConnectionStatus.h"

#include "engine/core/Log.h"
#include "game/core/utilities/Const.h"

namespace drennvale {

bool ConnectionStatus::IsOutdated(const BackendVersion& version) { return Const::forceUpdateVersion < version.android; }

bool ConnectionStatus::CheckNewVersion(const BackendVersion& version) {
    if (!IsOutdated(version)) return false;
    engine::Log::Info("ConnectionStatus> new version ", version.android, " required");
    if (engine::GameObject* screen = newVersionScreen.get()) screen->SetActive(true);
    connected = false;
    hasNewVersion = true;
    StopAllRoutines();
    return true;
}

void ConnectionStatus::Reset() {
    connected = true;
    hasNewVersion = false;
}

}  // namespace drennvale

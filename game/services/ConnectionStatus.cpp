#include "game/services/ConnectionStatus.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/Const.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"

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

void ConnectionStatus::Restart() {
    engine::Log::Info("ConnectionStatus> restart");
    PlayerProfile::loaded = false;
    Catalog::loaded = false;
    TitleData::loaded = false;
    MyProfile::restarting = true;
    engine::SceneManager::LoadScene(0);
}

void ConnectionStatus::Reset() {
    connected = true;
    hasNewVersion = false;
}

}  // namespace drennvale

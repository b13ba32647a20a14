#include "game/account/SplashLoader.h"

#include "engine/scene/SceneManager.h"
#include "game/account/MyProfile.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/services/ConnectionStatus.h"

namespace drennvale {
namespace {

constexpr float kStep = 0.25f;

// Counts `flag` into `counted` when it newly turned true.
bool CountNew(bool flag, bool& counted) {
    if (counted || !flag) return false;
    counted = true;
    return true;
}

}  // namespace

void SplashLoader::Update() {
    // Asked for once: the scene change happens at the end of this frame.
    if (!m_SceneRequested && TitleData::loaded && PlayerProfile::loaded && Catalog::loaded &&
        !MyProfile::forcingSocialLogin) {
        m_SceneRequested = true;
        engine::SceneManager::LoadScene(nextScene);
    }
    if (!progress) return;
    // At most one flag a frame, in this order.
    if (CountNew(PlayerProfile::loaded, profile) || CountNew(TitleData::loaded, title) ||
        CountNew(Catalog::loaded, catalog) || CountNew(ConnectionStatus::connected, connected)) {
        progressValue += kStep;
    }
    progress->SetFillAmount(progressValue);
}

}  // namespace drennvale

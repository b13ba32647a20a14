#include "game/stage/hud/GUIRocketLock.h"

#include "engine/physics/Collider.h"
#include "engine/world/GameObject.h"

namespace drennvale {

void GUIRocketLock::Awake() {
    SceneInstance::Awake();
    Toggle(false);
}

void GUIRocketLock::Show(float lockProgress, engine::Collider* lockTarget) {
    Toggle(lockProgress > 0 && lockTarget != nullptr);
    progress = lockProgress;
    target = lockTarget;
}

void GUIRocketLock::Toggle(bool active) {
    if (gameObject()->activeSelf() != active) gameObject()->SetActive(active);
}

bool GUIRocketLock::IsShowing() const { return gameObject()->activeSelf(); }

}  // namespace drennvale

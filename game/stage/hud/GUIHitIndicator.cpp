#include "game/stage/hud/GUIHitIndicator.h"

#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

namespace drennvale {

void GUIHitIndicator::Awake() {
    SceneInstance::Awake();
    gameObject()->SetActive(false);
}

void GUIHitIndicator::Show(engine::Transform* enemyTransform) {
    timer = 0.0f;
    source = enemyTransform;
    gameObject()->SetActive(true);
}

void GUIHitIndicator::Update() {
    timer += engine::Time::deltaTime();
    if (timer > duration + fadeDuration) gameObject()->SetActive(false);
}

}  // namespace drennvale

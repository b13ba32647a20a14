/*
 * Keeps the lock-on frame over its target on screen and sizes it by the lock's progress. Show
 * stores the progress and target and switches the object on or off, and Update reads both each
 * frame to place and resize the frame.
 */
#include "game/stage/hud/GUIRocketLock.h"

#include "engine/graphics/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/GameObject.h"
#include "game/combat/CameraManager.h"

namespace drennvale {

void GUIRocketLock::Awake() {
    SceneInstance::Awake();
    rectTransform = engine::RectTransform::Of(this);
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

void GUIRocketLock::Update() {
    engine::Collider* locked = target.get();
    if (!locked) return;
    // When cam is unset the stage camera is looked up every frame and not stored, so a camera
    // switch is followed at once.
    engine::Camera* view = cam.get();
    if (!view)
        if (CameraManager* cameras = CameraManager::Instance()) view = cameras->GetCurrentCam();
    if (view) transform()->SetPosition(view->WorldToScreenPoint(locked->bounds().center));
    // With the default sizes, progress 0.5 gives 175, halfway from 300 down to 50.
    const float size = engine::Mathf::Lerp(maxSize, minSize, progress);
    if (engine::RectTransform* rect = rectTransform.get()) rect->SetSizeDelta({size, size});
}

}  // namespace drennvale

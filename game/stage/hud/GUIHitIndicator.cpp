/*
 * Turns a marker toward the source of a hit, holds it and fades it out. Show works out the angle
 * once, from the source, the player and the camera's left, so the marker does not follow later
 * movement. Update then runs the timer through duration and fadeDuration and deactivates the
 * object; a new hit in between restarts the timer at full opacity.
 */
#include "game/stage/hud/GUIHitIndicator.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/stage/Game.h"

namespace drennvale {

using engine::Vector3;

namespace {
// Dropping the height first makes a source above or below count only by its horizontal direction.
Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v.normalized();
}
}  // namespace

void GUIHitIndicator::Awake() {
    SceneInstance::Awake();
    graphic = GetComponentInChildren<engine::Graphic>(true);
    if (engine::Graphic* g = graphic.get()) originColor = g->color();
    rectTransform = engine::RectTransform::Of(this);
    gameObject()->SetActive(false);
}

float GUIHitIndicator::AngleTo(const Vector3& toSource, const Vector3& cameraLeft) {
    const Vector3 d = Flat(toSource);
    const Vector3 l = Flat(cameraLeft);
    // The first argument measures how far left the source lies, the second how far ahead. With
    // left (-1, 0, 0), a source at (0, 0, 1) gives atan2(0, 1) = 0 degrees, and one at (-1, 0, 0)
    // gives atan2(1, 0) = 90.
    return std::atan2(d.x * l.x + d.z * l.z, l.z * d.x - l.x * d.z) * engine::Mathf::Rad2Deg;
}

void GUIHitIndicator::Show(engine::Transform* enemyTransform) {
    source = enemyTransform;
    if (!enemyTransform) return;
    timer = 0.0f;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);

    Vector3 playerPos;
    if (Game* game = Game::Current())
        if (CPlayerHealth* player = game->player.get()) playerPos = player->transform()->position();
    // World left stands in when there is no orbit camera.
    Vector3 left = -Vector3::right;
    if (ThirdPersonOrbitCam* orbit = ThirdPersonOrbitCam::Instance()) {
        engine::Transform* view = orbit->cam ? orbit->cam.get() : orbit->transform();
        left = -view->right();
    }
    rot = Vector3(0, 0, AngleTo(enemyTransform->position() - playerPos, left));
    transform()->SetLocalRotation(engine::Quaternion::Euler(rot));
    if (engine::Graphic* g = graphic.get()) g->SetColor(engine::Color(originColor.r, originColor.g, originColor.b, 1));
}

void GUIHitIndicator::Update() {
    timer += engine::Time::deltaTime();
    if (timer > duration) {
        // With 1.5 s hold and 0.5 s fade, a timer of 1.75 gives (1.75 - 1.5) / 0.5 = 0.5, so half
        // opacity.
        const float alpha = engine::Mathf::Lerp(1, 0, (timer - duration) / fadeDuration);
        if (engine::Graphic* g = graphic.get())
            g->SetColor(engine::Color(originColor.r, originColor.g, originColor.b, alpha));
    }
    if (timer > duration + fadeDuration) gameObject()->SetActive(false);
}

}  // namespace drennvale

/*
 * Holds a marker at the screen's edge while the transform it follows projects outside the screen.
 * Register sets the look and the followed transform and activates the object; LateUpdate then
 * projects the point each frame, hides the image while it is in view, and otherwise moves it
 * inside the nearest edge and turns arrows. Deregister only clears and deactivates the marker; it
 * rejoins the free list through UIHazardPool::DetachHazard.
 */
#include "game/stage/hud/UIHazard.h"

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayer.h"
#include "game/core/tweens/SimpleScale.h"
#include "game/data/AssetManager.h"
#include "game/data/Enums.h"
#include "game/stage/hud/MarkerCamera.h"
#include "game/stage/hud/UIHazardPool.h"

namespace drennvale {

using engine::Vector3;

namespace {

// Switches only the image: deactivating the object would stop LateUpdate, and the marker could not
// come back when its threat leaves the view.
void Show(engine::Image* image, bool shown) {
    if (image && image->enabled() != shown) image->SetEnabled(shown);
}

std::string_view Name(HazardType type) {
    switch (type) {
        case HazardType::None: return "None";
        case HazardType::Arrow: return "Arrow";
        case HazardType::Caution: return "Caution";
    }
    return "?";
}

// Takes a member pointer so both looks share the null check; without a sprites table the handle is
// built from an empty reference. An AssetManager instance must exist by then.
engine::SpriteHandle HazardSprite(SpriteRef SpritesData::*which) {
    const std::shared_ptr<SpritesData>& sprites = AssetManager::Instance()->sprites;
    return engine::SpriteHandle{sprites ? (*sprites).*which : SpriteRef{}};
}

}  // namespace

float UIHazard::Margin() {
    const UIHazardPool* pool = UIHazardPool::Instance();
    return pool ? pool->screenMargin : 45.0f;
}

void UIHazard::Awake() {
    rectTransform = engine::RectTransform::Of(this);
    if (!img) img = GetComponent<engine::Image>();
    simpleScale = GetComponent<Utils::SimpleScale>();
    // The marker still works without the scaler, since Register checks for it; only the caution
    // sign's pulse is lost.
    if (!simpleScale) engine::Log::Error("simple scale not found ", gameObject()->name());
}

void UIHazard::Register(engine::Transform* followed, const engine::Color& color, HazardType hType) {
    hazardType = hType;
    engine::Image* image = img.get();
    if (image) image->SetColor(color);
    // Clears the turn left by an earlier use as an arrow, because LateUpdate does not rotate
    // caution signs.
    transform()->SetLocalRotation(engine::Quaternion::identity);
    Utils::SimpleScale* pulse = simpleScale.get();
    switch (hType) {
        case HazardType::Caution:
            if (image) image->SetSprite(HazardSprite(&SpritesData::hazardCaution));
            transform()->SetAsLastSibling();
            if (pulse) pulse->SetEnabled(true);
            break;
        case HazardType::Arrow:
            if (image) image->SetSprite(HazardSprite(&SpritesData::hazardArrow));
            if (pulse) pulse->SetEnabled(false);
            break;
        default: engine::Log::Error("undefined HazardType ", Name(hType)); break;
    }
    hazardTransform = followed;
    gameObject()->SetActive(true);
}

void UIHazard::Deregister() {
    hazardTransform.reset();
    gameObject()->SetActive(false);
}

void UIHazard::LateUpdate() {
    engine::Transform* followed = hazardTransform.get();
    engine::Camera* view = MarkerCamera();
    if (!followed || !view) return;
    const Vector3 point = followed->position();

    if (hazardType == HazardType::Arrow)
        if (CPlayer* player = CPlayer::Instance()) {
            const Vector3 toPlayer = (player->transform()->position() - point).normalized();
            if (Vector3::Dot(followed->forward(), toPlayer) < 0) {  // the threat has passed the player
                Deregister();
                return;
            }
        }

    engine::Image* image = img.get();
    const Vector3 camPos = view->transform()->position();
    const Vector3 f = view->transform()->forward();
    const Vector3 v = point - camPos;
    if (v.sqrMagnitude() < 1e-10f) {  // at the camera itself: no direction to point in
        Show(image, false);
        return;
    }
    // A point beside or behind the camera is moved to just in front of it, so it does not project mirrored.
    const float along = Vector3::Dot(f, v);
    // Subtracting 1.01 times the depth flips it to a small positive one and keeps the sideways
    // offset: a point 10 units behind the camera lands 0.1 in front of it.
    const Vector3 placed = Vector3::Dot(f, v.normalized()) <= 0 ? camPos + v - 1.01f * along * f : point;
    Vector3 p = view->WorldToScreenPoint(placed);

    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Points exactly on the border count as in view.
    if (p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height) {
        Show(image, false);
        return;
    }
    Show(image, true);

    const float margin = Margin();
    float angle = 0;
    bool turned = false;
    // The vertical edges are handled first and the horizontal ones after, so at a corner both
    // coordinates are moved but the sideways angle wins. On a 1000 by 500 screen with margin 45,
    // the point (-20, 600) becomes (45, 455) with angle 90.
    if (p.y < 0) {
        p.y = margin;
        angle = -180;
        turned = true;
    } else if (p.y > height) {
        p.y = height - margin;
        angle = 0;
        turned = true;
    }
    if (p.x < 0) {
        p.x = margin;
        angle = 90;
        turned = true;
    } else if (p.x > width) {
        p.x = width - margin;
        angle = -90;
        turned = true;
    }
    // The angles fit a sprite that points up when unrotated: 0 at the top edge, 90 at the left. An
    // arrow inside the screen never gets here, as the image was hidden above.
    if (hazardType == HazardType::Arrow && turned)
        transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
    transform()->SetPosition({p.x, p.y, p.z});
}

}  // namespace drennvale

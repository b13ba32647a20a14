/*
 * Publishes the preview soldier for others to reach and lets a drag turn it by hand. The spin is
 * switched off between the begin and end of a drag so the two rotations don't add up.
 */
#include "game/ui/UIAvatar.h"

#include "engine/math/Vector3.h"
#include "engine/world/Transform.h"
#include "game/combat/AvatarCustomizations.h"
#include "game/core/tweens/Rotator.h"

namespace drennvale {

namespace {

constexpr float kDegreesPerPixel = -0.1f;

}  // namespace

void UIAvatar::Awake() {
    s_Instance = this;
    m_Rotator = GetComponent<Rotator>();
}

void UIAvatar::OnBeginDrag() {
    if (Rotator* spin = m_Rotator.get()) spin->SetEnabled(false);
}

void UIAvatar::OnEndDrag() {
    if (Rotator* spin = m_Rotator.get()) spin->SetEnabled(true);
}

void UIAvatar::OnDrag(float x) { transform()->Rotate(engine::Vector3::up, x * kDegreesPerPixel, engine::Space::Self); }

}  // namespace drennvale

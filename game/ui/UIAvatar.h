#pragma once
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace drennvale {

class AvatarCustomizations;
class Rotator;

// The menu's preview soldier, dressed in the equipped items. It spins on its own (its Rotator) and turns
// with a sideways drag over the touch area; the spin pauses while the finger is down.
class UIAvatar : public engine::Kestrane {
public:
    static UIAvatar* Instance() { return s_Instance.get(); }

    engine::Ref<AvatarCustomizations> customizations;

    void Awake() override;

    void OnBeginDrag();
    void OnEndDrag();
    // Turns about the soldier's own vertical axis by -0.1 degree per pixel of horizontal movement.
    void OnDrag(float x);

private:
    static inline engine::Ref<UIAvatar> s_Instance;
    engine::Ref<Rotator> m_Rotator;
};

}  // namespace drennvale

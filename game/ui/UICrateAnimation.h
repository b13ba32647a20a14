#pragma once
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/core/sound/Sfx.h"

namespace engine {
class Graphic;
class Transform;
}  // namespace engine

namespace drennvale {

class UIParticleSystem;

// The crate of the crate popup: a wait, swing cycles until the answer is in (at least `shakeCycles`),
// then the burst that fades and grows the crate while the item scales in, and the sparkle. Real time
// throughout, so it plays while the game's time scale is 0.
class UICrateAnimation : public engine::Kestrane {
public:
    Sfx shakeSfx = Sfx::UICrateShake;
    Sfx openSfx = Sfx::UICrateOpen;
    engine::Ref<engine::Transform> crateTransform;
    engine::Ref<engine::Transform> itemTransform;
    engine::Ref<UIParticleSystem> particles;
    float shakeSpeed = 40;
    float shakeAmplitude = 3.5f;
    float shakeTime = 0.5f;
    float restTime = 0.2f;
    int shakeCycles = 3;
    float fadeOutTime = 0.3f;
    float targetScale = 5;
    float initialWait = 0.5f;
    engine::AnimationCurve fadeOutCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Set when the shaking is over and the burst begins.
    bool animationEnded = false;
    // True while the popup still waits for the answer.
    bool waitingBackend = true;

    void Awake() override;

    // Puts the crate back whole and starts the sequence afresh, from any state.
    void StartAnimation();

private:
    engine::Routine Animate();
    engine::Routine Shake();
    engine::Routine FadeOut();
    void PlaySound(Sfx sfx) const;

    engine::Ref<engine::Graphic> graphic;
};

}  // namespace drennvale

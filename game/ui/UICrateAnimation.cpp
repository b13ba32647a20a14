/*
 * Plays a crate opening as one chain of routines: a wait, shaking, then a fade that swaps the
 * crate for the item. The shaking lasts for at least the set cycles and goes on while
 * `waitingBackend` is true; this code only sets that flag, so the caller has to clear it. Timing
 * uses real, unscaled time, so a paused game doesn't hold it up.
 */
#include "game/ui/UICrateAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/ui/UIParticleSystem.h"

namespace drennvale {
namespace {

constexpr float kSettleSpeed = 50;  // degrees per second back to rest
constexpr float kSettled = 0.001f;

}  // namespace

void UICrateAnimation::Awake() {
    if (engine::Transform* crate = crateTransform.get()) graphic = crate->gameObject()->GetComponent<engine::Graphic>();
}

void UICrateAnimation::StartAnimation() {
    if (engine::Transform* crate = crateTransform.get()) crate->SetLocalScale({1, 1, 1});
    if (engine::Transform* item = itemTransform.get()) item->SetLocalScale({0, 0, 0});
    if (engine::Graphic* g = graphic.get()) g->SetColor(engine::Color::white);
    animationEnded = false;
    waitingBackend = true;
    if (UIParticleSystem* sparkle = particles.get()) sparkle->gameObject()->SetActive(false);
    // A run still in progress is stopped first, otherwise two routines would drive the same
    // transforms.
    StopAllRoutines();
    StartRoutine(Animate());
}

engine::Routine UICrateAnimation::Animate() {
    co_await engine::RealSeconds(initialWait);
    co_await Shake();
    // Set when the shaking is over, before the fade, so it doesn't mean that the item is fully
    // shown.
    animationEnded = true;
    co_await FadeOut();
}

engine::Routine UICrateAnimation::Shake() {
    engine::Vector3 swing{0, 0, 0};
    engine::Vector3 previous{0, 0, 0};
    float direction = 1;
    int cycle = 0;
    // Covers a cycle count of zero with the answer already in: no shake at all.
    if (cycle >= shakeCycles && !waitingBackend) co_return;
    while (true) {
        for (float timer = 0; timer < shakeTime;) {
            engine::Transform* crate = crateTransform.get();
            swing = crate ? crate->localEulerAngles() : engine::Vector3{0, 0, 0};
            // The angle follows the clock and stays within plus or minus `shakeAmplitude`.
            swing.z = std::sin(shakeSpeed * engine::Time::realtimeSinceStartup()) * shakeAmplitude;
            const float d = swing.z - previous.z < 0 ? -1.0f : 1.0f;
            // One swing sound each time the crate turns back towards positive angles.
            if (d > 0 && d != direction) PlaySound(shakeSfx);
            direction = d;
            previous = swing;
            if (crate) crate->SetLocalEulerAngles(swing);
            timer += engine::Time::unscaledDeltaTime();
            co_await engine::NextFrame();
        }
        // The shake can stop at any angle, so the crate is eased back before the rest; from 10
        // degrees that takes about 0.2 seconds.
        while (std::abs(swing.z) > kSettled) {
            swing = engine::Vector3::MoveTowards(swing, {0, 0, 0}, kSettleSpeed * engine::Time::unscaledDeltaTime());
            if (engine::Transform* crate = crateTransform.get()) crate->SetLocalEulerAngles(swing);
            co_await engine::NextFrame();
        }
        co_await engine::RealSeconds(restTime);
        ++cycle;
        // An answer that comes during a cycle ends the shaking only after that cycle's rest.
        if (cycle >= shakeCycles && !waitingBackend) co_return;
    }
}

engine::Routine UICrateAnimation::FadeOut() {
    PlaySound(openSfx);
    for (float timer = 0; timer < fadeOutTime;) {
        // The time advances before the curve is read, so the last step reaches or passes the
        // curve's end.
        timer += engine::Time::unscaledDeltaTime();
        const float a = fadeOutCurve.Evaluate(fadeOutTime > 0 ? timer / fadeOutTime : 1.0f);
        if (engine::Graphic* g = graphic.get()) g->SetColor({1, 1, 1, 1 - a});
        // Halfway up the curve with a target scale of 1.5, the crate is half transparent at scale
        // 1.25 and the item is at 0.5. Only the crate's growth is clamped, so a curve that
        // overshoots 1 makes the item swell past full size for a moment.
        const float grow = 1 + (targetScale - 1) * std::clamp(a, 0.0f, 1.0f);
        if (engine::Transform* crate = crateTransform.get()) crate->SetLocalScale(engine::Vector3{1, 1, 1} * grow);
        if (engine::Transform* item = itemTransform.get()) item->SetLocalScale(engine::Vector3{1, 1, 1} * a);
        co_await engine::NextFrame();
    }
    if (UIParticleSystem* sparkle = particles.get()) {
        // StartAnimation() switched this object off, so it is activated again before its particles
        // are reset.
        sparkle->gameObject()->SetActive(true);
        sparkle->ResetParticles();
    }
}

void UICrateAnimation::PlaySound(Sfx sfx) const {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(sfx);
}

}  // namespace drennvale

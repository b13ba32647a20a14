/*
 * Runs an enemy's flame attack and turns its particles into spaced burns on the player. Setup
 * stores the weapon entry and cancels a running attack; Shoot then starts a routine that switches
 * on the animator bool, particles and sound and calls HitTest once a frame. When the emitter
 * stops, the routine goes on testing for the after-attack wait, then clears the shooting flag. The
 * death check is repeated every frame, so a kill ends either phase early.
 */
#include "game/enemies/CEnemyFlamethrower.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/core/utilities/Const.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/Game.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/UIHazardObject.h"

namespace drennvale {

using engine::Vector3;

namespace {

// Remote data may carry spans that are negative or not numbers: those last nothing.
float SafeSpan(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f; }

}  // namespace

void CEnemyFlamethrower::Awake() {
    _animator = GetComponent<engine::Animator>();
    enemyHealth = GetComponent<CEnemyHealth>();
    hazard = GetComponent<UIHazardObject>();
}

void CEnemyFlamethrower::OnEnable() {
    shooting = false;
    if (engine::Animator* animator = _animator.get()) animator->SetBool("Shooting", false);
}

bool CEnemyFlamethrower::IsDead() const {
    const CEnemyHealth* health = enemyHealth.get();
    return health && health->dead;
}

bool CEnemyFlamethrower::CanShootPlayer() {
    const engine::ParticleSystem* system = flamethower.get();
    // Sight is measured from the flame's own origin, the point HitTest casts from, and from the
    // enemy's position only when there is no particle system.
    return LineOfFireToPlayer(system ? system->transform()->position() : transform()->position());
}

void CEnemyFlamethrower::Shoot() {
    shooting = true;
    // An earlier routine has to go first: two at once would both run hit tests, and the first to
    // finish would put out the other's flame and clear the flag.
    StopRoutine(flame);
    flame = StartRoutine(ShootRoutine());
}

void CEnemyFlamethrower::Setup(const EnemyData::WeaponData& value) {
    weaponData = value;
    SetHazardMarker(true);
    if (engine::Animator* animator = _animator.get()) animator->SetBool("Shooting", false);
    StopRoutine(flame);
    StopFlame();
    shooting = false;
}

void CEnemyFlamethrower::SetHazardMarker(bool on) {
    if (UIHazardObject* marker = hazard.get()) marker->SetEnabled(on);
}

void CEnemyFlamethrower::StopFlame() {
    // Only the emission ends here. Particles already in flight live on, and the second loop of
    // ShootRoutine needs them for its hit tests.
    if (engine::ParticleSystem* system = flamethower.get())
        system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    if (engine::AudioSource* sound = flameSfx.get(); sound && sound->isPlaying()) sound->Stop();
}

engine::Routine CEnemyFlamethrower::ShootRoutine() {
    SetHazardMarker(true);
    // Zero makes a burn due at once, so a wait left over from the last attack cannot delay this
    // one.
    nextHitTime = 0;
    if (engine::Animator* animator = _animator.get()) animator->SetBool("Shooting", true);
    if (engine::ParticleSystem* system = flamethower.get()) system->Play(true);
    if (engine::AudioSource* sound = flameSfx.get(); sound && sound->isActiveAndEnabled()) sound->Play();
    float t = weaponData.burstDelay;
    while (t > 0) {
        // A killed flamer stops spraying and burning at once.
        if (IsDead()) break;
        HitTest();
        t -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (engine::Animator* animator = _animator.get()) animator->SetBool("Shooting", false);
    StopFlame();
    // A dead flamer skips the second loop. An infinite wait also becomes 0, since it would keep
    // that loop running, and the flag set, until death.
    t = IsDead() ? 0.0f : SafeSpan(weaponData.afterAttackWaitTime);
    // What is still in the air can burn.
    while (t > 0) {
        if (IsDead()) break;
        HitTest();
        t -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    shooting = false;
    SetHazardMarker(false);
}

void CEnemyFlamethrower::HitTest() {
    // A hit due within the engine's time tolerance is due now, like any wait on game time.
    if (engine::Time::time() + static_cast<float>(engine::kTimeEpsilon) < nextHitTime) return;
    const engine::ParticleSystem* system = flamethower.get();
    if (!system) return;
    const int count = system->GetParticles(particles.data(), kMaxParticles);
    if (count <= 0) return;
    const Vector3 from = system->transform()->position();
    Vector3 reach = from;
    // Squared distances are enough for ranking: particles 3 and 5 units out compare as 9 and 25,
    // and the second becomes the end of the cast.
    float farthest = 0;
    for (int i = 0; i < count; ++i) {
        const Vector3 p = system->WorldPosition(particles[static_cast<size_t>(i)]);
        const float d = (p - from).sqrMagnitude();
        if (d > farthest) {
            farthest = d;
            reach = p;
        }
    }
    if (!engine::Physics::Linecast(from, reach, Const::MASK_PLAYER)) return;
    const CPlayer* player = CPlayer::Instance();
    const CPlayerController* controller = player ? player->controller.get() : nullptr;
    // Leaving here does not touch nextHitTime, so a player who steps out of cover can be burnt on
    // the very next test.
    if (controller && controller->state() == CPlayerController::PlayerState::Covering) return;
    const Game* game = Game::Current();
    CPlayerHealth* health = game && game->player ? game->player.get() : CPlayerHealth::Instance();
    if (!health) return;
    // The wait starts only when a burn lands: one at time 10 with a spacing of 0.5 makes the next
    // due at 10.5, while a miss is tried again next frame.
    nextHitTime = engine::Time::time() + hitFrecuency;
    health->DoDamage(static_cast<float>(weaponData.damage), system->transform(), false, EnemyType::Flammer);
    if (UIPopupManagerGame* popups = UIPopupManagerGame::Instance())
        popups->TryShowNPC(NPCDialogType::FirstHitFlame, 0);
}

}  // namespace drennvale

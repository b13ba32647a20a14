/*
 * Flies one pooled projectile from activation to its end. OnEnable resets the flight, takes the
 * speed from the stage's tuning and aims; Update then moves the projectile, sweeps the distance
 * just covered for hits, and ends the flight on a hit, a raised explode flag or an expired timer.
 * These ends all go through OnExplode, which shows the effect, applies the player missile's damage
 * and deactivates the object. Damage to the player is dealt before that, in HitPlayer, from the
 * projectile's own hazard component. Objects are reused, so state changed by one flight must be
 * reset before the next.
 */
#include "game/combat/Bullet.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"
#include "engine/world/Time.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/CombatFx.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/core/utilities/Const.h"
#include "game/core/utilities/MathParabola.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/enemies/CHazardDamage.h"
#include "game/stage/BarrelsPool.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/ExplosiveBarrelScript.h"
#include "game/stage/Game.h"
#include "game/stage/TargetScript.h"
#include "game/stage/UIPopupManagerGame.h"

namespace drennvale {

namespace {

constexpr int kEnemyMask = ~(Const::MASK_ENEMY | Const::MASK_BULLET | Const::MASK_MISSILE);
// Explosive enemy shots also leave out the cover layer, so their path test goes through cover that
// would stop a plain bullet.
constexpr int kEnemyExplosiveMask = kEnemyMask & ~Const::MASK_COVER;

bool IsPlayerShot(BulletType type) { return type == BulletType::PlayerMissile || type == BulletType::PlayerBullet; }

int PathMask(BulletType type) {
    if (IsPlayerShot(type)) return Const::MASK_PLAYER_SHOT;
    return Bullet::IsExplosive(type) ? kEnemyExplosiveMask : kEnemyMask;
}

// Kinds that move along their own forward axis (the grenade follows its arc instead).
bool MovesForward(BulletType type) {
    // This works on the enum's numeric values, so renumbering BulletType changes which kinds fly
    // straight. Value 3 and values above 9 do not move here.
    const int k = static_cast<int>(type);
    return k == 1 || k == 2 || (k >= 4 && k <= 9);
}

// The kind's speed from the tuning; false for a kind without one.
bool SpeedOf(BulletType type, const GameData& data, float& out) {
    // When the result is false, out is untouched, so the projectile keeps the speed it already
    // had.
    switch (type) {
        case BulletType::Missile: out = data.missileSpeed; return true;
        case BulletType::PlayerMissile: out = data.playerMissileSpeed; return true;
        case BulletType::Grenade: out = data.grenadeSpeed; return true;
        case BulletType::Bullet:
        case BulletType::BulletSmall: out = data.bulletSpeed; return true;
        case BulletType::FastBullet: out = data.fastBulletSpeed; return true;
        case BulletType::PlayerBullet: out = data.playerBulletSpeed; return true;
        case BulletType::MediumBullet: out = data.mediumBulletSpeed; return true;
        case BulletType::CannonShell: out = data.cannonShellSpeed; return true;
        default: return false;
    }
}

// Hints for the first hit by a shooter of these types, and their delays.
struct HintEntry {
    EnemyType shooter;
    NPCDialogType hint;
    float delay;
};
// The first matching entry wins, and shooter types not listed here fall back to a hint about the
// projectile itself.
constexpr std::array<HintEntry, 9> kShooterHints = {{
    {EnemyType::Sniper, NPCDialogType::FirstHitSniper, 0.6f},
    {EnemyType::Melee, NPCDialogType::FirstHitMelee, 1.0f},
    {EnemyType::Tank, NPCDialogType::FirstHitTank, 1.0f},
    {EnemyType::ArmoredCar, NPCDialogType::FirstHitArmored, 1.0f},
    {EnemyType::BotSpider, NPCDialogType::FirstHitBotSpider, 1.0f},
    {EnemyType::BotOrb, NPCDialogType::FirstHitBotOrb, 1.0f},
    {EnemyType::MechaBiped, NPCDialogType::FirstHitMechaBiped, 1.0f},
    {EnemyType::MechaSpider, NPCDialogType::FirstHitMechaSpider, 1.0f},
    {EnemyType::TurretGatling, NPCDialogType::FirstHitTurretGatling, 1.0f},
}};

}  // namespace

void Bullet::Awake() {
    _transform = transform();
    _collider = GetComponent<engine::Collider>();
    if (!trailRenderer) trailRenderer = GetComponentInChildren<engine::TrailRenderer>(true);
}

void Bullet::OnEnable() {
    ListedKestrane::OnEnable();
    // A flag raised during the previous flight survives deactivation; left set, it would end the
    // new flight in its first Update.
    explode = false;
    // Steer lowers this rate during flight, so each launch starts again from the template's value.
    homingSpeed = homingSteerSpeed;
    if (engine::TrailRenderer* trail = trailRenderer.get()) {
        trail->Clear();
        trail->SetEnabled(true);
    }
    Game* game = Game::Current();
    if (game) {
        // The speed must be known before SetTargetPos runs below, because that divides a distance
        // by it.
        if (!SpeedOf(bType, game->Data(), speed)) engine::Log::Info("undefined bulletType ", ToString(bType));
    } else {
        speed = 10;
    }
    if (game) {
        // The player's missile gets neither random spread nor a target here, only a fresh
        // lifetime.
        if (bType == BulletType::PlayerMissile) {
            ttl = timeToLive;
            timer = 0;
        } else {
            // The spread is added to the rotation given at launch, and before SetTargetPos, which
            // copies the resulting forward axis as the first steering direction.
            _transform->Rotate(engine::Vector3::right, engine::Random::Range(spreadV.x, spreadV.y));
            _transform->Rotate(engine::Vector3::up, engine::Random::Range(spreadH.x, spreadH.y));
            CPlayerHealth* player = game->player.get();
            SetTargetPos(player ? player->transform() : nullptr, 0.8f);
        }
    }
    if (engine::Collider* collider = _collider.get()) collider->SetEnabled(true);
    if (engine::GameObject* model = art.get()) model->SetActive(true);
    if (engine::ParticleSystem* effect = vfx.get()) effect->Stop();
    lastStepPos = _transform->position();
}

void Bullet::SetTargetPos(engine::Transform* target, float yOffset) {
    // The lifetime restarts even when the target is null; in that case the earlier target data
    // stays as it was.
    ttl = timeToLive;
    timer = 0;
    if (!target) return;
    const engine::Vector3 position = _transform->position();
    // These kinds live just long enough to cover the distance to the target: 20 units at speed 10
    // give a ttl of 2 seconds.
    if (bType == BulletType::Grenade || bType == BulletType::CannonShell)
        ttl = engine::Vector3::Distance(position, target->position()) / speed;
    targetTransform = target;
    targetPos = target->position() + engine::Vector3::up * yOffset;
    startPos = position;
    forward = _transform->forward();
    homingYOffset = yOffset;
}

int Bullet::GetDamage() const {
    InteractiveWeapon* weapon = linkedWeapon.get();
    return weapon ? weapon->Damage() : 50;
}

void Bullet::SetLinkedWeapon(InteractiveWeapon* weapon) { linkedWeapon = weapon; }

void Bullet::Disable() { gameObject()->SetActive(false); }

void Bullet::Update() {
    // The flag is raised from outside, for instance by another missile's blast, and is honoured
    // here before the projectile moves again.
    if (explode) {
        OnExplode({});
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Taken before the move, so PathTest sweeps exactly this frame's step.
    lastStepPos = _transform->position();
    timer += dt;
    switch (bType) {
        case BulletType::Missile:
        case BulletType::PlayerMissile: Steer(dt); break;
        case BulletType::Grenade:
            // The arc is placed by the elapsed share of the lifetime: 0.5 seconds of a ttl of 2
            // give 0.25. A ttl of zero counts as the end of the arc, which avoids dividing by
            // zero.
            _transform->SetPosition(MathParabola::Parabola(startPos, targetPos, 2.0f,
                                                           engine::Mathf::Clamp01(ttl > 0 ? timer / ttl : 1.0f)));
            break;
        case BulletType::None:
        case BulletType::Flame:
        case BulletType::Melee: engine::Log::Info("bullet type undefined ", ToString(bType)); break;
        default: break;
    }
    if (MovesForward(bType)) _transform->SetPosition(_transform->position() + _transform->forward() * (speed * dt));
    // The test follows the move. A hit deactivates the object, and the check below then keeps
    // OnExplode from running a second time in the same frame.
    PathTest();
    if (!gameObject()->activeSelf()) return;  // spent on a hit
    if (explode || ttl <= timer) OnExplode({});
}

// Blends the flight direction towards the target's raised position. Without a running game or a
// target the projectile keeps its heading.
void Bullet::Steer(float dt) {
    engine::Transform* target = targetTransform.get();
    if (!Game::Current() || !target) return;
    // With the default rate of 4 and decay of 1 the rate is down to 2 after two seconds, so a
    // missile turns less the longer it flies. At rate 4 and a 0.02 second frame the blend is about
    // 0.08 of the way.
    homingSpeed -= homingSteerDecay * dt;
    const engine::Vector3 wanted =
        engine::Vector3::Normalize(target->position() + engine::Vector3::up * homingYOffset - _transform->position());
    forward = engine::Vector3::Lerp(forward, wanted, dt * homingSpeed);
    // A blend that cancels out to nothing has no direction: keep flying as before.
    if (forward.sqrMagnitude() > engine::Vector3::kNormalizeEpsilon * engine::Vector3::kNormalizeEpsilon)
        _transform->SetForward(forward);
}

void Bullet::PathTest() {
    const engine::Vector3 end = _transform->position();
    const engine::Vector3 delta = end - lastStepPos;
    const float length = delta.magnitude();
    // Without movement there is nothing to sweep, and the division by length below would have no
    // valid result.
    if (length <= 0.0f) return;
    // Every hit, nearest first, so an effect volume ("FX") never hides what lies behind it.
    std::array<engine::RaycastHit, 16> hits;
    const int count =
        engine::Physics::RaycastNonAlloc(engine::Ray(lastStepPos, delta / length), hits, length, PathMask(bType));
    std::sort(hits.begin(), hits.begin() + count,
              [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
    // The first collider that is not an effect volume ends the flight, so one projectile strikes
    // at most one thing per sweep.
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = hits[static_cast<size_t>(i)].collider.get();
        if (!collider || collider->CompareTag("FX")) continue;
        hit = hits[static_cast<size_t>(i)];
        // Must come before OnExplode, which deactivates this object. The flight ends whether or
        // not the player took damage.
        if (!IsPlayerShot(bType)) HitPlayer(collider);
        OnExplode(hit);
        return;
    }
}

// Deals the damage of an enemy shot. The collider that was hit must itself carry the player's tag,
// health and controller; if not, this returns without effect and the caller still spends the
// projectile.
void Bullet::HitPlayer(engine::Collider* collider) {
    if (!collider->CompareTag(Const::TAG_PLAYER)) return;
    auto* health = collider->GetComponent<CPlayerHealth>();
    auto* controller = collider->GetComponent<CPlayerController>();
    if (!health || !controller) return;
    const bool explosive = IsExplosive(bType);
    // Cover stops bullets; explosions reach the player anyway.
    if (!explosive && controller->state() == CPlayerController::PlayerState::Covering) return;
    // Enemy shots take their damage from this component, not from GetDamage, which in this class
    // serves the player's missile.
    CHazardDamage* hazard = GetComponent<CHazardDamage>();
    if (!hazard) {
        engine::Log::Error("Bullet: '", name(), "' hit the player without a CHazardDamage; no damage done");
        return;
    }
    health->DoDamage(static_cast<float>(hazard->GetHazardDamage()), hazard->enemyTransform.get(), explosive,
                     hazard->enemyType);
    AskFirstHitHint(hazard->enemyType);
}

void Bullet::AskFirstHitHint(EnemyType shooter) const {
    UIPopupManagerGame* popups = UIPopupManagerGame::Instance();
    if (!popups) return;
    const auto entry = std::find_if(kShooterHints.begin(), kShooterHints.end(),
                                    [shooter](const HintEntry& e) { return e.shooter == shooter; });
    // The shooter's own hint goes first. If there is none, or it is not shown, a missile or
    // grenade hint is tried: a sniper's hint with a 0.6 delay ends the search only when TryShowNPC
    // returns true.
    if (entry != kShooterHints.end() && popups->TryShowNPC(entry->hint, entry->delay)) return;
    if (bType == BulletType::Missile) popups->TryShowNPC(NPCDialogType::FirstHitRocket, 1.0f);
    if (bType == BulletType::Grenade) popups->TryShowNPC(NPCDialogType::FirstHitGrenade, 1.0f);
}

// Explosive enemy kinds only show an explosion, the player's missile also does damage, and other
// kinds show an impact effect if they hit something. A plain bullet that merely runs out of time
// vanishes without one.
void Bullet::OnExplode(const engine::RaycastHit& hitInfo) {
    engine::Vector3 p = _transform->position();
    // Keeps the explosion from sinking below the ground plane: a height of -0.3 becomes 0.05.
    // Impact effects use the exact hit point instead.
    if (p.y < 0.05f) p.y = 0.05f;
    engine::Collider* hitCollider = hitInfo.collider.get();
    if (IsExplosive(bType)) {
        CombatFx::ShowVfx(VfxType::GenericExplosion, p, engine::Quaternion::identity);
    } else if (bType == BulletType::PlayerMissile) {
        if (hitCollider)
            if (CEnemyHealth* enemy = hitCollider->GetComponentInParent<CEnemyHealth>(); enemy && !enemy->dead)
                enemy->HitCallback({p, _transform->forward(), static_cast<float>(GetDamage()), nullptr, nullptr});
        Blast(p);
        CombatFx::ShowVfx(VfxType::GenericExplosion, p, engine::Quaternion::identity);
    } else if (hitCollider) {
        // Turns the effect to face out of the surface that was hit.
        const engine::Quaternion facing = engine::Quaternion::LookRotation(hitInfo.normal);
        switch (impactType) {
            case ImpactType::ActiveImpact: CombatFx::ShowVfx(VfxType::ActiveImpact, hitInfo.point, facing); break;
            case ImpactType::PassiveImpact: CombatFx::ShowVfx(VfxType::PassiveImpact, hitInfo.point, facing); break;
            default: engine::Log::Info("undefined impact pool"); break;
        }
    }
    // Drops pending delayed calls, so none of them carries over into the object's next use.
    CancelInvoke();
    gameObject()->SetActive(false);
}

// Spreads the player missile's explosion to enemies, barrels, other projectiles and targets around
// the point.
void Bullet::Blast(const engine::Vector3& point) {
    Game* game = Game::Current();
    const float radius = game ? game->Data().explosionRadius : GameData().explosionRadius;
    const float radiusSq = radius * radius;
    // Comparing squares saves a square root. With a radius of 3, a distance of 2 is inside since 4
    // is less than 9, while a distance of exactly 3 is outside.
    auto inRadius = [&](const engine::Vector3& position) { return (position - point).sqrMagnitude() < radiusSq; };
    const engine::Vector3 direction = _transform->forward();
    const float damage = static_cast<float>(GetDamage());

    // The enemies in reach are gathered first: a hit may kill its receiver, which then leaves its spawner's
    // alive list while that list would still be walked.
    m_BlastTargets.clear();
    if (EnemiesManager* enemies = EnemiesManager::Instance())
        enemies->ForEachAlive([&](CEnemyHealth* enemy) {
            if (inRadius(enemy->transform()->position())) m_BlastTargets.emplace_back(enemy);
        });
    // An earlier hit in this loop may have removed a later enemy, so each reference is resolved
    // again just before use.
    for (const engine::Ref<CEnemyHealth>& reached : m_BlastTargets)
        if (CEnemyHealth* enemy = reached.get()) enemy->HitCallback({point, direction, damage, nullptr, nullptr});
    m_BlastTargets.clear();
    if (BarrelsPool* barrels = BarrelsPool::Instance())
        for (const auto& item : barrels->activeBarrels)
            if (PoolItem* barrel = item.get(); barrel && inRadius(barrel->transform()->position()))
                if (auto* script = barrel->GetComponent<ExplosiveBarrelScript>()) script->Explode();
    // Other projectiles are only flagged and end in their own Update, so nothing is deactivated
    // while this list is walked. Player missiles are exempt, and as no other kind calls Blast, one
    // blast does not set off further ones through projectiles.
    for (Bullet* other : instances())
        if (other != this && other->bType != BulletType::PlayerMissile && inRadius(other->transform()->position()))
            other->explode = true;
    // The distance is measured to the script's own object, which may sit below the pooled item,
    // and the target is only marked as hit here.
    if (TargetsPool* targets = TargetsPool::Instance())
        for (const auto& item : targets->activeTargets)
            if (PoolItem* target = item.get())
                if (auto* script = target->GetComponentInChildren<TargetScript>(true);
                    script && inRadius(script->transform()->position()))
                    script->isHit = true;
}

}  // namespace drennvale

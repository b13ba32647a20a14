/*
 * Shoot raises the shooting flag and starts the Burst routine, which fires volleys through
 * FireVolley and lowers the flag only after the final wait, so whoever polls the flag sees the
 * whole attack as one. Setup supplies the weapon data that the tell, the burst and the volleys
 * read. The laser tell and the warning behaviours are switched separately, though a burst that
 * runs to its end also hides the warning.
 */
#include "game/enemies/CEnemyShooting.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/BallisticManager.h"
#include "game/combat/CPlayer.h"
#include "game/core/pools/PoolItem.h"
#include "game/enemies/CEnemy.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/enemies/CHazardDamage.h"
#include "game/enemies/DrawLine.h"

namespace drennvale {

using engine::Quaternion;
using engine::Vector3;

namespace {

engine::Transform* PlayerAimPoint() {
    CPlayer* player = CPlayer::Instance();
    return player ? player->target.get() : nullptr;
}

// Remote data may carry waits that are negative or not numbers: those wait nothing.
float SafeWait(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f; }

}  // namespace

void CEnemyShooting::Awake() {
    _animator = GetComponent<engine::Animator>();
    enemyHealth = GetComponent<CEnemyHealth>();
    enemy = GetComponent<CEnemy>();
    if (!rotateTransform) rotateTransform = transform();
    if (!tellOrigin && !bulletOrigins.empty()) tellOrigin = bulletOrigins.front();
}

void CEnemyShooting::OnEnable() {
    // A burst cut off in an earlier life may have left the flag up or the laser showing.
    shooting = false;
    OnHideWeaponTell();
}

bool CEnemyShooting::IsDead() const {
    const CEnemyHealth* health = enemyHealth.get();
    return health && health->dead;
}

bool CEnemyShooting::CanShootPlayer() {
    // A gun without a muzzle tests the line from its own position.
    engine::Transform* muzzle = bulletOrigins.empty() ? nullptr : bulletOrigins.front().get();
    // Only what is tagged an obstacle blocks the line of fire.
    return LineOfFireToPlayer(muzzle ? muzzle->position() : transform()->position());
}

void CEnemyShooting::AimToPlayer() {
    engine::Transform* aim = PlayerAimPoint();
    engine::Transform* part = rotateTransform.get();
    if (!aim || !part) return;
    Vector3 look = aim->position() - part->position();
    // Dropping the height keeps the part level: it turns sideways but does not pitch.
    look.y = 0;
    const Quaternion toward = Quaternion::LookRotation(look);
    // The turn covers a share of the remaining angle: at speed 3, a frame of 0.02 s closes 6
    // percent of it.
    part->SetRotation(Quaternion::Slerp(part->rotation(), toward, engine::Time::deltaTime() * rotSpeed));
}

void CEnemyShooting::OnShowWeaponTell() {
    if (IsDead() || weaponData.bulletType != BulletType::FastBullet) return;
    // The laser is created at the first tell and then kept for later ones.
    if (!weaponTellGO && laserPrefab) weaponTellGO = engine::Instantiate(laserPrefab, transform());
    engine::GameObject* laser = weaponTellGO.get();
    if (!laser) return;
    if (DrawLine* line = laser->GetComponent<DrawLine>())
        line->OnShow(tellOrigin.get(), PlayerAimPoint());
    else
        laser->SetActive(true);
}

void CEnemyShooting::OnHideWeaponTell() {
    if (engine::GameObject* laser = weaponTellGO.get(); laser && laser->activeSelf()) laser->SetActive(false);
}

void CEnemyShooting::DoPreFeedback() {
    // The flag makes repeated calls harmless: the behaviours are switched only when the state
    // changes.
    if (showingPrefeedback) return;
    showingPrefeedback = true;
    for (const auto& mono : preFeedbackMonos)
        if (engine::Behaviour* behaviour = mono.get()) behaviour->SetEnabled(true);
}

void CEnemyShooting::HidePreFeedback() {
    if (!showingPrefeedback) return;
    showingPrefeedback = false;
    for (const auto& mono : preFeedbackMonos)
        if (engine::Behaviour* behaviour = mono.get()) behaviour->SetEnabled(false);
}

void CEnemyShooting::Shoot() {
    shooting = true;
    ShootRoutine();
}

void CEnemyShooting::ShootRoutine() {
    // Two bursts at once would mix their volleys, and the older one would lower the shooting flag
    // while the newer still fires.
    StopRoutine(burst);
    burst = StartRoutine(Burst());
}

void CEnemyShooting::Setup(const EnemyData::WeaponData& value) {
    shooting = false;
    weaponData = value;
}

engine::Routine CEnemyShooting::Burst() {
    // The copy keeps count and delays steady across the waits, even if Setup replaces the data
    // meanwhile. FireVolley reads the current data instead.
    const EnemyData::WeaponData data = weaponData;
    int n = data.burstCount;
    float delay = data.burstDelay;
    // Written as a negation so that a delay that is not a number is caught too.
    if (!(delay >= 0)) {
        // Only an explicit 0 fires a whole burst at once; a negative delay from data keeps the volleys apart.
        engine::Log::Error("CEnemyShooting> '", name(), "' has a burst delay of ", delay, "; using ",
                           EnemyData::WeaponData{}.burstDelay);
        delay = EnemyData::WeaponData{}.burstDelay;
    }
    while (n > 0) {
        // Checked again after each wait, so an enemy killed between volleys fires no more.
        if (IsDead()) co_return;
        if (engine::Animator* animator = _animator.get()) animator->SetTrigger("Fire");
        if (BallisticManager* ballistics = BallisticManager::Instance())
            ballistics->PlaySfx(data.bulletType, transform()->position() + Vector3::up * kSoundHeight);
        // With a delay of 0, a burst of 3 fires three volleys in this frame under one trigger and
        // one sound; otherwise each volley has its own.
        if (delay == 0) {
            int volleys = data.burstCount;
            if (volleys > kMaxVolleysAtOnce) {
                engine::Log::Error("CEnemyShooting> '", name(), "' fires ", kMaxVolleysAtOnce, " of its ", volleys,
                                   " volleys at once");
                volleys = kMaxVolleysAtOnce;
            }
            for (int i = 0; i < volleys; ++i) FireVolley();
            n = 0;
            break;
        }
        --n;
        FireVolley();
        // The delay also follows the last volley: 3 volleys at 0.2 s and an after-attack wait of 1
        // s keep the gun busy for about 1.6 s.
        co_await engine::Seconds(delay);
    }
    // A burst count of 0 or less fires nothing but still waits here.
    co_await engine::Seconds(SafeWait(data.afterAttackWaitTime));
    shooting = false;
    HidePreFeedback();
}

void CEnemyShooting::FireVolley() {
    BallisticManager* ballistics = BallisticManager::Instance();
    if (!ballistics) return;
    CPlayer* player = CPlayer::Instance();
    engine::Transform* aimPoint = player ? player->target.get() : nullptr;
    engine::Transform* gun = transform();
    const CEnemy* identity = enemy.get();
    for (const auto& origin : bulletOrigins) {
        engine::Transform* muzzle = origin.get();
        if (!muzzle) continue;
        const Vector3 position = muzzle->position();
        Quaternion rotation = Quaternion::identity;
        if (player) {
            // Each muzzle draws its own offset. It is added at right angles to a direction of
            // length 1, so a spread of 0.1 strays by at most about 5.7 degrees.
            const engine::Vector2 s = engine::Random::insideUnitCircle() * weaponData.shotSpread;
            // Cannon shells aim at a fixed height above the player's own position, as does any
            // other bullet when the player has no aim point.
            const Vector3 aim = weaponData.bulletType == BulletType::CannonShell || !aimPoint
                                    ? player->transform()->position() + Vector3::up * kCannonAimHeight
                                    : aimPoint->position();
            const Vector3 d = (aim - position).normalized();
            rotation = Quaternion::LookRotation(d + Vector3::Cross(d, gun->up()) * s.y +
                                                Vector3::Cross(d, gun->right()) * s.x);
        }
        PoolItem* item = ballistics->OnShowPoolItem(weaponData.bulletType, position, rotation);
        if (!item) continue;
        if (CHazardDamage* hazard = item->GetComponent<CHazardDamage>()) {
            // Pooled projectiles are reused, so damage and shooter are stamped at every shot,
            // replacing those of the previous one.
            hazard->_hazardDamage = weaponData.damage;
            hazard->enemyType = identity ? identity->eType : EnemyType::None;
            hazard->enemyTransform = gun;
        }
    }
}

}  // namespace drennvale

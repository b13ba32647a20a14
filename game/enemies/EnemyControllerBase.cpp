/*
 * Holds what enemy controllers share: finding components, arming weapons, timing attacks and
 * following the route. SetComponents has to run first, because the other steps use the references
 * and weapon list it fills. SetNextShootTime draws the delay and the weapon; StartAttack then goes
 * through StartTelling and TellStep to Shoot, or straight to Shoot. StartRoute resets the route
 * state and SetNextState takes up one way point after another until OnRouteEnd.
 */
#include "game/enemies/EnemyControllerBase.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/combat/CPlayerHealth.h"
#include "game/enemies/CEnemy.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/enemies/EnemyRoute.h"
#include "game/enemies/IEnemyShooting.h"
#include "game/stage/Game.h"

namespace drennvale {

void EnemyControllerBase::Start() { SetComponents(); }

void EnemyControllerBase::SetComponents() {
    _animator = GetComponent<engine::Animator>();
    enemyHealth = GetComponent<CEnemyHealth>();
    // This method can run more than once; without the clear, repeated entries would upset the
    // pairing by index with the definition's weapons.
    weapons.clear();
    for (IEnemyShooting* weapon : GetComponents<IEnemyShooting>()) weapons.emplace_back(weapon);
    enemy = GetComponent<CEnemy>();
}

const EnemyData* EnemyControllerBase::Definition() const {
    const CEnemy* identity = enemy.get();
    return identity ? identity->enemyData.get() : nullptr;
}

IEnemyShooting* EnemyControllerBase::SelectedWeapon() const {
    // The index is drawn from the definition, which may list more weapons than the enemy has
    // components, so callers must expect null.
    if (selectedWeaponIndex < 0 || selectedWeaponIndex >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<size_t>(selectedWeaponIndex)].get();
}

const EnemyData::WeaponData* EnemyControllerBase::SelectedWeaponData() const {
    // Static, so that the returned pointer stays valid after the call.
    static const EnemyData::WeaponData kDefaultWeapon;
    const EnemyData* data = Definition();
    if (!data) return nullptr;
    // A definition without weapons (remote data) arms the enemy with a default entry rather than nothing.
    if (data->weapons.empty()) return selectedWeaponIndex == 0 ? &kDefaultWeapon : nullptr;
    if (selectedWeaponIndex < 0 || selectedWeaponIndex >= static_cast<int>(data->weapons.size())) return nullptr;
    return &data->weapons[static_cast<size_t>(selectedWeaponIndex)];
}

void EnemyControllerBase::SetupWeapons() {
    const EnemyData* data = Definition();
    if (!data) {
        engine::Log::Error("Enemy '", name(), "' has no enemy definition; its weapons stay unset");
        return;
    }
    if (data->weapons.empty()) {
        engine::Log::Error("Enemy '", name(), "': definition \"", data->name, "\" has no weapons; using a default one");
        if (IEnemyShooting* first = weapons.empty() ? nullptr : weapons.front().get())
            first->Setup(EnemyData::WeaponData{});
        return;
    }
    // Components and entries are paired by position: with 3 components and 2 entries, the third
    // gets no Setup here.
    const size_t paired = std::min(weapons.size(), data->weapons.size());
    for (size_t i = 0; i < paired; ++i)
        if (IEnemyShooting* weapon = weapons[i].get()) weapon->Setup(data->weapons[i]);
}

void EnemyControllerBase::SetNextShootTime() {
    const EnemyData* data = Definition();
    if (!data) {
        engine::Log::Error("Enemy '", name(), "' has no enemy definition; no shot drawn");
        // A timer of 0 makes the shot due as soon as a caller counts it down, with weapon index 0.
        nextShootTimer = 0;
        selectedWeaponIndex = 0;
        return;
    }
    nextShootTimer = engine::Random::Range(data->activeShootDelay.x, data->activeShootDelay.y);
    selectedWeaponIndex = data->GetRandomWeapon();
}

void EnemyControllerBase::StartAttack() {
    const EnemyData::WeaponData* data = SelectedWeaponData();
    // A weapon without a tell time, or no weapon data at all, shoots without warning.
    if (data && data->attackTellTime > 0)
        StartTelling();
    else
        Shoot();
}

void EnemyControllerBase::StartTelling() {
    const EnemyData::WeaponData* data = SelectedWeaponData();
    currentState = SoldierState::Telling;
    // The total is kept beside the running tellingTime because the last warning depends on the
    // ratio of the two.
    attackTellTime = data ? data->attackTellTime : 0.0f;
    tellingTime = attackTellTime;
    if (IEnemyShooting* weapon = SelectedWeapon()) weapon->OnShowWeaponTell();
}

void EnemyControllerBase::Shoot() {
    currentState = SoldierState::Shooting;
    if (IEnemyShooting* weapon = SelectedWeapon()) weapon->Shoot();
}

void EnemyControllerBase::TellStep() {
    tellingTime -= engine::Time::deltaTime();
    if (tellingTime < 0)
        Shoot();
    else
        ShowLastWarning(tellingTime, attackTellTime);
}

void EnemyControllerBase::ShowLastWarning(float remaining, float total) const {
    // The warning belongs to the second half of the tell: with a total of 2 seconds it starts
    // below 1 second left. TellStep comes here each time, so both weapon calls repeat until the
    // shot. A total of 0 leaves before the division.
    if (total <= 0 || remaining / total >= 0.5f) return;
    if (IEnemyShooting* weapon = SelectedWeapon()) {
        weapon->OnHideWeaponTell();
        weapon->DoPreFeedback();
    }
}

void EnemyControllerBase::ShootOnTheMove() {
    IEnemyShooting* weapon = SelectedWeapon();
    // Without a weapon or a line of fire the shot is dropped for a newly drawn delay and weapon,
    // and the state stays as it was.
    if (!weapon || !weapon->CanShootPlayer())
        SetNextShootTime();
    else
        StartAttack();
}

void EnemyControllerBase::AdvanceFromPoint() {
    // Read before SetNextState replaces the state; otherwise a tell cut off by the advance could
    // not be recognized and hidden.
    const bool telling = currentState == SoldierState::Telling;
    SetNextState(false);
    if (telling && currentState != SoldierState::Telling)
        if (IEnemyShooting* weapon = SelectedWeapon()) weapon->OnHideWeaponTell();
}

void EnemyControllerBase::StartRoute(const StageEnemyData& enemyData, bool firstState) {
    wayPoints = enemyData.wayPoints;
    // -1 stands for no point taken up yet, and clearing repeatCount keeps a count from an earlier
    // route out of the first NextWayPointIndex call.
    currentPoint = -1;
    routeEnded = false;
    currentWayPoint.repeatCount = 0;
    SetNextState(firstState);
}

void EnemyControllerBase::SetNextState(bool firstState) {
    BeforeAdvance();
    const int count = static_cast<int>(wayPoints.size());
    const int next = NextWayPointIndex(wayPoints, currentPoint, currentWayPoint);
    // An index outside the list means the route is over; an empty list ends it on the first call.
    if (next >= 0 && next < count) {
        currentPoint = next;
        currentWayPoint = wayPoints[static_cast<size_t>(next)];
        timer = engine::Random::Range(currentWayPoint.waitTime.x, currentWayPoint.waitTime.y);
        currentState = SoldierState::MovingToPoint;
        pointReached = false;
        OnWayPointChanged(firstState);
        return;
    }
    // The current point and state are left in place, so callers test this flag to avoid advancing,
    // and ending the route, again.
    routeEnded = true;
    OnRouteEnd();
}

void EnemyControllerBase::OnRouteEnd() {
    CEnemyHealth* health = enemyHealth.get();
    if (isCinematic) {
        // Staged enemies leave without a death: nothing is counted or dropped.
        if (health) health->dead = true;
        gameObject()->SetActive(false);
        return;
    }
    // Other enemies simply stay at their last point; one already dead must not strike or be killed
    // again.
    if (!suicider || !health || health->dead) return;
    // The player is hurt before the kill, so the stage's last suicider still lands its blow.
    const Game* game = Game::Current();
    // While a game is running its own player reference decides, even when it is empty; the global
    // instance serves only when there is no game.
    CPlayerHealth* player = game ? game->player.get() : CPlayerHealth::Instance();
    const EnemyData* data = Definition();
    const CEnemy* identity = enemy.get();
    if (player && data) {
        const EnemyData::WeaponData& melee = data->GetWeaponData(BulletType::Melee);
        player->DoDamage(static_cast<float>(melee.damage), transform(), true,
                         identity ? identity->eType : EnemyType::None);
    } else if (!data) {
        engine::Log::Error("Enemy '", name(), "' has no enemy definition; its suicide hurts nobody");
    }
    // The kill does not depend on the blow: the enemy dies even if no player or definition was
    // found.
    health->Kill();
}

void EnemyControllerBase::ToggleCinematic(bool cinematic) {
    if (CEnemyHealth* health = enemyHealth.get()) health->Toggle(!cinematic);
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(!cinematic);
    isCinematic = cinematic;
}

bool EnemyControllerBase::IsPlayingState(int hash) const {
    const engine::Animator* animator = _animator.get();
    // Without an animator the answer is false, so a missing animation cannot hold up the end of an
    // attack.
    return animator && animator->GetCurrentAnimatorStateInfo(0).shortNameHash == hash;
}

}  // namespace drennvale

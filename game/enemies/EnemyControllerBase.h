#pragma once
#include <vector>

#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/data/EnemyData.h"
#include "game/data/StageData.h"
#include "game/enemies/IEnemyController.h"

namespace engine {
class Animator;
}

namespace drennvale {

class CEnemy;
class CEnemyHealth;
class IEnemyShooting;

// What the soldier and the vehicle controllers share: their partners on the object, the route of way
// points, the draw of the next shot with its weapon, the start of an attack with its tell, and the
// cinematic toggle. The turret, which has no route, uses the partners, the weapons and the shot draw.
class EnemyControllerBase : public engine::Kestrane, public IEnemyController {
public:
    // The states of the soldier and the vehicle (a vehicle never jumps). Aiming is standing at the current
    // point: waiting there, and attacking from there when the point has a shoot pose.
    enum class SoldierState : int {
        Aiming = 0,
        MovingToPoint = 1,
        MovingToShoot = 2,
        Telling = 3,
        Shooting = 4,
        MovingBackFromShoot = 5,
        JumpingToPoint = 6,
    };

    // Editor flags.
    bool suicider = false;  // blows itself up on the player at the end of its route

    // Partners, looked up before the first frame and at every SetEnemyData.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<CEnemyHealth> enemyHealth;
    std::vector<engine::Ref<IEnemyShooting>> weapons;  // in component order
    engine::Ref<CEnemy> enemy;

    // Route.
    std::vector<EnemyWayPoint> wayPoints;  // a private copy of the entry's route
    int currentPoint = -1;
    EnemyWayPoint currentWayPoint;
    float timer = 0;  // wait at the point
    SoldierState currentState = SoldierState::Aiming;
    bool pointReached = false;
    bool routeEnded = false;  // advanced past the last point; the enemy stays at it
    bool isCinematic = false;

    // Attack timing.
    float nextShootTimer = 0;
    int selectedWeaponIndex = 0;
    float tellingTime = 0;
    float attackTellTime = 0;  // of the attack being told

    void Start() override;

    virtual void SetComponents();
    // Advances along the route (a jump back while the current point still has repeats).
    void SetNextState(bool firstState);
    // The next shot comes between the definition's activeShootDelay.x and .y seconds, with a weapon picked
    // by weight.
    void SetNextShootTime();
    void ToggleCinematic(bool cinematic);
    bool IsPlayingState(int hash) const;

    // The weapon component and definition entry at the selected index; none past either list.
    IEnemyShooting* SelectedWeapon() const;
    const EnemyData::WeaponData* SelectedWeaponData() const;
    const EnemyData* Definition() const;

protected:
    // Takes the entry's route and advances once onto its first point.
    void StartRoute(const StageEnemyData& enemyData, bool firstState);
    // Hands each weapon component its definition entry, in pairs; surplus on either side stays unpaired.
    void SetupWeapons();
    // Tells first when the selected definition has a tell time, else shoots at once.
    void StartAttack();
    void StartTelling();
    void Shoot();
    // One frame of a tell: the shot once it has run out, before that the last warning in its second half.
    void TellStep();
    // In the second half of a tell the weapon's tell gives way to its last warning, every frame.
    void ShowLastWarning(float remaining, float total) const;
    // A shot due on the move: started with a free line of fire, otherwise skipped and the next one drawn.
    void ShootOnTheMove();
    // Advances once the wait at a point is over; an attack begun in the same frame is dropped before its
    // shot, and its tell with it.
    void AdvanceFromPoint();
    // Called at the start of every advance, before the route step.
    virtual void BeforeAdvance() {}
    // Called when a point inside the route becomes the current one.
    virtual void OnWayPointChanged(bool /*firstState*/) {}

private:
    void OnRouteEnd();
};

}  // namespace drennvale

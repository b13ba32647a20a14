/*
 * One countdown drives a loop of three states: Aiming waits out the drawn shot time, Telling lasts
 * the weapon's tell time, and Shooting holds until the weapon reports that it is free.
 * SetEnemyData must run first, as Update does nothing without a definition.
 */
#include "game/enemies/CEnemyTurret.h"

#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/enemies/IEnemyShooting.h"

namespace drennvale {

void CEnemyTurret::Awake() { SetComponents(); }

void CEnemyTurret::SetEnemyData(const StageEnemyData& /*enemyData*/) {
    SetComponents();
    SetupWeapons();
    state = TurretState::Aiming;
    // The draw must come before the timer copies its result.
    SetNextShootTime();
    timer = nextShootTimer;
}

float CEnemyTurret::SelectedTellTime() const {
    const EnemyData::WeaponData* data = SelectedWeaponData();
    // Without weapon data the tell time is 0, and the shot follows on the next frame that takes
    // time.
    return data ? data->attackTellTime : 0.0f;
}

void CEnemyTurret::SetTelling(bool telling) {
    if (engine::Animator* animator = _animator.get()) animator->SetBool(kTelling, telling);
}

void CEnemyTurret::Update() {
    const CEnemyHealth* health = enemyHealth.get();
    // A dead turret keeps its last aim; one never set up from a stage entry stands idle.
    if ((health && health->dead) || !Definition()) return;
    IEnemyShooting* weapon = SelectedWeapon();
    if (weapon) weapon->AimToPlayer();
    const float dt = engine::Time::deltaTime();
    switch (state) {
        case TurretState::Aiming:
            timer -= dt;
            if (timer < 0) {
                state = TurretState::Telling;
                timer = SelectedTellTime();
            }
            // Each case sets the flag for the state the frame began in, so the animator follows a
            // change one frame later.
            SetTelling(false);
            break;
        case TurretState::Telling:
            timer -= dt;
            if (timer < 0) {
                state = TurretState::Shooting;
                // The firing frame shows no warning; the frames before it pass the time left and
                // the full tell time.
                if (weapon) weapon->Shoot();
            } else {
                ShowLastWarning(timer, SelectedTellTime());
            }
            SetTelling(true);
            break;
        case TurretState::Shooting:
            // Entering Shooting left the timer below 0: the cycle resumes once the weapon is free.
            if (!weapon || !weapon->Shooting()) {
                timer -= dt;
                if (timer < 0) {
                    state = TurretState::Aiming;
                    SetNextShootTime();
                    timer = nextShootTimer;
                }
            }
            SetTelling(true);
            break;
    }
}

}  // namespace drennvale

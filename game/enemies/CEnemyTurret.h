#pragma once
#include "engine/animation/Animator.h"
#include "game/enemies/EnemyControllerBase.h"

namespace drennvale {

// A fixed gun emplacement: no route and no movement. Its selected weapon turns toward the player every
// frame while it cycles through waiting, telling and shooting on the timing of its definition. Its tell is
// the animator's "Telling" with the weapon's last warning in the second half.
class CEnemyTurret : public EnemyControllerBase {
public:
    enum class TurretState : int { Aiming = 0, Telling = 1, Shooting = 2 };

    static constexpr int kTelling = engine::Animator::StringToHash("Telling");

    TurretState state = TurretState::Aiming;
    // `timer` (of the base) counts down the wait before a tell, then the tell itself.

    bool Aiming() const override { return false; }
    bool AimAtBone() const override { return false; }
    float RotationSpeed() const override { return 0; }
    // Sets the weapons up and draws the first shot; a pooled turret starts its cycle afresh.
    void SetEnemyData(const StageEnemyData& enemyData) override;

    void Awake() override;
    void Update() override;

private:
    float SelectedTellTime() const;
    void SetTelling(bool telling);
};

}  // namespace drennvale

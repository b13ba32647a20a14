/*
 * Turns pose and movement kinds into animator values and speeds, and computes the launch velocity
 * of a jump. The functions keep no state, so results depend on the arguments alone.
 */
#include "game/enemies/SoldierPoses.h"

namespace drennvale::SoldierPoses {

float Posture(PoseType mode, float current) {
    switch (mode) {
        case PoseType::None:
        case PoseType::Standing: return 0;
        case PoseType::Crouching: return 0.5f;
        case PoseType::Crawling: return 1;
    }
    // Reached only by a value outside the listed poses, which leaves the posture unchanged.
    return current;
}

MovementRow Movement(MovementType mode) {
    switch (mode) {
        case MovementType::None: return {0, true, 0, false};
        case MovementType::Run: return {0, false, 1, false};
        case MovementType::Crouch: return {0.5f, false, 0, false};
        case MovementType::Climb: return {0, false, 0, true};
        case MovementType::Crawl: return {1, false, 0, false};
        case MovementType::Walk:
        case MovementType::Roll:
        // These kinds have no row of their own and take the default one.
        case MovementType::Jump: break;
    }
    return {};
}

float MoveSpeed(MovementType mode, const Paces& paces) {
    switch (mode) {
        case MovementType::Run: return paces.run;
        // Halfway between the two paces: prone 1 and walk 3 give 2.
        case MovementType::Crouch: return (paces.prone + paces.walk) * 0.5f;
        case MovementType::Roll: return paces.roll;
        case MovementType::Climb: return paces.clim;
        case MovementType::Crawl: return paces.prone;
        case MovementType::None:
        case MovementType::Walk:
        case MovementType::Jump: break;
    }
    return paces.walk;
}

float ApproachSpeed(PoseType shootMode, bool rollToShoot, const Paces& paces) {
    // A roll outranks the pose, whatever the shoot mode.
    if (rollToShoot) return paces.roll;
    switch (shootMode) {
        case PoseType::Crouching: return (paces.prone + paces.walk) * 0.5f;
        case PoseType::Crawling: return paces.prone;
        case PoseType::None:
        case PoseType::Standing: break;
    }
    return paces.walk;
}

engine::Vector3 JumpVelocity(const engine::Vector3& offset, float duration, float gravity) {
    if (duration <= 0) return engine::Vector3::zero;
    // Solves offset = v * t + g * t * t / 2 for v, with gravity negative when it pulls down. A
    // rise of 2 in 2 s under -10 needs (2 + 20) / 2 = 11 upward.
    return {offset.x / duration, (offset.y - 0.5f * gravity * duration * duration) / duration, offset.z / duration};
}

}  // namespace drennvale::SoldierPoses

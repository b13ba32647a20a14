/*
 * Turns an enemy's way of moving or its posture into one figure of the pose set. The two enum
 * overloads only choose a Pose and pass it to the first overload, which does the search, so the
 * mesh fallback happens in that one place.
 */
#include "game/stage/HelperEnemyPoses.h"

namespace drennvale {

using MovementType = EnemyWayPoint::MovementType;
using PoseType = EnemyWayPoint::PoseType;

std::optional<HelperEnemyPoses::PoseData> HelperEnemyPoses::GetPose(Pose pose) const {
    // The first entry of a pose wins; a later duplicate is never reached.
    for (const PoseData& entry : poses) {
        if (entry.type != pose) continue;
        PoseData found = entry;
        // noneMesh can be empty as well, so callers still have to check the mesh they get.
        if (pose == Pose::none && found.Mesh.empty()) found.Mesh = noneMesh;
        return found;
    }
    return std::nullopt;
}

std::optional<HelperEnemyPoses::PoseData> HelperEnemyPoses::GetPose(MovementType type) const {
    switch (type) {
        case MovementType::None: return GetPose(Pose::none);
        case MovementType::Walk: return GetPose(Pose::walk);
        case MovementType::Run: return GetPose(Pose::run);
        case MovementType::Crouch: return GetPose(Pose::crouch);
        case MovementType::Roll: return GetPose(Pose::roll);
        case MovementType::Climb: return GetPose(Pose::clim);
        case MovementType::Crawl: return GetPose(Pose::prone);
        case MovementType::Jump: return GetPose(Pose::jump);
    }
    return GetPose(Pose::walk);
}

std::optional<HelperEnemyPoses::PoseData> HelperEnemyPoses::GetPose(PoseType type, bool attack) const {
    switch (type) {
        case PoseType::None: return GetPose(Pose::none);
        // There is no plain standing pose, so a standing enemy that is not attacking gets the walk
        // figure.
        case PoseType::Standing: return GetPose(attack ? Pose::stand_shot : Pose::walk);
        case PoseType::Crouching: return GetPose(attack ? Pose::crouch_shot : Pose::crouch);
        case PoseType::Crawling: return GetPose(attack ? Pose::prone_shot : Pose::prone);
    }
    return GetPose(Pose::walk);
}

}  // namespace drennvale

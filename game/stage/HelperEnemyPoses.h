#pragma once
#include <optional>
#include <vector>

#include "engine/data/Handles.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "game/data/StageData.h"

namespace drennvale {

// The figures with which the route preview shows one enemy kind standing, attacking and moving.
class HelperEnemyPoses : public engine::Kestrane {
public:
    enum class Pose : int {
        roll = 0,
        prone = 1,
        walk = 2,
        run = 3,
        clim = 4,
        crouch = 5,
        stand_shot = 6,
        prone_shot = 7,
        crouch_shot = 8,
        none = 9,
        jump = 10,
    };

    struct PoseData {
        Pose type = Pose::roll;
        float scale = 1;           // uniform scale of the mesh
        float distBetween = 0;     // spacing of repeated figures along a transition
        engine::Vector3 offset;    // from the point, in the frame of the figure's rotation
        engine::ModelHandle Mesh;  // the figure
    };

    engine::ModelHandle noneMesh;  // shown for the pose `none` when its entry has no mesh
    std::vector<PoseData> poses;

    HelperEnemyPoses() { poses.reserve(6); }

    // Copies of the authored entries: a lookup never changes the pose set. Nothing when the set has no
    // entry of that pose. The `none` figure without a mesh of its own comes back with `noneMesh`.
    std::optional<PoseData> GetPose(Pose pose) const;
    // The figure of a way of moving; a value outside the enumeration gives the walk figure.
    std::optional<PoseData> GetPose(EnemyWayPoint::MovementType type) const;
    // The figure of a posture, waiting or attacking; a value outside the enumeration gives the walk figure.
    std::optional<PoseData> GetPose(EnemyWayPoint::PoseType type, bool attack) const;
};

}  // namespace drennvale

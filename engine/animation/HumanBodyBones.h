#pragma once

namespace engine {

// Humanoid roles a builder may give to the bones of a skeleton. A skeleton may lack some of them.
enum class HumanBodyBones {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    LastBone
};

// Goals of the inverse-kinematics pass (recorded as state headless).
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand, Count };

}  // namespace engine

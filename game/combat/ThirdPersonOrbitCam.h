#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Camera;
class CapsuleCollider;
class Transform;
}  // namespace engine

namespace drennvale {

class CPlayerController;

// The in-stage camera behind the player's shoulder: turns with the touch drag while the player is in
// cover, blends between the standing and aiming views the controller requests, adds the shooter's recoil,
// widens the view while running and pulls in towards the player when a wall would come between them.
class ThirdPersonOrbitCam : public SceneInstance<ThirdPersonOrbitCam> {
public:
    // After input, the player controller and the shooter: it shows what they decided this frame.
    static constexpr int ExecutionOrder = 300;

    // What the view tests collide with: default, cover and player.
    static constexpr int kViewMask = 2305;
    static constexpr float kViewRadius = 0.2f;

    engine::Ref<engine::Transform> player;
    engine::Vector3 pivotOffset{0.0f, 1.0f, 0.0f};
    engine::Vector3 camOffset{0.4f, 0.5f, -2.0f};
    float smooth = 10.0f;
    float horizontalAimingSpeed = 6.0f;
    float verticalAimingSpeed = 6.0f;
    float maxVerticalAngle = 30.0f;
    float minVerticalAngle = -60.0f;

    float angleH = 0.0f;
    float angleV = 0.0f;  // positive looks up
    engine::Ref<engine::Transform> cam;
    engine::Vector3 relCameraPos;
    float relCameraPosMag = 0.0f;
    engine::Vector3 smoothPivotOffset, smoothCamOffset;
    engine::Vector3 targetPivotOffset, targetCamOffset;
    float defaultFOV = 60.0f;
    float targetFOV = 60.0f;
    float targetMaxVerticalAngle = 30.0f;
    float deltaH = 0.0f;
    engine::Vector3 firstDirection, directionToLock;  // zero: no lock
    float recoilAngle = 0.0f;
    engine::Vector3 forwardHorizontalRef;  // zero: no clamp
    float leftRelHorizontalAngle = 0.0f, rightRelHorizontalAngle = 0.0f;
    float currentAngleVExtra = 0.0f;
    float AngleVExtra = 0.0f;

    void Start() override;
    void Update() override;

    void SetTargetOffsets(const engine::Vector3& newPivotOffset, const engine::Vector3& newCamOffset);
    void ResetTargetOffsets();
    void SetYCamOffset(float y) { targetCamOffset.y = y; }
    void SetXCamOffset(float x) { targetCamOffset.x = x; }
    void ResetYCamOffset() { targetCamOffset.y = camOffset.y; }
    void SetFOV(float customFOV) { targetFOV = customFOV; }
    void ResetFOV() { targetFOV = defaultFOV; }
    void SetMaxVerticalAngle(float angle) { targetMaxVerticalAngle = angle; }
    void ResetMaxVerticalAngle() { targetMaxVerticalAngle = maxVerticalAngle; }
    void BounceVertical(float degrees) { recoilAngle = degrees; }
    float GetH() const { return angleH; }
    void SetH(float value) { angleH = value; }
    void SetV(float value) { angleV = value; }

    // Where the camera would be with these offsets after the wall test, without blending.
    engine::Vector3 GetFutureCameraPosition(const engine::Vector3& newPivotOffset,
                                            const engine::Vector3& newCamOffset) const;
    float GetCurrentPivotMagnitude(const engine::Vector3& finalPivotOffset) const;

    void LockOnDirection(const engine::Vector3& direction);
    void UnlockOnDirection();
    void ToggleClampHorizontal(float LeftAngle, float RightAngle, const engine::Vector3& fwd);

private:
    engine::Ref<CPlayerController> m_Controller;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::CapsuleCollider> m_PlayerCapsule;  // sizes the view tests

    engine::Quaternion YawRotation() const;
    engine::Quaternion AimRotation() const;
    // The z of the camera offset that keeps the view clear, tried from `offset.z` towards the player.
    float ClearViewZ(const engine::Vector3& pivot, const engine::Vector3& offset) const;
    bool DoubleViewingPosCheck(const engine::Vector3& checkPos, float reach) const;
    bool ViewingPosCheck(const engine::Vector3& checkPos, float deltaPlayerHeight) const;
    bool ReverseViewingPosCheck(const engine::Vector3& checkPos, float deltaPlayerHeight, float maxDistance) const;
    void UpdateLockAngle();
    void ClampHorizontal();
    bool FirePressed() const;
};

}  // namespace drennvale

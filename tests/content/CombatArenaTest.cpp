/*
 * Plays the player controller, the orbit camera, shooting and weapon handling in a small arena
 * built from code. The fixture builds the scene, activates it and steps once, so each test begins
 * with started components. Tests then place the player with SetPosition or RunToCover, press the
 * fire button or write touch input, and step the engine at a fixed 0.02 seconds, which lets
 * results be compared with exact formulas. Input state is static and outlives the engine, so it is
 * reset on both sides of each test.
 */
#include "content/scenes/CombatArena.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cmath>
#include <string_view>

#include "content/templates/DummyReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputScript.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/CameraManager.h"
#include "game/combat/InputDrag.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/combat/ShootBehaviour.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/utilities/Const.h"
#include "game/data/AssetStore.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "game/stage/hud/UIWeapon.h"

namespace content {
namespace {

using drennvale::CPlayerController;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using State = CPlayerController::PlayerState;

constexpr float kDt = 0.02f;

// Input is read first, then the controller settles the state, then the shooter fires, then the camera shows
// the result.
static_assert(drennvale::InputDrag::ExecutionOrder < CPlayerController::ExecutionOrder);
static_assert(CPlayerController::ExecutionOrder < drennvale::ShootBehaviour::ExecutionOrder);
static_assert(drennvale::ShootBehaviour::ExecutionOrder < drennvale::ThirdPersonOrbitCam::ExecutionOrder);
// The radius of the player's capsule, from which the tests work out how far from a cover face the
// player stops.
constexpr float kRadius = 0.35f;

class CombatArenaTest : public ::testing::Test {
protected:
    void SetUp() override {
        drennvale::InputDrag::ResetStatics();
        drennvale::PlayerProfile::Reset();
        scene = engine.CreateScene("CombatArena", 10);
        // Objects made by BuildCombatArena go into the scene on top of this stack, so the build
        // must stay between the push and the pop.
        engine.PushBuildScene(scene);
        BuildCombatArena();
        engine.PopBuildScene();
        engine.ActivateScene(scene);
        engine.SetActiveScene(scene);
        controller = engine.FindObjectOfType<CPlayerController>();
        cam = drennvale::ThirdPersonOrbitCam::Instance();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(cam, nullptr);
        engine.Step(kDt);  // everything starts
    }
    void TearDown() override { drennvale::InputDrag::ResetStatics(); }

    GameObject* Named(std::string_view name) const {
        // Looks at root objects only, so a child such as a dummy's head is not found. Null when no
        // root has the name.
        for (GameObject* root : scene->GetRootGameObjects())
            if (root->name() == name) return root;
        return nullptr;
    }
    engine::Animator* animator() const { return controller->GetComponent<engine::Animator>(); }
    Vector3 position() const { return controller->transform()->position(); }

    // Places the player and steps until it reaches cover; the frames it took.
    int RunToCover(const Vector3& start, int maxFrames = 200) {
        controller->SetPosition(start, Quaternion::identity);
        int frames = 0;
        // SetPosition starts the run, and the cap of 200 frames, 4 seconds, keeps a player who
        // never arrives from hanging the test. The loop also ends at the cap, so callers that rely
        // on cover check the state afterwards.
        while (controller->state() == State::Running && frames < maxFrames) {
            engine.Step(kDt);
            ++frames;
        }
        return frames;
    }
    // The default of 150 frames is 3 seconds, long enough for the smoothed camera values to come
    // within the tolerances used here.
    void Settle(int frames = 150) { engine.StepFrames(frames, kDt); }

    // Declared before the engine and so destroyed after it: anything the engine stores while
    // shutting down still goes to the temporary preferences.
    engine::ScopedTempPrefs prefs;
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    CPlayerController* controller = nullptr;
    drennvale::ThirdPersonOrbitCam* cam = nullptr;
};

TEST_F(CombatArenaTest, ThePlayerRunsToTheCoverAtItsSpeedAndStopsTouchingIt) {
    controller->SetPosition(arena::kStartFront, Quaternion::identity);
    EXPECT_EQ(controller->state(), State::Running);
    engine.StepFrames(10, kDt);
    // Ten frames of 0.02 are 0.2 seconds, so the player must be 0.2 × kRunSpeed along z, with no
    // time lost to speeding up.
    EXPECT_NEAR(position().z, 10 * CPlayerController::kRunSpeed * kDt, 1e-4f);

    RunToCover(position());  // already running; keep stepping
    EXPECT_EQ(controller->state(), State::Covering);
    // The run ends within reach of the point; cover then holds the player exactly there.
    EXPECT_LT((controller->targetPosition - position()).sqrMagnitude(), 0.01f);
    engine.Step(kDt);
    // Compared exactly because cover sets the position to the target. The run alone may end up to
    // 0.1 short, the root of the 0.01 above.
    EXPECT_EQ(position(), controller->targetPosition);
    EXPECT_NEAR(position().z, arena::kCoverFaceZ - kRadius, 1e-4f);
    EXPECT_NEAR(position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(position().y, 0.0f, 1e-4f);  // snapped to the ground
}

TEST_F(CombatArenaTest, OnAnAngledCoverThePlayerStopsFartherOutWithItsCapsuleStillTouching) {
    RunToCover(arena::kStartAngled);
    ASSERT_EQ(controller->state(), State::Covering);
    // Distance from the stop point to the turned face plane is the capsule radius.
    GameObject* cover = Named("CoverAngled");
    // The cover's front looks along its own -z, so its rotation turns that axis into the direction
    // out of the face.
    const Vector3 normal = cover->transform()->rotation() * Vector3(0, 0, -1);
    // The cover is 0.6 thick, which puts the face 0.3 out from its centre.
    const Vector3 face = cover->transform()->position() + normal * 0.3f;
    const Vector3 stop = controller->targetPosition;
    // Measured along the normal and not along the run, since the capsule touches the turned face
    // at its nearest point.
    EXPECT_NEAR(Vector3::Dot(stop - face, normal), kRadius, 1e-3f);
    // Along the run that is radius / cos(angle) from the hit point.
    const float hitZ = stop.z + kRadius / std::cos(arena::kAngledCoverYaw * engine::Mathf::Deg2Rad);
    EXPECT_GT(hitZ - stop.z, kRadius);
    EXPECT_NEAR(stop.x, arena::kStartAngled.x, 1e-4f);
    // The player then turns to face away from the cover surface.
    Settle(60);
    // The normal points from the cover to the player, so looking along it means the back is to the
    // cover.
    EXPECT_LT(Quaternion::Angle(controller->transform()->rotation(), Quaternion::LookRotation(normal)), 0.5f);
}

TEST_F(CombatArenaTest, AGlancingCoverUsesTheClampedAngleForTheStopDistance) {
    controller->SetPosition(arena::kStartGlancing, Quaternion::identity);
    const float cosYaw = std::cos(arena::kGlancingCoverYaw * engine::Mathf::Deg2Rad);
    // Where the run ray meets the turned face. The centre is at z 6 and half the thickness, 0.3,
    // is stretched by 1 / cos of the yaw when crossed along z.
    const float hitZ = 6.0f - 0.3f / cosYaw;
    // The stop distance radius / cos(angle) grows without limit towards 90 degrees and could put
    // the point behind the start, so the angle is capped at kMaxCoverAngle first.
    const float clamped = kRadius / std::cos(CPlayerController::kMaxCoverAngle * engine::Mathf::Deg2Rad);
    EXPECT_NEAR(controller->targetPosition.z, hitZ - clamped, 1e-3f);
    EXPECT_GT(controller->targetPosition.z, arena::kStartGlancing.z);  // still ahead of the start
}

TEST_F(CombatArenaTest, NoCoverAheadLogsBadCoverAndKeepsThePreviousTarget) {
    RunToCover(arena::kStartFront);
    const Vector3 previous = controller->targetPosition;
    for (const Vector3& start : {arena::kStartNoCover, arena::kStartInvisible}) {
        engine::LogCapture capture;
        // The cover is looked for inside SetPosition, so the message and the kept target can be
        // checked without a step.
        controller->SetPosition(start, Quaternion::identity);
        EXPECT_TRUE(capture.Contains("bad cover"));
        EXPECT_EQ(controller->targetPosition, previous);
    }
}

TEST_F(CombatArenaTest, AHeldFireButtonAimsOnTheFrameAfterCoverIsReached) {
    // Pressed before the run and held through it: running ignores the button, and only a frame
    // that begins in cover acts on it.
    drennvale::GUIFireBtn::Instance()->OnFireStart();
    RunToCover(arena::kStartFront);
    EXPECT_EQ(controller->state(), State::Covering);
    engine.Step(kDt);
    EXPECT_EQ(controller->state(), State::Aiming);
    // Entering keeps the default offsets for that frame; the aiming step applies the aiming view.
    EXPECT_EQ(cam->targetCamOffset, cam->camOffset);
    engine.Step(kDt);
    EXPECT_EQ(cam->targetCamOffset, controller->aimCamOffset);
    EXPECT_EQ(cam->targetPivotOffset, controller->aimPivotOffset);
    drennvale::GUIFireBtn::Instance()->OnFireEnd();
    engine.Step(kDt);
    EXPECT_EQ(controller->state(), State::Covering);
}

TEST_F(CombatArenaTest, ParametersCollidersAndCameraFollowEachState) {
    // What one state must show in the animator, the colliders and the queries. In each row used
    // below just one of the two colliders is on, so the player is never without one and never has
    // both.
    struct Expect {
        State state;
        float speed;
        bool cover, aim, death, standing, covering, isCovering, isCrouching;
    };
    auto check = [&](const Expect& e) {
        EXPECT_EQ(controller->state(), e.state);
        engine::Animator* a = animator();
        EXPECT_FLOAT_EQ(a->GetFloat("Speed"), e.speed) << static_cast<int>(e.state);
        EXPECT_EQ(a->GetBool("Cover"), e.cover) << static_cast<int>(e.state);
        EXPECT_EQ(a->GetBool("Aim"), e.aim) << static_cast<int>(e.state);
        EXPECT_EQ(a->GetBool("Death"), e.death) << static_cast<int>(e.state);
        // Not part of the row because it is 1 in each state checked.
        EXPECT_FLOAT_EQ(a->GetFloat("Crouch"), 1.0f);
        EXPECT_EQ(controller->standingCollider->enabled(), e.standing) << static_cast<int>(e.state);
        EXPECT_EQ(controller->coveringCollider->enabled(), e.covering) << static_cast<int>(e.state);
        EXPECT_EQ(controller->IsCovering(), e.isCovering);
        EXPECT_EQ(controller->IsCrouching(), e.isCrouching);
        EXPECT_EQ(controller->IsAiming(), e.state == State::Aiming);
    };
    controller->SetPosition(arena::kStartFront, Quaternion::identity);
    check({State::Running, 2, false, false, false, true, false, false, false});
    EXPECT_FLOAT_EQ(cam->targetFOV, controller->sprintFOV);

    RunToCover(position());
    check({State::Covering, 0, true, false, false, false, true, true, true});
    EXPECT_FLOAT_EQ(cam->targetFOV, cam->defaultFOV);
    EXPECT_FLOAT_EQ(cam->targetCamOffset.y, 0.0f);  // ducked view

    drennvale::GUIFireBtn::Instance()->OnFireStart();
    engine.Step(kDt);
    // While aiming the player still counts as covering but no longer as crouching, and the
    // standing collider is back since the body rises out of cover.
    check({State::Aiming, 0, false, true, false, true, false, true, false});
    // Entering the aiming state picks the extra pitch, so only its range from 0 to 5 is checked.
    EXPECT_GE(cam->AngleVExtra, 0.0f);
    EXPECT_LE(cam->AngleVExtra, 5.0f);

    // Death and revival change the state within the call, so both are checked without a step.
    // Revival leads back to cover, not to a new run.
    controller->OnDeath();
    check({State::Death, 0, false, false, true, true, false, false, false});
    controller->Revive();
    check({State::Covering, 0, true, false, false, false, true, true, true});
}

TEST_F(CombatArenaTest, AStartCloserThanTheStopDistanceEndsTheRunOnTheFirstFrame) {
    // The start is 0.2 from the face but the stop point is 0.35 from it, so the target lies 0.15
    // behind the player. The run must end at once instead of going on into the cover.
    EXPECT_EQ(RunToCover({0.0f, 0.0f, arena::kCoverFaceZ - 0.2f}), 1);
    EXPECT_EQ(controller->state(), State::Covering);
    // The first frame in cover moves the player back to the exact stop point.
    engine.Step(kDt);
    EXPECT_NEAR(position().z, arena::kCoverFaceZ - kRadius, 1e-4f);
}

TEST_F(CombatArenaTest, RepeatedAimEntriesKeepTheAimingViewOnTheRightSide) {
    RunToCover(arena::kStartFront);
    // A negative x would put the view over the left shoulder. Entering the aiming state must make
    // both values positive.
    controller->aimCamOffset.x = -0.3f;
    controller->aimPivotOffset.x = -0.5f;
    auto* fire = drennvale::GUIFireBtn::Instance();
    // Two entries are needed to tell an absolute value from a change of sign, which would give 0.3
    // first and -0.3 the second time.
    for (int entry = 0; entry < 2; ++entry) {
        fire->OnFireStart();
        engine.StepFrames(2, kDt);
        EXPECT_EQ(controller->state(), State::Aiming);
        EXPECT_FLOAT_EQ(controller->aimCamOffset.x, 0.3f);
        EXPECT_FLOAT_EQ(controller->aimPivotOffset.x, 0.5f);
        fire->OnFireEnd();
        engine.Step(kDt);
    }
}

TEST_F(CombatArenaTest, TheExtraPitchBlendsInWhileFiringAndBackToZeroAtSmoothPerSecond) {
    RunToCover(arena::kStartFront);
    auto* fire = drennvale::GUIFireBtn::Instance();
    fire->OnFireStart();
    engine.Step(kDt);
    // Replaces the value picked on entering the aiming state with a known one; it must be set
    // after that step or it would be overwritten.
    cam->AngleVExtra = 4.0f;
    Settle(100);
    EXPECT_NEAR(cam->currentAngleVExtra, 4.0f, 1e-3f);
    fire->OnFireEnd();
    engine.Step(kDt);
    // One frame moves the value by the share smooth × dt towards 0. With a smooth of 10 that share
    // would be 0.2, taking 4 to 3.2.
    EXPECT_NEAR(cam->currentAngleVExtra, 4.0f * (1.0f - cam->smooth * kDt), 1e-4f);
}

TEST_F(CombatArenaTest, DeathTurnsThePlayerToTheStagesStartRotation) {
    auto* stage = drennvale::StageManager::Instance();
    // Must be set before OnDeath, which turns the player to this rotation at once.
    stage->stages[0][0]->playerData.rot = Vector3(0.0f, 90.0f, 0.0f);
    RunToCover(arena::kStartFront);
    controller->OnDeath();
    EXPECT_NEAR(controller->transform()->eulerAngles().y, 90.0f, 1e-3f);
    Settle(10);
    EXPECT_EQ(controller->state(), State::Death);  // no exit of its own
}

TEST_F(CombatArenaTest, ADragTurnsTheViewOnlyInCover) {
    controller->SetPosition(arena::kStartFront, Quaternion::identity);
    const float startH = cam->angleH;
    engine::InputScript::TouchBegin(0, {500, 500});
    // The finger rests for one frame, so the moves that follow are measured from a known point.
    engine.Step(kDt);
    float x = 500;
    for (int i = 0; i < 5; ++i) {
        // Each frame drags 40 to the right. While the player runs, the view must not turn at all.
        engine::InputScript::TouchMove(0, {x += 40, 500}, kDt);
        engine.Step(kDt);
    }
    ASSERT_EQ(controller->state(), State::Running);
    EXPECT_FLOAT_EQ(cam->angleH, startH);

    // The finger stays down and x carries on from its last value, so the same drag goes on in
    // cover and only the state has changed.
    RunToCover(position());
    for (int i = 0; i < 5; ++i) {
        engine::InputScript::TouchMove(0, {x += 40, 500}, kDt);
        engine.Step(kDt);
    }
    EXPECT_GT(cam->angleH, startH + 1.0f);
}

TEST_F(CombatArenaTest, ThePitchClampsWhileRecoilStillLiftsPastTheLimit) {
    RunToCover(arena::kStartFront);
    // Far past the limit, so one frame must bring the pitch back to exactly the maximum.
    cam->SetV(100.0f);
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(cam->angleV, cam->targetMaxVerticalAngle);
    // Recoil is added on top of the clamped pitch. If it were clamped too, a player aiming at the
    // upper limit would see none.
    cam->BounceVertical(5.0f);
    engine.Step(kDt);
    EXPECT_GT(cam->angleV, cam->targetMaxVerticalAngle);
    EXPECT_LT(cam->recoilAngle, 5.0f);  // dying out
}

TEST_F(CombatArenaTest, WithAWallBehindTheCameraSettlesAtTheFirstClearDistance) {
    RunToCover(arena::kStartWall);
    ASSERT_EQ(controller->state(), State::Covering);
    Settle();
    // 1 unit of room: -1.5 and -1 are blocked (the view sphere meets the wall), -0.5 is clear.
    EXPECT_NEAR(cam->smoothCamOffset.z, -0.5f, 1e-3f);
    // The prediction runs the same search for a clear distance and so must agree with the settled
    // camera, giving -0.5 and not the wanted -1.5.
    EXPECT_NEAR(cam->GetFutureCameraPosition(cam->pivotOffset, cam->camOffset).z, position().z + (-0.5f), 1e-3f);
}

TEST_F(CombatArenaTest, TriggerVolumesNeverPullTheCameraIn) {
    // The wall of the previous test with only the trigger flag changed, so the full offset shows
    // that the view ignores triggers.
    Named("WallBehind")->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    RunToCover(arena::kStartWall);
    Settle();
    EXPECT_NEAR(cam->smoothCamOffset.z, cam->camOffset.z, 1e-3f);
}

TEST_F(CombatArenaTest, TheCameraSwitchReturnsTheDeathCameraAfterOnDeathCamera) {
    drennvale::CameraManager* cameras = drennvale::CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->GetCurrentCam(), cameras->cameras[0].get());
    cameras->OnDeathCamera();
    EXPECT_EQ(cameras->currentCamId, 1);
    EXPECT_EQ(cameras->GetCurrentCam(), cameras->cameras[1].get());
    // Switching must leave one camera object on and the others off, or two views would be drawn.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cameras->cameras[i]->gameObject()->activeSelf(), i == 1) << i;
    cameras->OnStartCamera();
    EXPECT_EQ(cameras->GetCurrentCam(), cameras->cameras[0].get());
}

TEST_F(CombatArenaTest, AShotRayReachesADummysHeadAndItsReceiver) {
    auto* shooter = controller->GetComponent<drennvale::ShootBehaviour>();
    // Starts 8 units in front of the dummy at a height of 1.7 and points along +z, straight at the
    // head.
    const engine::Ray ray(arena::kDummyNear + Vector3(0, 1.7f, -8.0f), Vector3::forward);
    engine::RaycastHit hit;
    ASSERT_TRUE(shooter->WeaponRayCast(ray, hit));
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->gameObject()->name(), "Head");
    // The collider sits on the head while the receiver sits higher up, so the search has to go
    // through the parents.
    auto* receiver = hit.collider->GetComponentInParent<drennvale::HealthManager>();
    ASSERT_NE(receiver, nullptr);
    // The ray cast only finds the target and deals no damage, so the hit is handed over by hand
    // with the head's collider as the body part.
    receiver->HitCallback({hit.point, ray.direction, 20.0f, hit.collider.get(), nullptr});
    // Valid because the receivers on the arena's dummies are of this type; it gives access to the
    // recorded hits.
    auto* dummy = static_cast<DummyReceiver*>(receiver);
    ASSERT_EQ(dummy->hits.size(), 1u);
    EXPECT_FALSE(dummy->hits[0].fromEnviroment);
    EXPECT_EQ(dummy->hits[0].bodyPart, hit.collider.get());
}

TEST_F(CombatArenaTest, PickingUpAndDroppingAWeapon) {
    drennvale::Game* game = drennvale::Game::Instance();
    drennvale::InteractiveWeapon* pistol = game->weapons[0].get();
    drennvale::InteractiveWeapon* rifle = game->weapons[1].get();
    auto* shooter = controller->GetComponent<drennvale::ShootBehaviour>();
    auto* hand = controller->GetComponent<engine::Animator>()->GetBoneTransform(engine::HumanBodyBones::RightHand);

    drennvale::UIWeapon* widget = drennvale::UIWeapon::Instance();
    ASSERT_NE(widget, nullptr);
    // Hidden first, so that a visible widget afterwards can only come from the pickup.
    widget->Toggle(false);
    pistol->PickUpWeapon();
    EXPECT_TRUE(widget->gameObject()->activeSelf());  // the widget shows the weapon in hand
    // In the hand the weapon follows the bone, so physics must not move it and its collider must
    // not push against the player.
    EXPECT_TRUE(pistol->rbody->isKinematic());
    EXPECT_FALSE(pistol->col->enabled());
    EXPECT_EQ(pistol->transform()->parent(), hand);
    EXPECT_EQ(pistol->transform()->localPosition(), pistol->rightHandPosition);
    ASSERT_EQ(shooter->weapons.size(), 1u);
    EXPECT_EQ(shooter->activeWeapon, 0);
    // Without a loaded profile the equipped weapon is the pistol: its reserve is unlimited.
    EXPECT_TRUE(pistol->infiniteBullets);
    const auto definition = drennvale::AssetStore::Get().GetItem(drennvale::WeaponType::Pistol);
    EXPECT_EQ(pistol->finalMagSize, definition->magSize);
    EXPECT_EQ(pistol->mag, definition->magSize);

    // The second pickup becomes the active weapon at index 1, and the pistol's object is switched
    // off but stays carried.
    rifle->PickUpWeapon();
    EXPECT_FALSE(rifle->infiniteBullets);
    EXPECT_EQ(shooter->activeWeapon, 1);
    EXPECT_FALSE(pistol->gameObject()->activeSelf());  // carried but put away

    // Read before the drop, which lifts the weapon by 1 so that it falls from above the hand's
    // height.
    const Vector3 before = rifle->transform()->position();
    rifle->Drop();
    EXPECT_EQ(rifle->transform()->parent(), nullptr);
    // Dropping undoes the pickup: without a parent, with physics and the collider back on, the
    // weapon can land and be picked up again.
    EXPECT_FALSE(rifle->rbody->isKinematic());
    EXPECT_TRUE(rifle->col->enabled());
    EXPECT_NEAR(rifle->transform()->position().y, before.y + 1.0f, 1e-4f);
    EXPECT_FALSE(widget->gameObject()->activeSelf());
}

// Boxes the tests add to the arena: blockers and extra covers.
GameObject* AddBox(const char* name, const Vector3& center, const Vector3& size, int layer) {
    GameObject* box = GameObject::Create(name);
    box->SetLayer(layer);
    box->transform()->SetPosition(center);
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    return box;
}

TEST_F(CombatArenaTest, TheAimingViewUsesTheLastStepTriedWhenEveryStepIsBlocked) {
    // The aiming offset z -0.7 tries -0.7 and -0.2 (0.3 steps over 0). A thin wall between the player's
    // focus and the shoulder-side candidates blocks both; without it the first one is clear.
    struct Case {
        bool blocked;
        float expectedZ;
    };
    // The clear case goes first to show that the wall alone makes the difference, as the rest of
    // the setup is the same.
    for (const Case& c : {Case{false, -0.7f}, Case{true, -0.2f}}) {
        RunToCover(arena::kStartFront);
        ASSERT_EQ(controller->state(), State::Covering);
        GameObject* blocker = nullptr;
        if (c.blocked)
            blocker = AddBox("Blocker", position() + Vector3(0.25f, 1.6f, -0.65f), {0.06f, 1.6f, 1.1f},
                             drennvale::Const::LAYER_DEFAULT);
        auto* fire = drennvale::GUIFireBtn::Instance();
        fire->OnFireStart();
        Settle();
        ASSERT_EQ(controller->state(), State::Aiming);
        // The expected numbers rest on this offset: from -0.7 a step of 0.5 leads to -0.2, and the
        // next would pass 0.
        ASSERT_FLOAT_EQ(controller->aimCamOffset.z, -0.7f);
        EXPECT_NEAR(cam->smoothCamOffset.z, c.expectedZ, 1e-3f) << "blocked " << c.blocked;

        // The pivot offset turns with the yaw only, so it stays level, while the camera offset
        // follows the full rotation including the pitch.
        const Vector3 expected =
            position() + Quaternion::Euler(0.0f, cam->angleH, 0.0f) * controller->aimPivotOffset +
            cam->transform()->rotation() * Vector3(controller->aimCamOffset.x, controller->aimCamOffset.y, c.expectedZ);
        EXPECT_LT(Vector3::Distance(cam->GetFutureCameraPosition(controller->aimPivotOffset, controller->aimCamOffset),
                                    expected),
                  1e-3f)
            << "blocked " << c.blocked;
        // The prediction and the real camera are checked against the same point, so they cannot be
        // wrong in different ways.
        EXPECT_LT(Vector3::Distance(cam->transform()->position(), expected), 1e-3f) << "blocked " << c.blocked;
        if (blocker) {
            // The last step is itself blocked: seen from the player's focus, the wall stands in the way.
            const Vector3 focus = position() + Vector3(0.0f, 0.75f * controller->standingCollider->height(), 0.0f);
            engine::RaycastHit hit;
            // Repeats the camera's own test with the same sphere and mask over the remaining 0.2,
            // showing that the view settles there although it is blocked.
            ASSERT_TRUE(engine::Physics::SphereCast(focus, drennvale::ThirdPersonOrbitCam::kViewRadius,
                                                    expected - focus, hit, -c.expectedZ,
                                                    drennvale::ThirdPersonOrbitCam::kViewMask));
            EXPECT_EQ(hit.collider->gameObject(), blocker);
        }

        fire->OnFireEnd();
        engine.Step(kDt);
        // Destroyed at once, not at the end of a frame, so that it is gone before anything else is
        // placed or cast.
        if (blocker) engine::Object::DestroyImmediate(blocker);
    }
}

TEST_F(CombatArenaTest, TheDragGainFollowsTheFireButtonAndTheInputMode) {
    // The aim input is set by hand: its own component is switched off so it does not overwrite it.
    engine.FindObjectOfType<drennvale::InputDrag>()->SetEnabled(false);
    const drennvale::Game* game = drennvale::Game::Instance();
    // The turn for an axis value of 1 in one frame of touch input. It is scaled to 60 frames a
    // second, so 0.02 seconds count as 60 × 0.02 = 1.2 frames.
    const float perTouchFrame = 60.0f * kDt * cam->horizontalAimingSpeed;
    struct Case {
        const char* name;
        State state;
        bool oldInput;
        engine::Vector2 axis;
        float expectedTurn;
    };
    // Running turns nothing, and cover and aiming each use their own drag speed. An axis of 6
    // counts as 3, and the mouse-style row lacks the factor of 1.2 because that input is not
    // scaled by time.
    const Case cases[] = {
        {"running", State::Running, false, {1.0f, 0.0f}, 0.0f},
        {"ducked", State::Covering, false, {1.0f, 0.0f}, perTouchFrame * game->camDragSpeedIdle},
        {"aiming", State::Aiming, false, {1.0f, 0.0f}, perTouchFrame * game->camDragSpeedFire},
        {"clamped to 3", State::Covering, false, {6.0f, 0.0f}, 3.0f * perTouchFrame * game->camDragSpeedIdle},
        {"mouse-style, unscaled",
         State::Covering,
         true,
         {1.0f, 0.0f},
         cam->horizontalAimingSpeed * game->camDragSpeedIdle},
    };
    auto* fire = drennvale::GUIFireBtn::Instance();
    for (const Case& c : cases) {
        if (c.state == State::Running) {
            controller->SetPosition(arena::kStartFront, Quaternion::identity);
        } else {
            RunToCover(arena::kStartFront);
            if (c.state == State::Aiming) {
                fire->OnFireStart();
                // One frame enters the aiming state and the second applies its view, so the
                // measured frame holds nothing but the drag.
                engine.StepFrames(2, kDt);
            }
        }
        ASSERT_EQ(controller->state(), c.state) << c.name;
        drennvale::InputDrag::SetUseOldInput(c.oldInput);
        // Read right before the only frame with a drag, so the difference is the turn of that one
        // frame.
        const float before = cam->angleH;
        drennvale::InputDrag::AimHold = true;
        drennvale::InputDrag::aimAxis = c.axis;
        engine.Step(kDt);
        EXPECT_NEAR(cam->angleH - before, c.expectedTurn, 1e-3f) << c.name;

        // The axis is cleared and a frame is stepped with the button released, so that no drag or
        // fire carries over into the next case.
        drennvale::InputDrag::AimHold = false;
        drennvale::InputDrag::aimAxis = engine::Vector2::zero;
        fire->OnFireEnd();
        engine.Step(kDt);
    }
    drennvale::InputDrag::SetUseOldInput(false);
}

TEST_F(CombatArenaTest, TheCoverPointSnapsToTheGroundWithinReachAndKeepsItsHeightBeyond) {
    // Tall covers in free lanes so the run ray meets them at any start height; one has a step under the
    // stop point.
    constexpr float kPlainX = -40.0f, kStepX = -50.0f;
    // The covers reach from 0 to 10, so the run ray hits one from each start height in the table.
    for (float x : {kPlainX, kStepX})
        AddBox("TallCover", {x, 5.0f, arena::kCoverFaceZ + 0.3f}, {4.0f, 10.0f, 0.6f}, drennvale::Const::LAYER_COVER);
    const float stopZ = arena::kCoverFaceZ - kRadius;
    // Its top is at 1.4 and it is centred under the stop point, so it is the ground that the probe
    // finds there.
    AddBox("Step", {kStepX, 0.7f, stopZ}, {1.0f, 1.4f, 1.0f}, drennvale::Const::LAYER_DEFAULT);
    struct Case {
        float x, startY, expectedY;
    };
    // The hit has the height of the start. The 2.4 and 2.6 rows enclose the probe's reach below
    // it, and the last row shows that the probe starts above the hit, since it finds a top 0.4
    // higher.
    const Case cases[] = {
        {kPlainX, 0.0f, 0.0f}, {kPlainX, 1.0f, 0.0f},  // the ground 1 below
        {kPlainX, 2.4f, 0.0f},                         // 2.4 below: within the probe's reach
        {kPlainX, 2.6f, 2.6f},                         // 2.6 below: out of reach, the hit's height is kept
        {kStepX, 1.0f, 1.4f},                          // a step 0.4 above the hit: the point rises onto it
    };
    for (const Case& c : cases) {
        // The target is worked out inside SetPosition, so no case has to run to its cover.
        controller->SetPosition({c.x, c.startY, 0.0f}, Quaternion::identity);
        const Vector3 target = controller->targetPosition;
        EXPECT_NEAR(target.z, stopZ, 1e-4f) << c.x << " @" << c.startY;
        EXPECT_NEAR(target.y, c.expectedY, 1e-4f) << c.x << " @" << c.startY;
    }
}

}  // namespace
}  // namespace content

namespace content {
namespace {

// Uses its own engine instead of the fixture, because here the scene must come from the registered
// name and not from a direct build.
TEST(CombatArenaScene, LoadsByNameThroughTheSceneManager) {
    engine::ScopedTempPrefs prefs;
    drennvale::InputDrag::ResetStatics();
    engine::Engine engine;
    // Has to come before LoadScene, which finds the scene by the name registered here.
    RegisterCombatArenaScene(40);
    engine::SceneManager::LoadScene(kCombatArenaScene);
    // The checks wait two frames, so that the loaded scene is active and its objects have started.
    engine.StepFrames(2, kDt);
    ASSERT_NE(drennvale::CPlayer::Instance(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), kCombatArenaScene);
    EXPECT_EQ(drennvale::Game::Instance()->player->gameObject(), drennvale::CPlayer::Instance()->gameObject());
    drennvale::InputDrag::ResetStatics();
}

}  // namespace

TEST_F(CombatArenaTest, ACameraOffsetOutOfRangeIsReportedInsteadOfWalkedForever) {
    RunToCover(arena::kStartFront);
    engine::LogCapture capture;
    // Values that a walk in steps of 0.5 cannot handle: -1e9 would take two billion steps, minus
    // infinity never gets nearer to 0, and comparisons with NaN are false. Each must give a finite
    // position and one error, three in all.
    for (float z : {-1e9f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        const Vector3 future = cam->GetFutureCameraPosition(cam->pivotOffset, Vector3(0.0f, 0.0f, z));
        EXPECT_TRUE(std::isfinite(future.z)) << z;
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3);
}

}  // namespace content

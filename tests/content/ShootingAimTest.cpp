// Aiming and shot resolution of the player's shooter on the combat arena: the blocked aim, the spine and
// chest bend, the hand pose, pellet spread, tracers and what a hit does by the hit object's tag.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/scenarios/CombatScenario.h"
#include "content/scenes/CombatArena.h"
#include "content/templates/DummyReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/combat/BallisticManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/combat/ShootBehaviour.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/effects/VfxManager.h"
#include "game/core/effects/VfxPool.h"
#include "game/core/utilities/Const.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/ExplosiveBarrelScript.h"
#include "game/stage/TargetScript.h"
#include "game/stage/hud/GUIFireBtn.h"

namespace content {
namespace {

using drennvale::Const;
using drennvale::CPlayerController;
using drennvale::InteractiveWeapon;
using drennvale::ShootBehaviour;
using drennvale::WeaponType;
using engine::GameObject;
using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Vector3;

// A power of two, held exactly in binary, so summed frame times gather no rounding error.
constexpr float kDt = 1.0f / 64.0f;

// Compares the angle between the two rotations and not their components, so the tolerance reads in
// degrees.
bool SameRotation(const Quaternion& a, const Quaternion& b, float degrees = 0.05f) {
    return Quaternion::Angle(a, b) < degrees;
}

// Both arguments must be of unit length; the limit then amounts to about 1e-4 radians between
// them.
bool SameDirection(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-4f; }

// The player ducked at the front cover of the arena with a private copy of the rifle's tuning.
class ShootingAimTest : public ::testing::Test {
protected:
    // Resets the profile and seeds the random draws before the stage is built, then fetches the
    // player, the fire button and their parts, which exist only once it is. The player is placed
    // at the front cover, armed with the rifle and stepped until the state reads Covering, for at
    // most 400 frames (6.25 s).
    void SetUp() override {
        drennvale::PlayerProfile::Reset();
        engine::Random::InitState(11);
        BuildCombatStage();
        player = drennvale::CPlayer::Instance();
        controller = player->controller.get();
        shooter = player->shootBehaviour.get();
        animator = shooter->GetComponent<engine::Animator>();
        fire = drennvale::GUIFireBtn::Instance();
        engine.Step(kDt);
        controller->SetPosition(arena::kStartFront, Quaternion::identity);
        Arm(WeaponType::Ak47);
        for (int i = 0; i < 400 && controller->state() != CPlayerController::PlayerState::Covering; ++i)
            engine.Step(kDt);
        ASSERT_EQ(controller->state(), CPlayerController::PlayerState::Covering);
    }
    // Scripted draws are static state; values left over from a test that stopped early would steer
    // the next one.
    void TearDown() override { engine::Random::ClearScript(); }

    // Tests call this again to change weapons, so `weapon` is fetched anew each time and a pointer
    // kept from before the call must not be used.
    void Arm(WeaponType type) {
        shooter->SetDefaultWeapon(type);
        weapon = shooter->weapons.at(0).get();
        // The weapon data is held by a shared pointer. Tests write shot count and spread into it,
        // and without the copy those values would reach whoever else holds it.
        weapon->weaponData = std::make_shared<drennvale::WeaponItemData>(*weapon->weaponData);
        // One round per burst, so that a shot lowers the magazine by exactly one, which ShootOnce
        // checks.
        weapon->weaponData->burstSize = 1;
        // Plenty of rounds, so the magazine does not run out while a test holds fire. The maximum
        // is raised along with the count to keep the two consistent.
        weapon->mag = weapon->finalMagSize = 100;
    }

    // Presses fire and leaves it pressed: from here on the weapon goes on shooting in every
    // stepped frame that allows it, until a test releases the button.
    void Aim() {
        fire->pressed = true;
        for (int i = 0; i < 10 && !shooter->isAiming; ++i) engine.Step(kDt);
        ASSERT_TRUE(shooter->isAiming);
    }

    engine::Transform& cam() const { return *drennvale::ThirdPersonOrbitCam::Instance()->cam.get(); }

    // Holds fire with the camera along `look` until a bullet leaves; false when none did in time. The
    // camera and muzzle as the shot found them are kept, and only the shot frame's tracers stay shown.
    // With `draw` in [0, 1] every random draw of the frame is that value.
    bool ShootOnce(const Quaternion& look, float draw = -1) {
        // A shot is recognised by the magazine dropping. The loop allows 120 frames, nearly 1.9 s,
        // for the weapon to become ready.
        const int before = weapon->mag;
        for (int i = 0; i < 120; ++i) {
            // Done before every frame, so that tracers active after the shot belong to that frame
            // alone and ActiveTracers can count its pellets.
            drennvale::BallisticManager::Instance()->HideAll();
            // Set again before every frame because a step may turn the camera; the values saved
            // below are then those the shot starts from.
            cam().SetRotation(look);
            shotOrigin = cam().position();
            shotForward = cam().forward();
            shotRight = cam().right();
            shotUp = cam().up();
            // Read before the step, while the gun is where the frame finds it. Without a muzzle it
            // is zero.
            shotMuzzle = shooter->gunMuzzle ? shooter->gunMuzzle->position() : Vector3::zero;
            // Queues the same value a thousand times, so that each draw of the frame finds one. A
            // negative `draw` leaves the random draws alone.
            if (draw >= 0)
                for (int k = 0; k < 1000; ++k) engine::Random::ScriptValues({draw});
            engine.Step(kDt);
            // Drops the unused values at once; otherwise they would script the following frames as
            // well.
            engine::Random::ClearScript();
            // True only if exactly one round left. A frame that spends more counts as a failure,
            // since its tracers could not be told apart by shot.
            if (weapon->mag < before) return weapon->mag == before - 1;
        }
        return false;
    }

    // The bullet list also holds hidden bullets and other types, so both the type and the active
    // state are checked.
    static std::vector<drennvale::Bullet*> ActiveTracers() {
        std::vector<drennvale::Bullet*> tracers;
        for (drennvale::Bullet* b : drennvale::Bullet::instances())
            if (b->bType == drennvale::BulletType::PlayerBullet && b->gameObject()->activeSelf()) tracers.push_back(b);
        return tracers;
    }

    // Tests compare the pool's currentId before and after a shot: the same number means that no
    // effect was taken from the pool.
    static drennvale::VfxPool& Pool(drennvale::VfxType type) {
        return *drennvale::VfxManager::Instance()->pools.at(type).get();
    }

    // The plain pointers below own nothing; they point at objects of the stage built in SetUp.
    engine::Engine engine;
    drennvale::CPlayer* player = nullptr;
    CPlayerController* controller = nullptr;
    ShootBehaviour* shooter = nullptr;
    engine::Animator* animator = nullptr;
    drennvale::GUIFireBtn* fire = nullptr;
    InteractiveWeapon* weapon = nullptr;
    Vector3 shotOrigin, shotForward, shotRight, shotUp, shotMuzzle;
};

// Moves one wall through four places and layers while fire stays held. Blocked and free cases
// alternate, so each case has to overturn the verdict of the one before and none passes on a
// leftover flag.
TEST_F(ShootingAimTest, AWallWithinOneAndAHalfHandLengthsBlocksTheAimAndEveryShot) {
    const engine::Transform* neck = animator->GetBoneTransform(HumanBodyBones::Neck);
    const engine::Transform* hand = animator->GetBoneTransform(HumanBodyBones::RightHand);
    // Measured before aiming, because aiming moves the bones, and compared with the distance the
    // shooter stored.
    const float reach = 1.5f * Vector3::Distance(hand->position(), neck->position());
    EXPECT_NEAR(shooter->distToHand, reach, 1e-4f);
    Aim();

    // A wide thin wall across the line of sight, its face `gap` ahead of the neck.
    GameObject* wall = GameObject::Create("CloseWall");
    // The box is 0.1 thick, so its centre goes 0.05 behind the wanted face, as in the position set
    // below.
    wall->AddComponent<engine::BoxCollider>()->SetSize({3.0f, 3.0f, 0.1f});
    const Vector3 neckOrigin = shooter->transform()->position() + shooter->castRelativeOrigin;
    struct Case {
        float gap;
        int layer;
        bool blocked;
    };
    // The first two walls stand 0.05 short of and beyond the reach. The third is close and on the
    // enemy layer, which blocks as well. The last is as near as the first but on the ignored
    // layer, so only the layer frees the aim.
    const Case cases[] = {
        {reach - 0.05f, Const::LAYER_DEFAULT, true},
        {reach + 0.05f, Const::LAYER_DEFAULT, false},
        {0.3f, Const::LAYER_ENEMY, true},
        {reach - 0.05f, Const::LAYER_IGNORE_RAY, false},  // where the carried weapons sit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gap " + std::to_string(c.gap) + ", layer " + std::to_string(c.layer));
        wall->SetLayer(c.layer);
        wall->transform()->SetPosition(neckOrigin + Vector3(0.0f, 0.0f, c.gap + 0.05f));
        cam().SetRotation(Quaternion::identity);
        // Without this frame the first shot of a case would still follow the verdict on the
        // previous wall, and the magazine count taken below would be off.
        engine.Step(kDt);  // the aim test runs after the frame's shot
        const int before = weapon->mag;
        // 40 frames are 0.625 s, time enough for a free weapon to fire at least once.
        for (int i = 0; i < 40; ++i) {
            // Keeps the view along +Z, the axis on which the wall is placed.
            cam().SetRotation(Quaternion::identity);
            engine.Step(kDt);
        }
        EXPECT_EQ(shooter->isAimBlocked, c.blocked);
        EXPECT_EQ(animator->GetBool(ShootBehaviour::blockedAimBool), c.blocked);
        // A blocked aim is still an aim: the player stays in the aiming state and only the shots
        // are held back.
        EXPECT_TRUE(shooter->isAiming);
        if (c.blocked)
            EXPECT_EQ(weapon->mag, before);
        else
            EXPECT_LT(weapon->mag, before);
    }
}

// Calls the animator callback by hand with chosen heading, pitch and weapon, and compares the
// bones' world rotations. No frame is stepped, so nothing else moves the body or the camera
// between setting them and checking.
TEST_F(ShootingAimTest, TheSpineStaysUprightOnTheHeadingAndTheChestFollowsThePitch) {
    struct Case {
        WeaponType weapon;
        float heading;
        float pitch;
        float armsRotation;
        Quaternion chest;  // expected world rotation
    };
    // A one-handed gun turns the chest by pitch + arms rotation; a long gun 9 degrees more, turned 20
    // degrees to the right.
    const Case cases[] = {
        {WeaponType::Pistol, 0, 0, 8, Quaternion::Euler(8, 0, 0)},
        {WeaponType::Pistol, 30, -30, 8, Quaternion::Euler(-22, 30, 0)},
        {WeaponType::Pistol, -45, 20, 0, Quaternion::Euler(20, -45, 0)},
        {WeaponType::Pistol, 90, 45, 8, Quaternion::Euler(53, 90, 0)},
        {WeaponType::Ak47, 0, 0, 8, Quaternion::Euler(17, 0, 0) * Quaternion::Euler(0, 20, 0)},
        {WeaponType::Ak47, 30, -30, 8, Quaternion::Euler(-13, 30, 0) * Quaternion::Euler(0, 20, 0)},
        {WeaponType::Ak47, -45, 20, 8, Quaternion::Euler(37, -45, 0) * Quaternion::Euler(0, 20, 0)},
    };
    engine::Transform* hips = shooter->hips.get();
    engine::Transform* spine = shooter->spine.get();
    engine::Transform* chest = shooter->chest.get();
    ASSERT_TRUE(hips && spine && chest);
    // The rest pose the goals start from.
    ASSERT_EQ(shooter->initialRootRotation, Vector3::zero);
    // With zero rest angles the expected rotations can be written as plain Euler angles, with
    // nothing to add.
    ASSERT_EQ(shooter->initialSpineRotation, Vector3::zero);
    ASSERT_EQ(shooter->initialChestRotation, Vector3::zero);
    // In the open, so nothing blocks the aim whatever the pitch.
    shooter->transform()->SetPosition(arena::kStartNoCover);
    // A tilted parent shows that the bend is set in world space: if it were local, the hips'
    // angles would appear in spine and chest.
    hips->SetLocalRotation(Quaternion::Euler(10, 25, 15));  // whatever the hips do
    for (const Case& c : cases) {
        SCOPED_TRACE("heading " + std::to_string(c.heading) + ", pitch " + std::to_string(c.pitch));
        Arm(c.weapon);
        shooter->armsRotation = c.armsRotation;
        // Set directly, without the fire button, so the callback bends the body at once.
        shooter->isAiming = true;
        shooter->transform()->SetRotation(Quaternion::Euler(0, c.heading, 0));
        cam().SetRotation(Quaternion::Euler(c.pitch, c.heading, 0));
        shooter->OnAnimatorIK(0);
        ASSERT_FALSE(shooter->isAimBlocked);
        // The spine takes the heading only; the camera's pitch must not reach it.
        EXPECT_TRUE(SameRotation(spine->rotation(), Quaternion::Euler(0, c.heading, 0)));
        // With pitch -30 and arms rotation 8 the pistol gives -22, and the rifle's further 9
        // degrees give -13. The rifle's 20 degree turn is multiplied on the right, so it happens
        // about the chest's own, already pitched axis.
        EXPECT_TRUE(SameRotation(chest->rotation(), c.chest))
            << "chest " << chest->rotation().eulerAngles().x << " " << chest->rotation().eulerAngles().y;
        // Bending again from the bent pose lands on the same pose.
        shooter->OnAnimatorIK(0);
        EXPECT_TRUE(SameRotation(chest->rotation(), c.chest));
    }
}

TEST_F(ShootingAimTest, TheCoverHandAndTheShortAimArmKeepOnePoseOverFrames) {
    // Test values that differ on each axis, so that a swapped or missing angle shows up in the
    // pose.
    shooter->RightHandCover = {10, 20, 30};
    shooter->LeftArmShortAim = {0, 0, -15};
    engine::Transform* hand = shooter->rightHand.get();
    engine::Transform* arm = shooter->leftArm.get();
    ASSERT_TRUE(hand && arm);
    // Both rest poses are read before any frame runs with the new offsets; everything below is
    // compared with them.
    const Quaternion handRest = hand->localRotation();
    const Quaternion armRest = arm->localRotation();

    // Ducked: the hand takes the cover rotation from its rest pose, once.
    ASSERT_TRUE(animator->GetBool(ShootBehaviour::coveringBool));
    // The cover pose belongs to the ducked stance, so this has to hold before the hand is checked.
    ASSERT_GT(animator->GetFloat(ShootBehaviour::crouchFloat), 0.5f);
    // Checked on every frame: an offset applied to the already turned hand instead of its rest
    // pose would double on the second frame and keep growing.
    for (int i = 0; i < 30; ++i) {
        engine.Step(kDt);
        ASSERT_TRUE(SameRotation(hand->localRotation(), handRest * Quaternion::Euler(10, 20, 30))) << "frame " << i;
    }
    EXPECT_TRUE(SameRotation(arm->localRotation(), armRest));

    // Aiming a rifle leaves the left arm alone, and the hand is back at rest.
    Aim();
    engine.StepFrames(10, kDt);
    EXPECT_TRUE(SameRotation(arm->localRotation(), armRest));
    // The cover rotation has to be taken off again, not merely no longer added.
    EXPECT_TRUE(SameRotation(hand->localRotation(), handRest));

    // Aiming a pistol adds the short-aim offset to the left arm, once.
    Arm(WeaponType::Pistol);
    for (int i = 0; i < 30; ++i) {
        engine.Step(kDt);
        // The arm's offset is added to its Euler angles, whereas the hand's is multiplied on as a
        // rotation. The two differ as soon as the rest pose is not zero, so the expected values
        // are built differently.
        ASSERT_TRUE(SameRotation(arm->localRotation(), Quaternion::Euler(armRest.eulerAngles() + Vector3(0, 0, -15))))
            << "frame " << i;
    }

    // Ducked again: the arm is back at rest, the hand in its cover pose.
    fire->pressed = false;
    // Releasing fire does not end the aim at once; up to 60 frames, not quite a second, are
    // allowed for it.
    for (int i = 0; i < 60 && shooter->isAiming; ++i) engine.Step(kDt);
    ASSERT_FALSE(shooter->isAiming);
    engine.StepFrames(5, kDt);
    EXPECT_TRUE(SameRotation(arm->localRotation(), armRest));
    EXPECT_TRUE(SameRotation(hand->localRotation(), handRest * Quaternion::Euler(10, 20, 30)));
}

// Scripts every random draw to one value, so all spread pellets of a shot fly along one known
// line, and sorts the tracers into those on that line and those on the camera's.
TEST_F(ShootingAimTest, OnlyTheFirstPelletOfAMultiPelletShotGoesStraight) {
    constexpr float kSpread = 0.1f;
    constexpr float kDraw = 0.125f;  // every draw: angle 45 degrees, radius sqrt(0.125)
    // The square root spreads pellets evenly over the disc instead of crowding them at its centre.
    // Here sqrt(0.125) * 0.1 is about 0.0354.
    const float radius = std::sqrt(kDraw) * kSpread;
    const float angle = kDraw * 2.0f * engine::Mathf::PI;
    // At 45 degrees this comes to 0.025 to the right and 0.025 up.
    const engine::Vector2 offset(std::cos(angle) * radius, std::sin(angle) * radius);
    struct Case {
        int shotCount;
        int straight;
        int spread;
    };
    // A lone pellet spreads. From two on, the first flies straight and the rest spread, so six
    // give one and five. A count of zero draws no tracer, yet ShootOnce still expects a round to
    // be spent.
    const Case cases[] = {{1, 0, 1}, {2, 1, 1}, {6, 1, 5}, {0, 0, 0}};
    Aim();
    const Quaternion sky = Quaternion::Euler(-60, 0, 0);  // every pellet misses
    for (const Case& c : cases) {
        SCOPED_TRACE("shotCount " + std::to_string(c.shotCount));
        weapon->weaponData->shotCount = c.shotCount;
        weapon->weaponData->spread = kSpread;
        ASSERT_TRUE(ShootOnce(sky, kDraw));
        const Vector3 origin = shotOrigin;
        const Vector3 forward = shotForward;
        // The offset is added to the unit forward vector at distance one, so it tilts the line by
        // about 2 degrees, far beyond SameDirection's tolerance.
        const Vector3 spreadDir = Vector3::Normalize(forward + shotRight * offset.x + shotUp * offset.y);
        int straight = 0, spread = 0;
        for (drennvale::Bullet* tracer : ActiveTracers()) {
            // A tracer starts at the gun but heads for a point on the camera's line, 1000 units
            // out, so its direction has to be worked out from its own start.
            const Vector3 from = tracer->startPos;
            const Vector3 dir = tracer->transform()->forward();
            if (SameDirection(dir, Vector3::Normalize(origin + forward * 1000.0f - from)))
                ++straight;
            else if (SameDirection(dir, Vector3::Normalize(origin + spreadDir * 1000.0f - from)))
                ++spread;
            else
                ADD_FAILURE() << "a tracer off both the straight and the spread line";
        }
        EXPECT_EQ(straight, c.straight);
        EXPECT_EQ(spread, c.spread);
    }
}

TEST_F(ShootingAimTest, AMissDrawsATracerFromTheMuzzleToAThousandUnitsOutWithoutSparks) {
    weapon->weaponData->shotCount = 1;
    // A single pellet takes the spread path, so only zero spread makes it follow the camera
    // exactly.
    weapon->weaponData->spread = 0;
    Aim();
    // Read after Aim, since fire is already held then and earlier shots must not count.
    const int sparks = Pool(drennvale::VfxType::Spark).currentId();
    ASSERT_TRUE(ShootOnce(Quaternion::Euler(-40, 10, 0)));  // at the sky
    const Vector3 origin = shotOrigin;
    const Vector3 forward = shotForward;
    const Vector3 muzzle = shotMuzzle;
    const std::vector<drennvale::Bullet*> tracers = ActiveTracers();
    ASSERT_EQ(tracers.size(), 1u);
    // From the muzzle, not the camera (the player turns to the aim during the frame, moving the gun a little).
    EXPECT_LT(Vector3::Distance(tracers[0]->startPos, muzzle), 0.15f);
    // Makes sure the camera and the muzzle are far enough apart for the check above to tell them
    // apart.
    EXPECT_GT(Vector3::Distance(tracers[0]->startPos, origin), 0.5f);
    const Vector3 dir = tracers[0]->transform()->forward();
    EXPECT_TRUE(SameDirection(dir, Vector3::Normalize(origin + forward * 1000.0f - tracers[0]->startPos)));
    // The shot ray's own length would aim the tracer elsewhere.
    EXPECT_FALSE(SameDirection(dir, Vector3::Normalize(origin + forward * 100.0f - tracers[0]->startPos)));
    EXPECT_EQ(Pool(drennvale::VfxType::Spark).currentId(), sparks);
}

TEST_F(ShootingAimTest, APelletOnThePlayersOwnColliderDrawsNothing) {
    weapon->weaponData->shotCount = 1;
    weapon->weaponData->spread = 0;
    Aim();
    // Off the player layer, so only the own-collider rule keeps the shot off the player's body.
    shooter->gameObject()->SetLayer(Const::LAYER_DEFAULT);
    // A point 0.6 above the player's position, to be seen from the camera behind.
    const Vector3 body = shooter->transform()->position() + Vector3(0.0f, 0.6f, 0.0f);
    const Quaternion look = Quaternion::LookRotation(body - cam().position());
    engine::RaycastHit hit;
    // Confirms first that the weapon's ray really ends on the player's own collider; otherwise the
    // shot below would test something else.
    ASSERT_TRUE(shooter->WeaponRayCast(engine::Ray(cam().position(), look * Vector3::forward), hit));
    ASSERT_EQ(hit.collider->transform(), shooter->transform());
    const drennvale::BulletPool& tracerPool =
        *drennvale::BallisticManager::Instance()->PoolOf(drennvale::BulletType::PlayerBullet);
    // Both pool counters are compared, which would also reveal a tracer or spark that was shown
    // and hidden again within the frame.
    const int tracers = tracerPool.currentId();
    const int sparks = Pool(drennvale::VfxType::Spark).currentId();
    // The round is still spent, although the pellet leaves no trace.
    ASSERT_TRUE(ShootOnce(look));
    EXPECT_EQ(tracerPool.currentId(), tracers);
    EXPECT_EQ(Pool(drennvale::VfxType::Spark).currentId(), sparks);
    // Puts back the layer changed above.
    shooter->gameObject()->SetLayer(Const::LAYER_PLAYER);
}

// Places one object at a time in the line of fire and shoots it once. The tag decides what a
// barrel, target or rocket does, a receiver takes its damage on either layer, and the spark is
// left out on the enemy layer.
TEST_F(ShootingAimTest, WhatAHitDoesDependsOnTheTagAndTheLayer) {
    weapon->weaponData->shotCount = 1;
    weapon->weaponData->spread = 0;
    Aim();
    enum class Kind { Wall, Barrel, Rocket, Target, Receiver, ReceiverOnParent, TaggedReceiver };
    struct Case {
        const char* name;
        Kind kind;
        int layer;
        bool spark;
    };
    const Case cases[] = {
        {"wall", Kind::Wall, Const::LAYER_DEFAULT, true},
        {"barrel", Kind::Barrel, Const::LAYER_DEFAULT, true},
        {"rocket", Kind::Rocket, Const::LAYER_MISSILE, true},
        {"target", Kind::Target, Const::LAYER_DEFAULT, true},
        {"enemy", Kind::Receiver, Const::LAYER_ENEMY, false},
        {"enemy part", Kind::ReceiverOnParent, Const::LAYER_ENEMY, false},
        {"receiver on a prop", Kind::Receiver, Const::LAYER_DEFAULT, true},
        {"target with a receiver", Kind::TaggedReceiver, Const::LAYER_ENEMY, false},
    };
    const Quaternion look = Quaternion::Euler(-5, 0, 0);  // over the cover
    // -1 means that no case has run yet, so there is nothing to compare with.
    int lastSparkId = -1;
    // Spans all the cases, so an error logged by any of them fails the check at the end.
    engine::LogCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam().SetRotation(look);
        const Vector3 at = cam().position() + cam().forward() * 5.0f;
        GameObject* root = GameObject::Create(c.name);
        // Kept inactive while it is put together, so that its components come alive with tag,
        // layer, fields and position already in place.
        root->SetActive(false);
        GameObject* body = root;
        // The collider sits on a child and the receiver on its parent, so the hit has to find the
        // receiver up the hierarchy.
        if (c.kind == Kind::ReceiverOnParent) body = GameObject::Create("part", root->transform());
        // The layer goes on the object with the collider, because that is the one the ray meets.
        body->SetLayer(c.layer);
        engine::Collider* collider = body->AddComponent<engine::BoxCollider>();
        DummyReceiver* receiver = nullptr;
        if (c.kind == Kind::Receiver || c.kind == Kind::ReceiverOnParent || c.kind == Kind::TaggedReceiver)
            receiver = root->AddComponent<DummyReceiver>();
        drennvale::ExplosiveBarrelScript* barrel = nullptr;
        drennvale::TargetScript* target = nullptr;
        drennvale::Bullet* rocket = nullptr;
        if (c.kind == Kind::Barrel) {
            root->SetTag(std::string(Const::TAG_EXPLOSIVE_BARREL));
            barrel = root->AddComponent<drennvale::ExplosiveBarrelScript>();
        } else if (c.kind == Kind::Target || c.kind == Kind::TaggedReceiver) {
            root->SetTag(std::string(Const::TAG_DUMMY_TARGET));
            target = root->AddComponent<drennvale::TargetScript>();
        } else if (c.kind == Kind::Rocket) {
            root->SetTag(std::string(Const::TAG_ROCKET));
            rocket = root->AddComponent<drennvale::Bullet>();
            rocket->bType = drennvale::BulletType::Missile;
            rocket->homingSteerSpeed = rocket->homingSteerDecay = 0;  // keeps its box square to the shot
        }
        root->transform()->SetPosition(at);
        root->SetActive(true);
        // Set before the next step, so the rocket has had no frame in which to move.
        if (rocket) rocket->speed = 0;  // hangs in the air until shot down

        drennvale::VfxPool& sparkPool = Pool(drennvale::VfxType::Spark);
        ASSERT_TRUE(ShootOnce(look));
        const int sparkId = sparkPool.currentId();
        // The box is one unit deep and not turned, so its near face lies half a unit before its
        // centre.
        const float faceZ = at.z - 0.5f;
        if (c.spark) {
            ASSERT_GE(sparkPool.transform()->childCount(), 1);
            // currentId already points past the spark just shown, so one is taken off. Adding the
            // child count first keeps this from going negative: with 10 children, id 4 gives 3 and
            // id 0 gives 9.
            const int shown = (sparkId + sparkPool.transform()->childCount() - 1) % sparkPool.transform()->childCount();
            const engine::Transform* spark = sparkPool.transform()->GetChild(shown);
            EXPECT_TRUE(spark->gameObject()->activeSelf());
            EXPECT_NEAR(spark->position().z, faceZ, 1e-3f);
            // The struck face looks along -Z and an unrotated spark along +Z, so the spark points
            // into the surface.
            EXPECT_TRUE(SameRotation(spark->rotation(), Quaternion::identity));
        }
        // No spark on the enemy layer: the pool has not moved on since the case before.
        if (!c.spark && lastSparkId >= 0) {
            // This leans on the order of the cases: each shot without a spark must leave the id
            // where the case before it did.
            EXPECT_EQ(sparkId, lastSparkId);
        }
        lastSparkId = sparkId;

        if (receiver) {
            // Exactly one hit for one round with one pellet; a second entry would mean that the
            // damage was dealt twice.
            ASSERT_EQ(receiver->hits.size(), 1u);
            const DummyReceiver::Hit& hit = receiver->hits[0];
            EXPECT_EQ(hit.damage, static_cast<float>(weapon->Damage()));
            EXPECT_NEAR(hit.location.z, faceZ, 1e-3f);
            EXPECT_TRUE(SameDirection(hit.direction, Quaternion::Euler(-5, 0, 0) * Vector3::forward));
            // For the enemy part this is the child's collider, although the receiver that records
            // the hit sits on the parent.
            EXPECT_EQ(hit.bodyPart, collider);
            EXPECT_FALSE(hit.fromEnviroment);
        }
        if (barrel) {
            EXPECT_TRUE(barrel->exploding);
        }
        // A target that also has a receiver must do both: register as hit here and record the
        // damage above.
        if (target) {
            EXPECT_TRUE(target->isHit);
        }
        if (rocket) {
            EXPECT_FALSE(root->activeSelf());  // marked to explode: it went off on its own update
        }
        // Clears the line of fire, because the next object is placed at the same distance along
        // the same look.
        root->SetActive(false);
    }
    // Comparing with an empty list instead of checking a count makes a failure print the messages
    // themselves.
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace content

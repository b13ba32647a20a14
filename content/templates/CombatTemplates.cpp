#include "content/templates/CombatTemplates.h"

#include <memory>

#include "content/templates/DummyReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/graphics/Camera.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/CameraShaker.h"
#include "engine/template/Templates.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/CameraManager.h"
#include "game/combat/CameraShakeApply.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/combat/ShootBehaviour.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/utilities/Const.h"

namespace content {
namespace {

using drennvale::Const;
using drennvale::InteractiveWeapon;
using drennvale::Sfx;
using drennvale::WeaponType;
using engine::GameObject;
using engine::HumanBodyBones;
using engine::Transform;
using engine::Vector3;

// The player's animation parameters: the controller's and the shooter's.
std::shared_ptr<const engine::AnimatorController> PlayerAnimatorController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Player");
        c->AddBool("Cover").AddBool("Aim").AddFloat("Crouch").AddFloat("Speed").AddBool("Death");
        c->AddInt("Weapon").AddTrigger("ChangeWeapon").AddTrigger("Shooting").AddBool("BlockedAim");
        c->AddBool("Reload").AddFloat("ReloadSpeed", 1.0f);
        c->AddState("Locomotion", 1.0f, true);
        return c;
    }();
    return controller;
}

Transform* Bone(engine::Animator* animator, HumanBodyBones role, const char* name, Transform* parent,
                const Vector3& localPosition) {
    GameObject* bone = GameObject::Create(name, parent);
    bone->transform()->SetLocalPosition(localPosition);
    animator->SetBoneTransform(role, bone->transform());
    return bone->transform();
}

engine::CapsuleCollider* Capsule(GameObject* owner, float radius, float height) {
    auto* capsule = owner->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetCenter({0.0f, height * 0.5f, 0.0f});
    return capsule;
}

GameObject* BuildPlayer() {
    GameObject* root = GameObject::Create("Player");
    root->SetTag(std::string(Const::TAG_PLAYER));
    root->SetLayer(Const::LAYER_PLAYER);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(PlayerAnimatorController());
    Transform* hips = Bone(animator, HumanBodyBones::Hips, "Hips", root->transform(), {0.0f, 1.0f, 0.0f});
    Transform* spine = Bone(animator, HumanBodyBones::Spine, "Spine", hips, {0.0f, 0.15f, 0.0f});
    Transform* chest = Bone(animator, HumanBodyBones::Chest, "Chest", spine, {0.0f, 0.2f, 0.0f});
    Transform* neck = Bone(animator, HumanBodyBones::Neck, "Neck", chest, {0.0f, 0.25f, 0.0f});
    Bone(animator, HumanBodyBones::Head, "Head", neck, {0.0f, 0.1f, 0.0f});
    Transform* rightArm = Bone(animator, HumanBodyBones::RightUpperArm, "RightUpperArm", chest, {0.2f, 0.2f, 0.0f});
    Transform* rightFore = Bone(animator, HumanBodyBones::RightLowerArm, "RightLowerArm", rightArm, {0.0f, -0.28f, 0.0f});
    Bone(animator, HumanBodyBones::RightHand, "RightHand", rightFore, {0.0f, -0.25f, 0.1f});
    Bone(animator, HumanBodyBones::LeftUpperArm, "LeftUpperArm", chest, {-0.2f, 0.2f, 0.0f});

    // Standing first: the camera sizes its view tests by the first capsule.
    engine::CapsuleCollider* standing = Capsule(root, 0.35f, 1.8f);
    engine::CapsuleCollider* covering = Capsule(root, 0.35f, 1.2f);
    covering->SetEnabled(false);

    root->AddComponent<drennvale::CPlayerHealth>();
    root->AddComponent<drennvale::ShootBehaviour>();
    auto* controller = root->AddComponent<drennvale::CPlayerController>();
    controller->standingCollider = standing;
    controller->coveringCollider = covering;
    auto* player = root->AddComponent<drennvale::CPlayer>();
    GameObject* target = GameObject::Create("AimTarget", root->transform());
    target->transform()->SetLocalPosition({0.0f, 1.3f, 0.0f});
    player->target = target->transform();
    player->boneTarget = chest;
    return root;
}

GameObject* BuildCameraRig() {
    GameObject* root = GameObject::Create("CameraRig");
    auto* manager = root->AddComponent<drennvale::CameraManager>();

    GameObject* main = GameObject::Create("MainCamera", root->transform());
    main->SetTag("MainCamera");
    auto* mainCamera = main->AddComponent<engine::Camera>();
    mainCamera->fieldOfView = 60.0f;
    main->AddComponent<engine::CameraShaker>();
    main->AddComponent<drennvale::CameraShakeApply>();
    main->AddComponent<drennvale::ThirdPersonOrbitCam>();

    GameObject* death = GameObject::Create("DeathCamera", root->transform());
    death->transform()->SetLocalPosition({0.0f, 6.0f, -6.0f});
    death->transform()->SetEulerAngles({40.0f, 0.0f, 0.0f});
    auto* deathCamera = death->AddComponent<engine::Camera>();

    GameObject* arcade = GameObject::Create("ArcadeCamera", root->transform());
    arcade->transform()->SetLocalPosition({0.0f, 10.0f, -4.0f});
    arcade->transform()->SetEulerAngles({60.0f, 0.0f, 0.0f});
    auto* arcadeCamera = arcade->AddComponent<engine::Camera>();

    manager->cameras = {mainCamera, deathCamera, arcadeCamera};
    return root;
}

// A practice receiver: a body capsule and a head sphere on the enemy layer.
GameObject* BuildDummy() {
    GameObject* root = GameObject::Create("Dummy");
    root->SetLayer(Const::LAYER_ENEMY);
    root->SetTag(std::string(Const::TAG_ENEMY));
    root->AddComponent<DummyReceiver>();
    GameObject* body = GameObject::Create("Body", root->transform());
    body->SetLayer(Const::LAYER_ENEMY);
    Capsule(body, 0.35f, 1.5f);
    GameObject* head = GameObject::Create("Head", root->transform());
    head->SetLayer(Const::LAYER_ENEMY);
    head->transform()->SetLocalPosition({0.0f, 1.7f, 0.0f});
    head->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    return root;
}

struct WeaponSpec {
    WeaponType type;
    InteractiveWeapon::WeaponSlotSize size;
    Sfx shot;
    Vector3 handPosition;
    Vector3 handRotation;
};

constexpr WeaponSpec kWeapons[] = {
    {WeaponType::Pistol, InteractiveWeapon::WeaponSlotSize::SHORT, Sfx::WeaponShot_Pistol, {0.05f, 0.02f, 0.1f}, {0, 90, 0}},
    {WeaponType::Ak47, InteractiveWeapon::WeaponSlotSize::LONG, Sfx::WeaponShot_Ak, {0.1f, 0.0f, 0.2f}, {0, 90, 0}},
    {WeaponType::Ump45, InteractiveWeapon::WeaponSlotSize::LONG, Sfx::WeaponShot_UMP45, {0.1f, 0.0f, 0.18f}, {0, 90, 0}},
    {WeaponType::M4a1, InteractiveWeapon::WeaponSlotSize::LONG, Sfx::WeaponShot_M4, {0.1f, 0.0f, 0.2f}, {0, 90, 0}},
    {WeaponType::Shotgun, InteractiveWeapon::WeaponSlotSize::LONG, Sfx::WeaponShot_ShotGun, {0.1f, 0.0f, 0.22f}, {0, 90, 0}},
    {WeaponType::Rpg, InteractiveWeapon::WeaponSlotSize::SHOULDER, Sfx::WeaponShot_RPG, {0.0f, 0.1f, 0.1f}, {0, 90, 0}},
    {WeaponType::M40, InteractiveWeapon::WeaponSlotSize::LONG, Sfx::WeaponShot_M40, {0.1f, 0.0f, 0.25f}, {0, 90, 0}},
};

GameObject* BuildWeapon(const WeaponSpec& spec) {
    const std::string name = drennvale::ToString(spec.type);
    GameObject* root = GameObject::Create(name);
    auto* weapon = root->AddComponent<InteractiveWeapon>();
    weapon->label = name;
    weapon->weaponType = spec.type;
    weapon->size = spec.size;
    weapon->shotSfx = spec.shot;
    weapon->reloadSfx = Sfx::WeaponReload;
    weapon->pickSfx = Sfx::WeaponPick;
    weapon->dropSfx = Sfx::WeaponDrop;
    weapon->noBulletSfx = Sfx::WeaponNoBullet;
    weapon->rightHandPosition = spec.handPosition;
    weapon->relativeRotation = spec.handRotation;
    // The model comes first: the weapon puts its resting box on the first child.
    GameObject::Create("model", root->transform());
    GameObject* muzzle = GameObject::Create("muzzle", root->transform());
    muzzle->transform()->SetLocalPosition({0.0f, 0.05f, 0.3f});
    GameObject* casing = GameObject::Create("bulletcase", root->transform());
    casing->transform()->SetLocalPosition({0.0f, 0.06f, 0.05f});
    return root;
}

}  // namespace

std::string WeaponTemplatePath(WeaponType type) { return "Weapons/" + drennvale::ToString(type); }

void RegisterCombatTemplates() {
    engine::Templates::Register(std::string(kPlayerTemplate), BuildPlayer);
    engine::Templates::Register(std::string(kCameraRigTemplate), BuildCameraRig);
    engine::Templates::Register(std::string(kDummyTemplate), BuildDummy);
    for (const WeaponSpec& spec : kWeapons)
        engine::Templates::Register(WeaponTemplatePath(spec.type), [spec] { return BuildWeapon(spec); });
}

}  // namespace content

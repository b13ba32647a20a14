/*
 * Holds the builders for the player, the camera rig, a practice dummy, the weapons and the worn
 * gear. RegisterCombatTemplates passes these builders to the template registry under names that
 * other code instantiates. The player's builder joins an animator with its bones, two body
 * capsules, the shield and the pivots for worn items, and every player shares one animator
 * controller. Weapons and gear come from the tables kWeapons and kGear, so a new item of either
 * sort is a new row.
 */
#include "content/templates/CombatTemplates.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/templates/DummyReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/Resources.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/CameraShaker.h"
#include "engine/template/Templates.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/combat/AvatarCustomizationPart.h"
#include "game/combat/AvatarCustomizations.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/CPlayerShield.h"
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

using engine::AnimatorController;

// Ways out of `from` to the stance the player's state asks for (aiming, ducked in cover, on the move),
// skipping `from` itself. `exitTime` > 0 waits for that point of the clip; `gate` adds the conditions every
// way out shares.
template <class Gate>
void BackToStance(AnimatorController& c, std::string_view from, float exitTime, Gate gate) {
    // Adds one way out with the shared conditions and returns it, so that the stance's own test
    // can be chained on. The three tests leave no combination without a way out: Cover, Aim, or
    // neither. With both set two of them hold, and cover is the one added first.
    auto leave = [&](std::string_view to) -> engine::AnimatorStateTransition& {
        engine::AnimatorStateTransition& t = c.AddTransition(from, to);
        // With an exit time of 0 none is set at all, so the state is left as soon as the
        // conditions hold.
        if (exitTime > 0) t.ExitTime(exitTime);
        gate(t);
        return t;
    };
    if (from != kPlayerCoverState) leave(kPlayerCoverState).If("Cover");
    if (from != kPlayerAimState) leave(kPlayerAimState).If("Aim");
    if (from != kPlayerLocomotionState) leave(kPlayerLocomotionState).IfNot("Cover").IfNot("Aim");
}

// The player's controller: the stances the controller drives (running, ducked, aiming, dead) and the
// shooter's actions over them. Shots, weapon changes and reloads start from any stance; a reload outranks
// the others, so it always plays to its end, where its clip calls "EndReloadWeapon"; only clearing
// "Reload" (aiming with bullets left) or death cut it short.
std::shared_ptr<const AnimatorController> PlayerAnimatorController() {
    // Built on the first call and then shared. The pointer is to a const controller, so no single
    // player can change the transitions for the others.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("Player");
        c->AddBool("Cover").AddBool("Aim").AddFloat("Crouch").AddFloat("Speed").AddBool("Death");
        c->AddInt("Weapon").AddTrigger("ChangeWeapon").AddTrigger("Shooting").AddBool("BlockedAim");
        // ReloadSpeed starts at 1 so that a reload runs at normal speed until a weapon sets its
        // own; starting at 0 would freeze the reload state.
        c->AddBool("Reload").AddFloat("ReloadSpeed", 1.0f).AddBool("DualHandWeapon");

        // The four states the player can rest in get the extra true; the actions below, which come
        // to an end, do not.
        c->AddState(kPlayerLocomotionState, 1.0f, true);
        c->AddState(kPlayerCoverState, 1.0f, true);
        c->AddState(kPlayerAimState, 1.0f, true);
        c->AddState(kPlayerAimBlockedState, 1.0f, true);
        c->AddState(kPlayerShootState, 0.2f);
        // The event name comes from ShootBehaviour's own constant, so the clip and the method that
        // answers it cannot drift apart.
        c->AddState(kPlayerReloadState, kPlayerReloadClipLength)
            .SetSpeedParameter("ReloadSpeed")
            .AddEvent(1.0f, std::string(drennvale::ShootBehaviour::kEndReloadWeaponEvent));
        c->AddState(kPlayerChangeWeaponState, 0.5f);
        c->AddState(kPlayerDeathState, 2.0f);

        // Death and Reload are bools that stay set, so without ToSelf(false) their states would be
        // entered again and again and never advance. ChangeWeapon and Shooting are triggers, used
        // up when they fire, so they need no such guard, and a new shot may restart the shot
        // already playing.
        c->AddAnyStateTransition(kPlayerDeathState).If("Death").ToSelf(false);
        c->AddAnyStateTransition(kPlayerReloadState).If("Reload").IfNot("Death").ToSelf(false);
        // The Reload test is what keeps a weapon change or a shot from cutting a reload short; the
        // Death test keeps a dead player from acting.
        c->AddAnyStateTransition(kPlayerChangeWeaponState).If("ChangeWeapon").IfNot("Reload").IfNot("Death");
        c->AddAnyStateTransition(kPlayerShootState).If("Shooting").IfNot("Reload").IfNot("Death");

        auto none = [](engine::AnimatorStateTransition&) {};
        // Makes a gate that adds "this flag is off" to every way out. The inner closure keeps only
        // the character pointer, so the parameter must be a string literal or otherwise outlive
        // the call.
        auto unless = [](const char* parameter) {
            return [parameter](engine::AnimatorStateTransition& t) { t.IfNot(parameter); };
        };
        BackToStance(*c, kPlayerLocomotionState, 0, none);
        BackToStance(*c, kPlayerCoverState, 0, none);
        // Aiming has one more way out than the other stances, into the blocked pose, and it is
        // added ahead of the shared ones.
        c->AddTransition(kPlayerAimState, kPlayerAimBlockedState).If("BlockedAim");
        BackToStance(*c, kPlayerAimState, 0, none);
        // Written out by hand because the way back to aiming needs one more test. Without the
        // BlockedAim condition the two aim states would swap back and forth for as long as the aim
        // is blocked.
        c->AddTransition(kPlayerAimBlockedState, kPlayerCoverState).If("Cover");
        c->AddTransition(kPlayerAimBlockedState, kPlayerAimState).If("Aim").IfNot("BlockedAim");
        c->AddTransition(kPlayerAimBlockedState, kPlayerLocomotionState).IfNot("Cover").IfNot("Aim");
        // Ducking ends a shot at once; otherwise the shot plays out.
        c->AddTransition(kPlayerShootState, kPlayerCoverState).If("Cover");
        // The exit time of 1 lets the shot's clip run to its end before the player returns to a
        // stance; the weapon change below works the same way.
        BackToStance(*c, kPlayerShootState, 1.0f, none);
        BackToStance(*c, kPlayerChangeWeaponState, 1.0f, none);
        // No exit time here: the reload state ends when "Reload" is cleared, not when the clip is
        // over. The event at the end of the clip is what leads to that in the normal case.
        BackToStance(*c, kPlayerReloadState, 0, unless("Reload"));
        // A dead player stays in this state until "Death" is cleared, and then goes straight to
        // the stance the other flags ask for.
        BackToStance(*c, kPlayerDeathState, 0, unless("Death"));
        return c;
    }();
    return controller;
}

// Creates the bone's object and records it in the animator under its role, so code can ask for a
// bone by role and not by name. The position is relative to the parent, so parents must be built
// first.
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
    // Centred at half its height, so the capsule stands on the owner's origin: a height of 1.8
    // gives a centre of 0.9 and a span from 0 to 1.8.
    capsule->SetCenter({0.0f, height * 0.5f, 0.0f});
    return capsule;
}

// A drawn piece: the named model asset on a renderer with its own material.
GameObject* MeshPiece(const char* name, Transform* parent, std::string_view model,
                      const engine::MaterialPtr& material) {
    // A model that is not found leaves the piece without a mesh but still creates and returns it.
    // The hierarchy is therefore the same either way, which matters to weapons, where the model
    // must be the first child.
    GameObject* piece = GameObject::Create(name, parent);
    if (std::optional<engine::ModelHandle> mesh = engine::Resources::Model(model))
        piece->AddComponent<engine::MeshFilter>()->SetSharedMesh(*mesh);
    piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return piece;
}

engine::MaterialPtr StandardMaterial(std::string name) {
    return engine::Material::Make(engine::Shader::Find("Standard"), std::move(name));
}

// The bubble around the player while a shield is up; hidden until then.
drennvale::CPlayerShield* BuildShield(Transform* player) {
    engine::Shader* shader = engine::Shader::Register(
        kShieldShader, {{"_Color", {0.3f, 0.7f, 1.0f, 0.35f}}, {"_Brightness", {kShieldBrightness, 0, 0, 0}}});
    GameObject* bubble = GameObject::Create("ShieldBubble", player);
    bubble->SetLayer(Const::LAYER_IGNORE_RAY);
    // Half the standing capsule's height of 1.8, so the bubble is centred on the body.
    bubble->transform()->SetLocalPosition({0.0f, 0.9f, 0.0f});
    bubble->transform()->SetLocalScale({2.2f, 2.2f, 2.2f});
    MeshPiece("Bubble", bubble->transform(), "fx_shield_bubble", engine::Material::Make(shader, "ShieldBubble"));
    auto* shield = bubble->AddComponent<drennvale::CPlayerShield>();
    // Switched off only after the component is in place. The caller keeps the returned pointer, so
    // the shield can be reached while its object is inactive.
    bubble->SetActive(false);
    return shield;
}

GameObject* BuildPlayer() {
    GameObject* root = GameObject::Create("Player");
    root->SetTag(std::string(Const::TAG_PLAYER));
    root->SetLayer(Const::LAYER_PLAYER);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(PlayerAnimatorController());
    // Offsets add up along the chain. At rest the hips are at 1.0, the spine at 1.15, the chest at
    // 1.35, the neck at 1.6 and the head at 1.7; the right hand ends at 1.02.
    Transform* hips = Bone(animator, HumanBodyBones::Hips, "Hips", root->transform(), {0.0f, 1.0f, 0.0f});
    Transform* spine = Bone(animator, HumanBodyBones::Spine, "Spine", hips, {0.0f, 0.15f, 0.0f});
    Transform* chest = Bone(animator, HumanBodyBones::Chest, "Chest", spine, {0.0f, 0.2f, 0.0f});
    Transform* neck = Bone(animator, HumanBodyBones::Neck, "Neck", chest, {0.0f, 0.25f, 0.0f});
    Transform* head = Bone(animator, HumanBodyBones::Head, "Head", neck, {0.0f, 0.1f, 0.0f});
    Transform* rightArm = Bone(animator, HumanBodyBones::RightUpperArm, "RightUpperArm", chest, {0.2f, 0.2f, 0.0f});
    Transform* rightFore =
        Bone(animator, HumanBodyBones::RightLowerArm, "RightLowerArm", rightArm, {0.0f, -0.28f, 0.0f});
    Transform* rightHand = Bone(animator, HumanBodyBones::RightHand, "RightHand", rightFore, {0.0f, -0.25f, 0.1f});
    Bone(animator, HumanBodyBones::LeftUpperArm, "LeftUpperArm", chest, {-0.2f, 0.2f, 0.0f});

    // Standing first: the camera sizes its view tests by the first capsule.
    engine::CapsuleCollider* standing = Capsule(root, 0.35f, 1.8f);
    // Both capsules stand on the ground with the same radius; ducking lowers the top from 1.8 to
    // 1.2. Only the standing one starts enabled, and the controller gets both so that it can swap
    // them.
    engine::CapsuleCollider* covering = Capsule(root, 0.35f, 1.2f);
    covering->SetEnabled(false);

    root->AddComponent<drennvale::CPlayerHealth>();
    root->AddComponent<drennvale::ShootBehaviour>();
    auto* controller = root->AddComponent<drennvale::CPlayerController>();
    controller->standingCollider = standing;
    controller->coveringCollider = covering;
    auto* player = root->AddComponent<drennvale::CPlayer>();
    GameObject* target = GameObject::Create("AimTarget", root->transform());
    // This target hangs on the root at a fixed height, so animation does not move it. The chest,
    // given as boneTarget, has nearly the same height at rest but follows the pose.
    target->transform()->SetLocalPosition({0.0f, 1.3f, 0.0f});
    player->target = target->transform();
    player->boneTarget = chest;
    // Filled in here because the health component was added before the shield existed.
    root->GetComponent<drennvale::CPlayerHealth>()->shieldGO = BuildShield(root->transform());

    // The equipped items are worn on pivots of their own, so a model's pose never moves a bone.
    auto* avatar = root->AddComponent<drennvale::AvatarCustomizations>();
    // The hand is passed as the bone itself, unlike the three pivots below. Spine1Pivot sits on
    // the spine bone and Spine2Pivot on the chest.
    avatar->rightHand = rightHand;
    avatar->headPivot = GameObject::Create("HeadPivot", head)->transform();
    avatar->spine1Pivot = GameObject::Create("Spine1Pivot", spine)->transform();
    avatar->spine2Pivot = GameObject::Create("Spine2Pivot", chest)->transform();
    return root;
}

GameObject* BuildCameraRig() {
    GameObject* root = GameObject::Create("CameraRig");
    auto* manager = root->AddComponent<drennvale::CameraManager>();

    GameObject* main = GameObject::Create("MainCamera", root->transform());
    // Only this camera carries the tag, so a lookup of the main camera by tag cannot return one of
    // the other two.
    main->SetTag("MainCamera");
    auto* mainCamera = main->AddComponent<engine::Camera>();
    mainCamera->fieldOfView = 60.0f;
    // Shaking and orbiting are set up on the main camera alone; the other two keep the fixed poses
    // given below.
    main->AddComponent<engine::CameraShaker>();
    main->AddComponent<drennvale::CameraShakeApply>();
    main->AddComponent<drennvale::ThirdPersonOrbitCam>();

    GameObject* death = GameObject::Create("DeathCamera", root->transform());
    death->transform()->SetLocalPosition({0.0f, 6.0f, -6.0f});
    // From 6 up and 6 back, a tilt of 40 degrees meets the rig's ground level about 1.2 in front
    // of its origin, since 6 / tan(40) is about 7.2.
    death->transform()->SetEulerAngles({40.0f, 0.0f, 0.0f});
    auto* deathCamera = death->AddComponent<engine::Camera>();

    GameObject* arcade = GameObject::Create("ArcadeCamera", root->transform());
    arcade->transform()->SetLocalPosition({0.0f, 10.0f, -4.0f});
    // Steeper than the death camera: from 10 up and 4 back, 60 degrees meets the ground about 1.8
    // in front of the origin.
    arcade->transform()->SetEulerAngles({60.0f, 0.0f, 0.0f});
    auto* arcadeCamera = arcade->AddComponent<engine::Camera>();

    // The order is main, death, arcade, at positions 0, 1 and 2. Code that picks a camera by
    // position depends on it.
    manager->cameras = {mainCamera, deathCamera, arcadeCamera};
    return root;
}

// A practice receiver: a body capsule and a head sphere on the enemy layer.
GameObject* BuildDummy() {
    GameObject* root = GameObject::Create("Dummy");
    root->SetLayer(Const::LAYER_ENEMY);
    root->SetTag(std::string(Const::TAG_ENEMY));
    // The receiver sits on the root and the colliders on its children, so a hit can be told apart
    // as body or head by the object that was struck. The layer is set on each child because those
    // are the objects carrying colliders.
    root->AddComponent<DummyReceiver>();
    GameObject* body = GameObject::Create("Body", root->transform());
    body->SetLayer(Const::LAYER_ENEMY);
    Capsule(body, 0.35f, 1.5f);
    GameObject* head = GameObject::Create("Head", root->transform());
    head->SetLayer(Const::LAYER_ENEMY);
    // The body capsule ends at 1.5, and a sphere of radius 0.2 centred at 1.7 starts there, so the
    // two touch without overlapping.
    head->transform()->SetLocalPosition({0.0f, 1.7f, 0.0f});
    head->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    return root;
}

// What differs between weapons. The position and rotation place the weapon in the right hand; the
// other sounds are the same for all weapons and are set in BuildWeapon.
struct WeaponSpec {
    WeaponType type;
    std::string_view model;
    InteractiveWeapon::WeaponSlotSize size;
    Sfx shot;
    Vector3 handPosition;
    Vector3 handRotation;
};

// The only source of weapon templates in this code: a WeaponType without a row has no template,
// and the stage scene then leaves it out when it lays out the weapons.
constexpr WeaponSpec kWeapons[] = {
    {WeaponType::Pistol,
     "model_weapon_pistol",
     InteractiveWeapon::WeaponSlotSize::SHORT,
     Sfx::WeaponShot_Pistol,
     {0.05f, 0.02f, 0.1f},
     {0, 90, 0}},
    {WeaponType::Ak47,
     "model_weapon_ak47",
     InteractiveWeapon::WeaponSlotSize::LONG,
     Sfx::WeaponShot_Ak,
     {0.1f, 0.0f, 0.2f},
     {0, 90, 0}},
    {WeaponType::Ump45,
     "model_weapon_ump45",
     InteractiveWeapon::WeaponSlotSize::LONG,
     Sfx::WeaponShot_UMP45,
     {0.1f, 0.0f, 0.18f},
     {0, 90, 0}},
    {WeaponType::M4a1,
     "model_weapon_m4a1",
     InteractiveWeapon::WeaponSlotSize::LONG,
     Sfx::WeaponShot_M4,
     {0.1f, 0.0f, 0.2f},
     {0, 90, 0}},
    {WeaponType::Shotgun,
     "model_weapon_shotgun",
     InteractiveWeapon::WeaponSlotSize::LONG,
     Sfx::WeaponShot_ShotGun,
     {0.1f, 0.0f, 0.22f},
     {0, 90, 0}},
    {WeaponType::Rpg,
     "model_weapon_rpg",
     InteractiveWeapon::WeaponSlotSize::SHOULDER,
     Sfx::WeaponShot_RPG,
     {0.0f, 0.1f, 0.1f},
     {0, 90, 0}},
    {WeaponType::M40,
     "model_weapon_m40",
     InteractiveWeapon::WeaponSlotSize::LONG,
     Sfx::WeaponShot_M40,
     {0.1f, 0.0f, 0.25f},
     {0, 90, 0}},
};

// The kind's name serves as object name, label and material name.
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
    MeshPiece("model", root->transform(), spec.model, StandardMaterial(name));
    // The muzzle and the bullet case point are empty objects that only mark places on the weapon:
    // the muzzle 0.3 forward, the case point close to the middle and slightly higher. They are
    // found through the weapon's hierarchy, so their names matter.
    GameObject* muzzle = GameObject::Create("muzzle", root->transform());
    muzzle->transform()->SetLocalPosition({0.0f, 0.05f, 0.3f});
    GameObject* casing = GameObject::Create("bulletcase", root->transform());
    casing->transform()->SetLocalPosition({0.0f, 0.06f, 0.05f});
    return root;
}

// A worn item: its pose on the pivot and its drawn piece.
struct GearSpec {
    std::string_view model;
    const char* piece;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale;
};

// The model name is the template's key and must be unique; the piece name need not be, and "Vest"
// and "Pack" both occur twice. Backpacks sit behind the pivot at a negative z and are turned by
// 180 degrees.
constexpr GearSpec kGear[] = {
    {"model_armor_vest", "Vest", {0.0f, 0.05f, 0.02f}, {0, 0, 0}, {1.0f, 1.0f, 1.0f}},
    {"model_armor_kevlar", "Vest", {0.0f, 0.05f, 0.02f}, {0, 0, 0}, {1.05f, 1.0f, 1.05f}},
    {"model_armor_plate", "Carrier", {0.0f, 0.06f, 0.03f}, {0, 0, 0}, {1.1f, 1.05f, 1.1f}},
    {"model_armor_blast", "Suit", {0.0f, 0.02f, 0.0f}, {0, 0, 0}, {1.2f, 1.15f, 1.2f}},
    {"model_helmet_combat", "Helmet", {0.0f, 0.12f, 0.01f}, {-5, 0, 0}, {1.0f, 1.0f, 1.0f}},
    {"model_backpack_supply", "Pack", {0.0f, 0.02f, -0.2f}, {0, 180, 0}, {1.0f, 1.0f, 1.0f}},
    {"model_backpack_tactical", "Pack", {0.0f, 0.04f, -0.18f}, {0, 180, 0}, {0.9f, 0.9f, 0.9f}},
};

GameObject* BuildGear(const GearSpec& spec) {
    GameObject* root = GameObject::Create(std::string(spec.model));
    // The pose is only stored in the part, not applied to this object, because it is meant
    // relative to the pivot the item will be worn on.
    auto* part = root->AddComponent<drennvale::AvatarCustomizationPart>();
    part->localPosition = spec.position;
    part->localRotation = spec.rotation;
    part->localScale = spec.scale;
    MeshPiece(spec.piece, root->transform(), spec.model, StandardMaterial(spec.piece));
    return root;
}

}  // namespace

// Lists the seven weapon models and then the seven gear models, in table order. The list is built
// once and lives as long as the program, so callers may hold on to the reference.
const std::vector<std::string>& ItemModelTemplates() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const WeaponSpec& spec : kWeapons) all.emplace_back(spec.model);
        for (const GearSpec& spec : kGear) all.emplace_back(spec.model);
        return all;
    }();
    return names;
}

// Registration and the stage scene both form the path here, so the two always agree on where a
// weapon's template is found.
std::string WeaponTemplatePath(WeaponType type) { return "Weapons/" + drennvale::ToString(type); }

void RegisterCombatTemplates() {
    engine::Templates::Register(std::string(kPlayerTemplate), BuildPlayer);
    engine::Templates::Register(std::string(kCameraRigTemplate), BuildCameraRig);
    engine::Templates::Register(std::string(kDummyTemplate), BuildDummy);
    for (const WeaponSpec& spec : kWeapons) {
        // Each weapon is registered twice: by kind, for code that has a WeaponType, and by model
        // name, the key that ItemModelTemplates lists. Both build the complete weapon, not just
        // its model. The closures copy the row, so they do not depend on the loop variable.
        engine::Templates::Register(WeaponTemplatePath(spec.type), [spec] { return BuildWeapon(spec); });
        engine::Templates::Register(std::string(spec.model), [spec] { return BuildWeapon(spec); });
    }
    for (const GearSpec& spec : kGear)
        engine::Templates::Register(std::string(spec.model), [spec] { return BuildGear(spec); });
}

}  // namespace content

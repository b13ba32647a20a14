/*
 * Turns a table of enemy kinds into engine templates, one per row, beside a laser and two particle
 * effects that the built enemies refer to. A row gives the body class, guns, weak points and
 * shields; BuildEnemy creates the root, then its body, model, health and hit parts, then the guns,
 * and last the components that attack or move. Later steps find earlier children by name through
 * FindPart, so neither the order nor the names can change freely. Animator controllers are built
 * once, on first use, and shared as const objects by the enemies that use them.
 */
#include "content/templates/EnemyTemplates.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/Templates.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/core/pools/PoolItem.h"
#include "game/core/utilities/Const.h"
#include "game/enemies/CEnemy.h"
#include "game/enemies/CEnemyAir.h"
#include "game/enemies/CEnemyController.h"
#include "game/enemies/CEnemyFlamethrower.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/enemies/CEnemyHelicopterMovement.h"
#include "game/enemies/CEnemyMelee.h"
#include "game/enemies/CEnemyShooting.h"
#include "game/enemies/CEnemyTankTracks.h"
#include "game/enemies/CEnemyTurret.h"
#include "game/enemies/CEnemyVehicle.h"
#include "game/enemies/CEnemyVehicleEngineSound.h"
#include "game/enemies/DamageShading.h"
#include "game/enemies/DrawLine.h"
#include "game/enemies/MeleeWeapon.h"
#include "game/stage/hud/UIHazardObject.h"

namespace content {
namespace {

using drennvale::CEnemyHealth;
using drennvale::CEnemyShooting;
using drennvale::Const;
using drennvale::EnemyType;
using drennvale::Sfx;
using engine::GameObject;
using engine::HumanBodyBones;
using engine::Transform;
using engine::Vector3;

// Chooses the colliders, the animator controller, the way of dying and the movement components in
// BuildEnemy. Soldier alone has bones and a head collider; the other three count as machines.
enum class Body { Soldier, Vehicle, Flyer, Turret };

// A box hung on the root: center becomes the child's local position and size the collider's size.
// The name matters too, because TrackRenderer finds the tank's tracks by it.
struct Part {
    const char* name;
    Vector3 center;
    Vector3 size;
};

// Needs at least one muzzle, because AddGun hangs the glint and the laser's origin from the first.
struct Gun {
    const char* mount;             // the part the gun sits on ("" for the body)
    // The tank's main gun sits at {0, 0.2, 2.6} on a turret at {0, 1.8, 0}, so its muzzle is at
    // {0, 2.0, 2.6} seen from the root.
    std::vector<Vector3> muzzles;  // local to the mount
    bool laser = false;            // a fast-bullet tell
};

// One row per enemy kind. The type also gives the template path, the root's name and the
// material's name, so two rows of one type would register under the same path.
struct EnemySpec {
    EnemyType type;
    Body body;
    std::vector<Gun> guns;  // paired with the definition's weapons in this order
    std::vector<Part> weakPoints;
    std::vector<Part> shields;
};

// Built on the first call and unchanged afterwards, so references to its rows stay valid. The row
// order is also the order of EnemyTemplateKinds.
const std::vector<EnemySpec>& Specs() {
    static const std::vector<EnemySpec> specs = {
        // Flamethrowers and melee attacks are weapons of their own kind: those kinds carry no gun here.
        {EnemyType::Soldier, Body::Soldier, {{"", {{0.2f, 1.35f, 0.6f}}}, {"", {{-0.2f, 1.5f, 0.3f}}}}, {}, {}},
        {EnemyType::Rocketeer, Body::Soldier, {{"", {{0.2f, 1.6f, 0.5f}}}}, {}, {}},
        {EnemyType::Sniper, Body::Soldier, {{"", {{0.2f, 1.4f, 0.9f}}, true}}, {}, {}},
        {EnemyType::Grenader, Body::Soldier, {{"", {{0.2f, 1.7f, 0.3f}}}}, {}, {}},
        {EnemyType::Gunner,
         Body::Soldier,
         {{"", {{0.2f, 1.2f, 0.8f}}}},
         {},
         {{"GunShield", {0.2f, 1.2f, 0.55f}, {0.6f, 0.5f, 0.05f}}}},
        {EnemyType::ShotGun,
         Body::Soldier,
         {{"", {{0.15f, 1.35f, 0.7f}, {0.2f, 1.35f, 0.7f}, {0.25f, 1.35f, 0.7f}}}},
         {},
         {}},
        {EnemyType::Flammer, Body::Soldier, {}, {{"FuelTank", {0.0f, 1.3f, -0.3f}, {0.4f, 0.5f, 0.2f}}}, {}},
        {EnemyType::Melee, Body::Soldier, {}, {}, {}},
        {EnemyType::Helicopter,
         Body::Flyer,
         {{"", {{-1.0f, -0.4f, 1.5f}, {1.0f, -0.4f, 1.5f}}}, {"", {{0.0f, -0.6f, 2.2f}}}},
         {{"Rotor", {0.0f, 1.1f, 0.0f}, {1.0f, 0.3f, 1.0f}}},
         {}},
        {EnemyType::Tank,
         Body::Vehicle,
         {{"Turret", {{0.0f, 0.2f, 2.6f}}}, {"Turret", {{0.5f, 0.5f, 0.8f}}}},
         {{"EngineDeck", {0.0f, 1.2f, -1.9f}, {1.6f, 0.3f, 0.6f}}},
         {{"TrackLeft", {-1.4f, 0.5f, 0.0f}, {0.5f, 1.0f, 4.2f}},
          {"TrackRight", {1.4f, 0.5f, 0.0f}, {0.5f, 1.0f, 4.2f}}}},
        {EnemyType::ArmoredCar,
         Body::Vehicle,
         {{"Turret", {{0.0f, 0.3f, 1.2f}}}},
         {{"FuelCan", {0.0f, 1.0f, -2.1f}, {0.5f, 0.5f, 0.2f}}},
         {}},
        {EnemyType::Chopper,
         Body::Flyer,
         {{"", {{-0.4f, -0.5f, 1.6f}, {0.4f, -0.5f, 1.6f}}}},
         {{"Rotor", {0.0f, 1.0f, 0.0f}, {0.8f, 0.3f, 0.8f}}},
         {}},
        {EnemyType::TurretGatling,
         Body::Turret,
         {{"Turret", {{-0.15f, 0.0f, 1.2f}, {0.15f, 0.0f, 1.2f}}}},
         {{"AmmoBox", {0.0f, 0.4f, -0.6f}, {0.5f, 0.4f, 0.4f}}},
         {{"ArmorPlate", {0.0f, 1.2f, 0.8f}, {1.2f, 0.8f, 0.1f}}}},
    };
    return specs;
}

// The animation parameters the enemy's health and guns drive.
std::shared_ptr<const engine::AnimatorController> EnemyAnimatorController() {
    // One controller serves all machines. It is const, so no enemy can alter the states the others
    // share.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Enemy");
        c->AddTrigger("Hurt").AddTrigger("Fire").AddTrigger("Die");
        c->AddBool("Telling");  // a turret's tell
        c->AddState("Idle", 1.0f, true);
        c->AddState("Fire", 0.3f);
        c->AddState("Hurt", 0.4f);
        c->AddState("Die", 1.5f);
        // Death can interrupt whatever is playing. ToSelf(false) keeps a repeated "Die" from
        // restarting the clip, and no transition leads out of the state.
        c->AddAnyStateTransition("Die").If("Die").ToSelf(false);
        // Hurt is entered from Idle alone, so a hit doesn't cut off a machine's firing clip.
        c->AddTransition("Idle", "Hurt").If("Hurt");
        c->AddTransition("Idle", "Fire").If("Fire");
        // Shots that follow each other faster than the 0.3 s clip start it again instead of
        // waiting for its end.
        c->AddTransition("Fire", "Fire").If("Fire");
        c->AddTransition("Hurt", "Idle").ExitTime(1.0f);
        c->AddTransition("Fire", "Idle").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

// What a soldier attacks with besides guns.
enum class Arm { Guns, Flame, Melee };

// Every kind but Flammer and Melee maps to Guns, machines included, so the answer says something
// useful only for soldier bodies.
Arm ArmOf(EnemyType type) {
    if (type == EnemyType::Flammer) return Arm::Flame;
    if (type == EnemyType::Melee) return Arm::Melee;
    return Arm::Guns;
}

// The three variants share parameter and state names, so a soldier can be driven alike whatever it
// attacks with. They differ in how "Shoot" begins and ends, and in the events that end a melee
// swing.
std::shared_ptr<const engine::AnimatorController> MakeSoldierAnimatorController(Arm arm) {
    auto c = std::make_shared<engine::AnimatorController>(arm == Arm::Flame   ? "SoldierFlamer"
                                                          : arm == Arm::Melee ? "SoldierMelee"
                                                                              : "Soldier");
    c->AddFloat("Forward").AddFloat("Right").AddFloat("Up").AddFloat("Posture").AddFloat("Speed");
    c->AddFloat("JumpSpeed", 1.0f).AddBool("Climbing").AddBool("Air").AddBool("Shooting");
    c->AddTrigger("Roll").AddTrigger("Jump").AddTrigger("Hurt").AddTrigger("Fire").AddTrigger("Die");
    // Locomotion: a blend of the movement values and the posture.
    c->AddState(drennvale::CEnemyController::kMovingStateName, 1.0f, true);
    // A gunshot is a short clip played once per shot, a flame loops for as long as it is held, and
    // a swing plays once and reports its end.
    switch (arm) {
        case Arm::Guns: c->AddState("Shoot", 0.3f); break;
        case Arm::Flame: c->AddState("Shoot", 1.0f, true); break;
        // The blade is live until the end of the swing.
        case Arm::Melee: c->AddState("Shoot", 0.8f).AddEvent(0.9f, drennvale::CEnemyMelee::kOnMeleeAttackEnd); break;
    }
    // For melee soldiers the event added below also fires when the hit lands during locomotion,
    // with no swing under way.
    engine::AnimatorState& hurt = c->AddState("Take_damage", 0.4f);
    // A hit cuts a swing short, and its blade with it.
    if (arm == Arm::Melee) hurt.AddEvent(0.0f, drennvale::CEnemyMelee::kOnMeleeAttackEnd);
    c->AddState("Roll", 0.5f);
    // Take-off a little into the clip; the rest plays at JumpSpeed for about the flight's 0.8 s.
    c->AddState("Jump", 1.8f)
        .SetSpeedParameter("JumpSpeed")
        .AddEvent(0.15f, drennvale::CEnemyController::kOnJumpStarted);
    // Loops because a fall has no fixed length; the "Air" flag alone ends it.
    c->AddState("Air", 1.0f, true);
    c->AddState("Die", 1.5f);

    const char* moving = drennvale::CEnemyController::kMovingStateName;
    c->AddAnyStateTransition("Die").If("Die").ToSelf(false);
    // Locomotion is the one way into Air, so a soldier that is shooting or hurt gets there only
    // after returning to locomotion.
    c->AddTransition(moving, "Air").If("Air");
    c->AddTransition("Air", moving).IfNot("Air");
    c->AddTransition(moving, "Take_damage").If("Hurt");
    // Unlike a machine, a soldier is also interrupted while attacking. Roll, Jump and Air have no
    // such transition, so a hit doesn't break them off.
    c->AddTransition("Shoot", "Take_damage").If("Hurt");
    c->AddTransition("Take_damage", moving).ExitTime(1.0f);
    // The flame follows the "Shooting" flag: it starts when the flag is set and stops when it
    // clears. The other soldiers start on the "Fire" trigger and leave when the clip has run out.
    if (arm == Arm::Flame) {
        c->AddTransition(moving, "Shoot").If("Shooting");
        c->AddTransition("Shoot", moving).IfNot("Shooting");
    } else {
        c->AddTransition(moving, "Shoot").If("Fire");
        // Left out for melee, so a second "Fire" can't rewind a swing before it reaches its end
        // event.
        if (arm == Arm::Guns) c->AddTransition("Shoot", "Shoot").If("Fire");
        c->AddTransition("Shoot", moving).ExitTime(1.0f);
    }
    c->AddTransition(moving, "Roll").If("Roll");
    c->AddTransition("Roll", moving).ExitTime(1.0f);
    c->AddTransition(moving, "Jump").If("Jump");
    c->AddTransition("Jump", moving).ExitTime(1.0f);
    return c;
}

// The parachute's own animation: opened by "Idle", faded out by "FadeOut".
std::shared_ptr<const engine::AnimatorController> ParachuteAnimatorController() {
    // The usual path is Closed, Idle, FadeOut, Gone. Idle can be entered from any state, so a
    // chute that is already Gone can be opened again.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Parachute");
        c->AddTrigger("Idle").AddTrigger("FadeOut");
        c->AddState("Closed", 1.0f, true);
        c->AddState("Idle", 1.0f, true);
        c->AddState("FadeOut", 1.0f);
        c->AddState("Gone", 1.0f, true);
        c->AddAnyStateTransition("Idle").If("Idle").ToSelf(false);
        c->AddTransition("Idle", "FadeOut").If("FadeOut");
        c->AddTransition("FadeOut", "Gone").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

// Pass false for models, markers and effects, which then get neither the enemy layer nor its tag.
// Bones, turrets and hit parts keep the default, so colliders placed on them count as enemy.
GameObject* Child(const char* name, Transform* parent, const Vector3& localPosition, bool enemyLayer = true) {
    GameObject* child = GameObject::Create(name, parent);
    child->transform()->SetLocalPosition(localPosition);
    if (enemyLayer) {
        child->SetLayer(Const::LAYER_ENEMY);
        child->SetTag(std::string(Const::TAG_ENEMY));
    }
    return child;
}

// Sets the size only; the hulls, whose boxes sit off their object's origin, set the center
// themselves.
engine::BoxCollider* Box(GameObject* owner, const Vector3& size) {
    auto* box = owner->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

// Returns the new bone so that the next one can be hung from it. The animator must already exist,
// since the role is recorded there.
Transform* Bone(engine::Animator* animator, HumanBodyBones role, const char* name, Transform* parent,
                const Vector3& localPosition) {
    Transform* bone = Child(name, parent, localPosition)->transform();
    animator->SetBoneTransform(role, bone);
    return bone;
}

// The child's name is relied on later: AddVehicle looks up "Model" to give a flyer's movement its
// target.
void AddModel(GameObject* root, EnemyType type, bool skinned) {
    GameObject* model = Child("Model", root->transform(), Vector3::zero, false);
    // The casts give both branches of the conditional the same pointer type.
    engine::Renderer* renderer =
        skinned ? static_cast<engine::Renderer*>(model->AddComponent<engine::SkinnedMeshRenderer>())
                : static_cast<engine::Renderer*>(model->AddComponent<engine::MeshRenderer>());
    renderer->SetSharedMaterial(
        engine::Material::Make(engine::Shader::Find("Mobile/Diffuse"), "Enemy_" + drennvale::ToString(type)));
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> SoldierAnimatorController(EnemyType type) {
    // The entries must stand in the order of Arm's values, because the value is the index: Flammer
    // gives Arm::Flame, which is 1, and so the second controller. All three are made on the first
    // call, whichever kind asks.
    static const std::shared_ptr<const engine::AnimatorController> controllers[] = {
        MakeSoldierAnimatorController(Arm::Guns), MakeSoldierAnimatorController(Arm::Flame),
        MakeSoldierAnimatorController(Arm::Melee)};
    return controllers[static_cast<int>(ArmOf(type))];
}

namespace {

// Goes on every soldier body, whatever its weapon. The chute has its own animator and starts
// inactive, so it stays out of sight until something activates it.
void AddParachute(GameObject* root) {
    auto* air = root->AddComponent<drennvale::CEnemyAir>();
    GameObject* chute = Child("Parachute", root->transform(), {0.0f, 2.4f, 0.0f}, false);
    chute->AddComponent<engine::Animator>()->SetController(ParachuteAnimatorController());
    chute->SetActive(false);
    air->parachute = chute;
}

// The particles and the sound share the nozzle child, so both come from the weapon and not from
// the soldier's feet.
void AddFlamethrower(GameObject* root) {
    root->AddComponent<drennvale::UIHazardObject>();
    auto* flamer = root->AddComponent<drennvale::CEnemyFlamethrower>();
    GameObject* nozzle = Child("Flame", root->transform(), {0.2f, 1.3f, 0.6f}, false);
    auto* flame = nozzle->AddComponent<engine::ParticleSystem>();
    // The flame reaches about speed x lifetime = 4 units ahead of the nozzle.
    auto& main = flame->main();
    main.duration = 1.0f;
    main.loop = true;
    main.startLifetime = 0.5f;
    main.startSpeed = 8.0f;
    main.startSize = 0.5f;
    // In world space, flames already in the air keep their course when the soldier turns or walks,
    // instead of swinging with the nozzle.
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    main.maxParticles = drennvale::CEnemyFlamethrower::kMaxParticles;
    main.playOnAwake = false;
    // At 60 particles a second living 0.5 s each, about 30 are alive at once. A limit below that
    // in kMaxParticles would thin the stream.
    flame->emission().rateOverTime = 60.0f;
    // A narrow cone: 4 units out, 5 degrees spread the particles by about 0.35, so with the radius
    // their centers stay within roughly 0.4 of the axis.
    flame->shape().angle = 5.0f;
    flame->shape().radius = 0.05f;
    auto* sound = nozzle->AddComponent<engine::AudioSource>();
    sound->loop = true;
    sound->playOnAwake = false;
    sound->spatialBlend = 1.0f;
    // A missing clip is tolerated: the source is then left without one and the enemy is still
    // built.
    if (const auto clip = engine::Resources::Clip("FlameLoop")) sound->clip = *clip;
    flamer->flamethower = flame;
    flamer->flameSfx = sound;
}

void AddMelee(GameObject* root) {
    auto* melee = root->AddComponent<drennvale::CEnemyMelee>();
    // The swing's reach in front of the body, live only while a swing is.
    GameObject* blade = Child("Blade", root->transform(), {0.0f, 1.0f, 1.0f}, false);
    blade->SetLayer(Const::LAYER_MELEE);
    // Centered 1.0 ahead and 1.0 up, the box covers 0.2 to 1.8 in front of the root and 0.3 to 1.7
    // in height.
    auto* trigger = Box(blade, {0.8f, 1.4f, 1.6f});
    trigger->SetIsTrigger(true);
    // Off from the start, so the blade can't touch anything before the first swing.
    trigger->SetEnabled(false);
    melee->weapon = blade->AddComponent<drennvale::MeleeWeapon>();
}

// Builds the body with its colliders; returns the head collider (none for machines).
engine::Collider* BuildBody(GameObject* root, engine::Animator* animator, Body body) {
    Transform* r = root->transform();
    switch (body) {
        case Body::Soldier: {
            // The body capsule comes first: it is the collider death switches off.
            auto* capsule = root->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(0.35f);
            capsule->SetHeight(1.5f);
            capsule->SetCenter({0.0f, 0.75f, 0.0f});
            // Each position is relative to the bone before it, so the heights add up: hips 1.0,
            // spine 1.15, chest 1.35, neck 1.6, head 1.72.
            Transform* hips = Bone(animator, HumanBodyBones::Hips, "Hips", r, {0.0f, 1.0f, 0.0f});
            Transform* spine = Bone(animator, HumanBodyBones::Spine, "Spine", hips, {0.0f, 0.15f, 0.0f});
            Transform* chest = Bone(animator, HumanBodyBones::Chest, "Chest", spine, {0.0f, 0.2f, 0.0f});
            Transform* neck = Bone(animator, HumanBodyBones::Neck, "Neck", chest, {0.0f, 0.25f, 0.0f});
            Transform* head = Bone(animator, HumanBodyBones::Head, "Head", neck, {0.0f, 0.12f, 0.0f});
            // The sphere spans 1.54 to 1.90 in height, just above the capsule's top at 1.5. The
            // two don't overlap in this pose, so a hit on the head isn't also one on the body.
            auto* sphere = head->gameObject()->AddComponent<engine::SphereCollider>();
            sphere->SetRadius(0.18f);
            return sphere;
        }
        case Body::Vehicle: {
            auto* hull = Box(root, {2.4f, 1.4f, 4.4f});
            hull->SetCenter({0.0f, 0.8f, 0.0f});
            // The name has to match the mount given in the gun table. The pivot at 1.8 lies a
            // little above the hull, whose top is at 1.5.
            Child("Turret", r, {0.0f, 1.8f, 0.0f});
            return nullptr;
        }
        case Body::Flyer: {
            auto* hull = Box(root, {1.8f, 1.6f, 4.0f});
            // A flyer's origin is the middle of its hull, while ground machines have theirs at the
            // bottom. Heights in the table's flyer rows are therefore measured from the hull's
            // center.
            hull->SetCenter({0.0f, 0.0f, 0.0f});
            return nullptr;
        }
        case Body::Turret: {
            auto* base = Box(root, {1.4f, 1.2f, 1.4f});
            base->SetCenter({0.0f, 0.6f, 0.0f});
            Child("Turret", r, {0.0f, 1.4f, 0.0f});
            return nullptr;
        }
    }
    // Reached only for a value outside the four enumerators; the enemy then has no collider from
    // here and no head.
    return nullptr;
}

// Searches the root's direct children only and returns the first match. An empty or unknown name
// gives the root itself, so a misspelt mount puts the gun on the body without any error.
Transform* FindPart(GameObject* root, const char* name) {
    if (!name || !*name) return root->transform();
    for (Transform* child : root->transform()->children())
        if (child->gameObject()->name() == name) return child;
    return root->transform();
}

// Adds one shooting component per gun. Components are added in table order, which is what pairs
// them with the definition's weapons, so reordering a row's guns swaps their weapons.
void AddGun(GameObject* root, const Gun& gun, int index) {
    auto* shooting = root->AddComponent<CEnemyShooting>();
    Transform* mount = FindPart(root, gun.mount);
    // Set only for a gun with a mount of its own; one on the body leaves the field at its default.
    if (mount != root->transform()) shooting->rotateTransform = mount;
    int m = 0;
    // The gun's index keeps names apart: the helicopter gets Muzzle0_0 and Muzzle0_1 for its first
    // gun and Muzzle1_0 for its second.
    for (const Vector3& muzzle : gun.muzzles) {
        const std::string name = "Muzzle" + std::to_string(index) + "_" + std::to_string(m++);
        shooting->bulletOrigins.emplace_back(Child(name.c_str(), mount, muzzle, false)->transform());
    }
    // The last warning: a glint at the first muzzle, off until the attack is near.
    GameObject* glint = Child(("PreFeedback" + std::to_string(index)).c_str(),
                              shooting->bulletOrigins.front()->transform(), Vector3::zero, false);
    auto* sprite = glint->AddComponent<engine::SpriteRenderer>();
    sprite->SetEnabled(false);
    shooting->preFeedbackMonos.emplace_back(sprite);
    if (gun.laser) {
        GameObject* tell = Child(("TellOrigin" + std::to_string(index)).c_str(),
                                 shooting->bulletOrigins.front()->transform(), {0.0f, 0.0f, 0.05f}, false);
        shooting->tellOrigin = tell->transform();
        // Looked up while the enemy is being built, so the laser template must be registered by
        // then.
        shooting->laserPrefab = engine::Templates::Find(kEnemyLaserTemplate);
    }
}

// How a vehicle of the kind drives: a tank turns on the spot and aims its turret, a car steers as it goes,
// a helicopter faces the player with its body and may fly sideways.
void TuneVehicle(drennvale::CEnemyVehicle* vehicle, EnemyType type) {
    // Fields a case doesn't mention keep the component's defaults; the tank, for one, leaves all
    // three flags alone.
    switch (type) {
        case EnemyType::Tank:
            vehicle->moveSpeed = 3;
            vehicle->acceleration = 2;
            vehicle->rotationSpeed = 40;
            vehicle->angularAcceleration = 40;
            break;
        case EnemyType::ArmoredCar:
            vehicle->moveSpeed = 5;
            vehicle->acceleration = 3;
            vehicle->rotationSpeed = 60;
            vehicle->angularAcceleration = 80;
            vehicle->canMoveWhileRotating = true;
            break;
        // Helicopter and Chopper come here. A new ground vehicle needs its own case, or it would
        // turn and slide like a flyer.
        default:  // the flyers
            vehicle->moveSpeed = 6;
            vehicle->acceleration = 3;
            vehicle->rotationSpeed = 90;
            vehicle->angularAcceleration = 120;
            vehicle->lookWithBody = true;
            vehicle->canMoveSideways = true;
            vehicle->canMoveWhileRotating = true;
            break;
    }
}

// Appends the wheels in the order of zs, which the caller gives from back to front, so index 0 is
// the rearmost wheel.
void AddWheels(GameObject* root, std::vector<engine::Ref<Transform>>& wheels, const char* side, float x,
               const std::vector<float>& zs) {
    int i = 0;
    for (float z : zs) {
        const std::string name = std::string("Wheel") + side + std::to_string(i++);
        wheels.emplace_back(Child(name.c_str(), root->transform(), {x, 0.4f, z}, false)->transform());
    }
}

// The tank's track shields double as the visible tracks, so this must run after the shields are
// built.
engine::Renderer* TrackRenderer(GameObject* root, const char* part) {
    Transform* track = FindPart(root, part);
    // FindPart answers with the root when the part is missing. Without this check the track's
    // renderer would land on the enemy itself.
    if (track == root->transform()) return nullptr;
    auto* renderer = track->gameObject()->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(engine::Material::Make(engine::Shader::Find("Mobile/Diffuse"), "Enemy_Track"));
    return renderer;
}

void AddVehicle(GameObject* root, const EnemySpec& spec) {
    TuneVehicle(root->AddComponent<drennvale::CEnemyVehicle>(), spec.type);
    if (spec.body == Body::Flyer) {
        auto* body = root->AddComponent<drennvale::CEnemyHelicopterMovement>();
        // The model must have been added before, or the root would be handed over in its place.
        body->targetTransform = FindPart(root, "Model");
    } else {
        auto* tracks = root->AddComponent<drennvale::CEnemyTankTracks>();
        // Both ground vehicles get the tracks component for its wheels, but only the tank has
        // track renderers. The tank has three wheels a side, the car two.
        const bool tracked = spec.type == EnemyType::Tank;
        const std::vector<float> zs = tracked ? std::vector<float>{-1.4f, 0.0f, 1.4f} : std::vector<float>{-1.3f, 1.3f};
        AddWheels(root, tracks->leftWheels, "Left", -1.3f, zs);
        AddWheels(root, tracks->rightWheels, "Right", 1.3f, zs);
        if (tracked) {
            tracks->leftTrackRenderer = TrackRenderer(root, "TrackLeft");
            tracks->rightTrackRenderer = TrackRenderer(root, "TrackRight");
        }
    }
    auto* engineSound = root->AddComponent<engine::AudioSource>();
    engineSound->loop = true;
    engineSound->spatialBlend = 1.0f;
    if (const auto clip = engine::Resources::Clip("VehicleEngine")) engineSound->clip = *clip;
    auto* sound = root->AddComponent<drennvale::CEnemyVehicleEngineSound>();
    sound->volumeRange = {0.4f, 1.0f};
    sound->pitchRange = {0.8f, 1.3f};
}

// The components are added in dependency order: the animator before the bones that register with
// it, the body before the health that takes its head collider, and the turret and hit parts before
// the guns and vehicle parts that look for them.
GameObject* BuildEnemy(const EnemySpec& spec) {
    GameObject* root = GameObject::Create(drennvale::ToString(spec.type));
    root->SetLayer(Const::LAYER_ENEMY);
    root->SetTag(std::string(Const::TAG_ENEMY));
    root->AddComponent<drennvale::PoolItem>();
    root->AddComponent<drennvale::CEnemy>()->eType = spec.type;

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(spec.body == Body::Soldier ? SoldierAnimatorController(spec.type)
                                                       : EnemyAnimatorController());
    engine::Collider* head = BuildBody(root, animator, spec.body);
    AddModel(root, spec.type, spec.body == Body::Soldier);

    const bool machine = spec.body != Body::Soldier;
    auto* health = root->AddComponent<CEnemyHealth>();
    // Null for machines, which have weak points in the table instead.
    health->headCollider = head;
    health->explode = machine;
    // A machine's blast carries its sound.
    health->dieSfx = machine ? Sfx::None : Sfx::VO_Pain;
    if (machine) health->deathPrefab = engine::Templates::Find(kWreckVfxTemplate);
    // The soldier's bar hangs 0.2 above the top of the head sphere at 1.90; machines share one
    // greater height.
    const float top = spec.body == Body::Soldier ? 2.1f : 2.8f;
    health->lifebarPivot = Child("LifeBarPivot", root->transform(), {0.0f, top, 0.0f}, false)->transform();
    // Weak points and shields are built alike, each as a child with its own box. The list a
    // collider goes into is what tells the health component which kind was hit.
    for (const Part& part : spec.weakPoints) {
        GameObject* p = Child(part.name, root->transform(), part.center);
        health->weakPointCollider.emplace_back(Box(p, part.size));
    }
    for (const Part& part : spec.shields) {
        GameObject* p = Child(part.name, root->transform(), part.center);
        health->shieldCollider.emplace_back(Box(p, part.size));
    }

    root->AddComponent<drennvale::DamageShading>();
    root->AddComponent<engine::Outline>();
    int index = 0;
    for (const Gun& gun : spec.guns) AddGun(root, gun, index++);
    // Flammer and Melee have no guns in the table, so the component added here is their only
    // attack. A turret gets no movement component; vehicles and flyers share AddVehicle.
    if (spec.body == Body::Soldier) {
        if (ArmOf(spec.type) == Arm::Flame) AddFlamethrower(root);
        if (ArmOf(spec.type) == Arm::Melee) AddMelee(root);
        AddParachute(root);
        root->AddComponent<drennvale::CEnemyController>();
    } else if (spec.body == Body::Turret) {
        root->AddComponent<drennvale::CEnemyTurret>();
    } else {
        AddVehicle(root, spec);
    }
    return root;
}

GameObject* BuildLaser() {
    GameObject* root = GameObject::Create("Laser");
    auto* line = root->AddComponent<engine::LineRenderer>();
    // Two points are enough for a straight beam; their positions aren't set here.
    line->SetPositionCount(2);
    root->AddComponent<drennvale::DrawLine>();
    return root;
}

// Sets the duration only and leaves the rest of the particle system at its defaults.
GameObject* BuildEffect(const char* name, float duration) {
    GameObject* root = GameObject::Create(name);
    auto* particles = root->AddComponent<engine::ParticleSystem>();
    particles->main().duration = duration;
    return root;
}

}  // namespace

// Registration builds its keys here as well, so a path from this function matches the registered
// one for every kind in the table.
std::string EnemyTemplatePath(EnemyType type) { return "Enemies/" + drennvale::ToString(type); }

// Collected from the table once, so a new row shows up here without a second list to maintain. The
// reference stays valid for the rest of the program.
const std::vector<EnemyType>& EnemyTemplateKinds() {
    static const std::vector<EnemyType> kinds = [] {
        std::vector<EnemyType> out;
        for (const EnemySpec& spec : Specs()) out.push_back(spec.type);
        return out;
    }();
    return kinds;
}

// The laser and the wreck effect are registered ahead of the enemies, whose builders look them up.
// Each enemy's lambda holds its own copy of the row.
void RegisterEnemyTemplates() {
    engine::Templates::Register(std::string(kEnemyLaserTemplate), BuildLaser);
    engine::Templates::Register(std::string(kFreezeVfxTemplate), [] { return BuildEffect("FreezeVfx", 1.0f); });
    engine::Templates::Register(std::string(kWreckVfxTemplate), [] { return BuildEffect("WreckVfx", 4.0f); });
    for (const EnemySpec& spec : Specs())
        engine::Templates::Register(EnemyTemplatePath(spec.type), [spec] { return BuildEnemy(spec); });
}

}  // namespace content

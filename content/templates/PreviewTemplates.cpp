/*
 * Builds the preview figures of the enemy kinds and registers one template for each row of a
 * table. A row pairs a kind with a body, and the body picks the animation, the builder and, for
 * machines, the movement settings. The lookup for whether a kind has a preview reads the same
 * table, so its answer and the registration agree. Animation controllers are built once per family
 * and shared by the figures that use them.
 */
#include "content/templates/PreviewTemplates.h"

#include <array>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/template/Templates.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/enemies/CEnemyController.h"
#include "game/enemies/CEnemyControllerSimulator.h"
#include "game/enemies/CEnemyVehicleSimulator.h"

namespace content {
namespace {

using drennvale::CEnemyControllerSimulator;
using drennvale::CEnemyVehicleSimulator;
using drennvale::EnemyType;
using engine::GameObject;
using engine::Vector3;

// The first two bodies go to the soldier builder and the rest to the vehicle builder. A new body
// needs a case in the vehicle switch, or an addition to the soldier test in the registration.
enum class Body { Soldier, FlameSoldier, Tank, Car, Flyer, Turret };

struct PreviewKind {
    EnemyType type;
    Body body;
};

// One row per kind. A second row for the same kind would have no effect, since the lookup returns
// the first match and the registration skips a path that is already taken.
constexpr std::array kPreviewKinds{
    PreviewKind{EnemyType::Soldier, Body::Soldier},      PreviewKind{EnemyType::Rocketeer, Body::Soldier},
    PreviewKind{EnemyType::Sniper, Body::Soldier},       PreviewKind{EnemyType::Grenader, Body::Soldier},
    PreviewKind{EnemyType::Gunner, Body::Soldier},       PreviewKind{EnemyType::ShotGun, Body::Soldier},
    PreviewKind{EnemyType::Flammer, Body::FlameSoldier}, PreviewKind{EnemyType::Melee, Body::Soldier},
    PreviewKind{EnemyType::Helicopter, Body::Flyer},     PreviewKind{EnemyType::Tank, Body::Tank},
    PreviewKind{EnemyType::ArmoredCar, Body::Car},       PreviewKind{EnemyType::Chopper, Body::Flyer},
    PreviewKind{EnemyType::TurretGatling, Body::Turret},
};

// A soldier preview's figure: the movement values, its pose states, the jump with its take-off event and
// the death. A flame is held through the "Shooting" bool, which makes the preview's attacks a loop.
std::shared_ptr<const engine::AnimatorController> SoldierPreviewAnimation(bool heldAttack) {
    auto c = std::make_shared<engine::AnimatorController>(heldAttack ? "SoldierPreviewHeld" : "SoldierPreview");
    c->AddFloat("Forward").AddFloat("Right").AddFloat("Up").AddFloat("Posture").AddFloat("Speed");
    // JumpSpeed starts at 1, so the jump plays at its normal pace until something sets another
    // value.
    c->AddFloat("JumpSpeed", 1.0f).AddBool("Climbing").AddBool("Air");
    c->AddTrigger("Roll").AddTrigger("Jump").AddTrigger("Fire").AddTrigger("Die");
    if (heldAttack) c->AddBool("Shooting");
    const char* moving = drennvale::CEnemyController::kMovingStateName;
    c->AddState(moving, 1.0f, true);
    // A held attack loops for as long as the bool stays set; a single shot is a short state that
    // plays once.
    c->AddState("Shoot", heldAttack ? 1.0f : 0.3f, heldAttack);
    c->AddState("Take_damage", 0.4f);
    c->AddState("Roll", 0.5f);
    c->AddState("Jump", 1.8f).SetSpeedParameter("JumpSpeed").AddEvent(0.15f, CEnemyControllerSimulator::kOnJumpStarted);
    c->AddState("Air", 1.0f, true);
    c->AddState("Die", 1.5f);
    // Death can interrupt whichever state is playing. ToSelf(false) keeps a repeated "Die" from
    // starting the fall over, and with no transition leading out, the figure stays in this state.
    c->AddAnyStateTransition("Die").If("Die").ToSelf(false);
    c->AddTransition(moving, "Air").If("Air");
    c->AddTransition("Air", moving).IfNot("Air");
    if (heldAttack) {
        c->AddTransition(moving, "Shoot").If("Shooting");
        c->AddTransition("Shoot", moving).IfNot("Shooting");
    } else {
        c->AddTransition(moving, "Shoot").If("Fire");
        // A new "Fire" during a shot restarts it. Without this transition, a shot asked for
        // halfway through the last one could not start until the figure was back in its moving
        // state.
        c->AddTransition("Shoot", "Shoot").If("Fire");
        c->AddTransition("Shoot", moving).ExitTime(1.0f);
    }
    c->AddTransition(moving, "Roll").If("Roll");
    c->AddTransition("Roll", moving).ExitTime(1.0f);
    c->AddTransition(moving, "Jump").If("Jump");
    c->AddTransition("Jump", moving).ExitTime(1.0f);
    return c;
}

// A machine's preview: a shot per "Fire" and the death.
std::shared_ptr<const engine::AnimatorController> VehiclePreviewAnimation() {
    auto c = std::make_shared<engine::AnimatorController>("VehiclePreview");
    c->AddTrigger("Fire").AddTrigger("Die");
    c->AddState("Idle", 1.0f, true);
    c->AddState("Shoot", 0.3f);
    c->AddState("Die", 1.5f);
    // Same rule as for the soldiers: reachable from every state, not restarted by a second
    // trigger, and without a way out.
    c->AddAnyStateTransition("Die").If("Die").ToSelf(false);
    c->AddTransition("Idle", "Shoot").If("Fire");
    c->AddTransition("Shoot", "Shoot").If("Fire");
    c->AddTransition("Shoot", "Idle").ExitTime(1.0f);
    return c;
}

// One looping state and no parameters, so the canopy needs no driving: showing or hiding the
// object is enough.
std::shared_ptr<const engine::AnimatorController> ParachutePreviewAnimation() {
    auto c = std::make_shared<engine::AnimatorController>("ParachutePreview");
    c->AddState("Open", 1.0f, true);
    return c;
}

// The three controllers are built together on the first call and live until the program ends.
// Figures can share them because they are handed out as const. Bodies other than the two soldier
// ones fall through to the machine's.
std::shared_ptr<const engine::AnimatorController> Shared(Body body) {
    static const std::shared_ptr<const engine::AnimatorController> soldier = SoldierPreviewAnimation(false);
    static const std::shared_ptr<const engine::AnimatorController> flamer = SoldierPreviewAnimation(true);
    static const std::shared_ptr<const engine::AnimatorController> machine = VehiclePreviewAnimation();
    if (body == Body::Soldier) return soldier;
    if (body == Body::FlameSoldier) return flamer;
    return machine;
}

GameObject* Child(const char* name, GameObject* parent, const Vector3& at) {
    GameObject* child = GameObject::Create(name, parent->transform());
    child->transform()->SetLocalPosition(at);
    return child;
}

// A bar above the figure, turned toward the view by its pivot.
engine::Image* AddLifeBar(GameObject* root, float height) {
    // The outer object sets the height and the inner one carries the image. Only the fill is
    // returned, for the preview to shrink horizontally as life drops.
    auto* fill = Child("Fill", Child("LifeBar", root, {0, height, 0}), Vector3::zero)->AddComponent<engine::Image>();
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    return fill;
}

GameObject* BuildSoldierPreview(const PreviewKind& kind) {
    GameObject* root = GameObject::Create("Preview " + drennvale::ToString(kind.type));
    root->AddComponent<engine::Animator>()->SetController(Shared(kind.body));
    GameObject* chute = Child("Parachute", root, {0, 2.4f, 0});
    chute->AddComponent<engine::Animator>()->SetController(ParachutePreviewAnimation());
    // The canopy stays hidden until it is switched on through the preview's `parachute` field.
    chute->SetActive(false);
    auto* preview = root->AddComponent<CEnemyControllerSimulator>();
    preview->enemyType = kind.type;
    preview->parachute = chute;
    preview->lifebar = AddLifeBar(root, 2.2f);
    return root;
}

GameObject* BuildVehiclePreview(const PreviewKind& kind) {
    GameObject* root = GameObject::Create("Preview " + drennvale::ToString(kind.type));
    root->AddComponent<engine::Animator>()->SetController(Shared(kind.body));
    auto* preview = root->AddComponent<CEnemyVehicleSimulator>();
    preview->enemyType = kind.type;
    preview->lifebar = AddLifeBar(root, 3.0f);
    switch (kind.body) {
        case Body::Tank:
            // The turret is a child of its own so that it can turn apart from the hull. Its
            // transform is handed to the preview, which has no other link to it here.
            preview->turret = Child("Turret", root, {0, 1.8f, 0})->transform();
            preview->moveSpeed = 3;
            preview->rotationSpeed = 30;
            preview->angularAcceleration = 45;
            break;
        case Body::Car:
            preview->turret = Child("Turret", root, {0, 1.8f, 0})->transform();
            preview->moveSpeed = 5;
            preview->rotationSpeed = 45;
            preview->angularAcceleration = 60;
            break;
        // No turret is made for this body, so the preview's `turret` field is left as the
        // component sets it.
        case Body::Flyer:
            // Flyers face the player with the whole body and drift sideways along their way.
            preview->lookWithBody = true;
            preview->canMoveSideways = true;
            preview->canMoveWhileRotating = true;
            preview->moveSpeed = 6;
            preview->rotationSpeed = 60;
            preview->angularAcceleration = 90;
            break;
        case Body::Turret:
            preview->turret = Child("Turret", root, {0, 1.4f, 0})->transform();
            preview->moveSpeed = 0;  // an emplacement only turns its gun
            break;
        // Soldier bodies are sent to the other builder by the registration. The cases are listed
        // so that the switch covers the whole enum.
        case Body::Soldier:
        case Body::FlameSoldier: break;
    }
    return root;
}

// The pointer leads into the constant table, so it stays valid for the whole run; null means that
// the kind has no preview.
const PreviewKind* Find(EnemyType type) {
    for (const PreviewKind& kind : kPreviewKinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

}  // namespace

// The path is formed without looking at the table, so a kind without a preview gets one too. Ask
// HasPreviewTemplate before relying on it.
std::string PreviewTemplatePath(EnemyType type) { return "Previews/" + drennvale::ToString(type); }

bool HasPreviewTemplate(EnemyType type) { return Find(type) != nullptr; }

void RegisterPreviewTemplates() {
    for (const PreviewKind& kind : kPreviewKinds) {
        const std::string path = PreviewTemplatePath(kind.type);
        // Paths already registered are left as they are, so a second call changes nothing.
        if (engine::Templates::Exists(path)) continue;
        const bool soldier = kind.body == Body::Soldier || kind.body == Body::FlameSoldier;
        // The lambda keeps its own copy of the row and of the soldier flag, so each template
        // builds the kind it was registered for.
        engine::Templates::Register(
            path, [kind, soldier] { return soldier ? BuildSoldierPreview(kind) : BuildVehiclePreview(kind); });
    }
}

}  // namespace content

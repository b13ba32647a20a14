/*
 * Puts together a small combat test scene in code: box colliders in lanes, two dummies, the player
 * with a camera rig, the stage's managers and the HUD. The scene manager calls the builder when
 * the registered scene is built. Objects are made in the order in which they are needed: templates
 * before instances, the player before the game state that points to it, and the HUD before the
 * input that needs its fire button.
 */
#include "content/scenes/CombatArena.h"

#include <memory>
#include <string>

#include "content/templates/CombatTemplates.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/template/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/InputDrag.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/core/utilities/Const.h"
#include "game/data/StageData.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "game/stage/hud/GUIReloadCTA.h"
#include "game/stage/hud/GUIReloadIndicator.h"
#include "game/stage/hud/UIWeapon.h"

namespace content {
namespace {

using drennvale::Const;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// The centre is the middle of the box, so a box resting on the ground needs a y of half its
// height. Yaw is in degrees about the vertical and turns the box around that centre.
GameObject* Box(const char* name, const Vector3& center, const Vector3& size, int layer, float yaw = 0.0f) {
    GameObject* box = GameObject::Create(name);
    box->SetLayer(layer);
    box->transform()->SetPosition(center);
    box->transform()->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    return box;
}

constexpr Vector3 kCoverSize{4.0f, 1.2f, 0.6f};
// Half of the 1.2 height, which puts the bottom of a cover at y = 0.
constexpr float kCoverCenterY = 0.6f;
// Half of the 0.6 depth is added to the face: 5.7 + 0.3 = 6.0. Changing the depth in kCoverSize
// means changing this 0.3 too, or the near face leaves kCoverFaceZ. This holds for the covers
// without yaw; a turned one pivots about the same centre.
constexpr float kCoverCenterZ = arena::kCoverFaceZ + 0.3f;

void BuildGeometry() {
    using namespace arena;
    // One unit thick around y = -0.5, so its top is at y = 0, and it reaches 60 units from the
    // origin along x and z.
    Box("Ground", {0.0f, -0.5f, 0.0f}, {120.0f, 1.0f, 120.0f}, Const::LAYER_DEFAULT);
    Box("CoverFront", {kStartFront.x, kCoverCenterY, kCoverCenterZ}, kCoverSize, Const::LAYER_COVER);
    Box("CoverAngled", {kStartAngled.x, kCoverCenterY, kCoverCenterZ}, kCoverSize, Const::LAYER_COVER, kAngledCoverYaw);
    // At 85 degrees the long side runs almost along z, so the box is 20 long instead of 4 to
    // stretch beside the lane.
    Box("CoverGlancing", {kStartGlancing.x, kCoverCenterY, kCoverCenterZ}, {20.0f, 1.2f, 0.6f}, Const::LAYER_COVER,
        kGlancingCoverYaw);
    Box("InvisibleCover", {kStartInvisible.x, kCoverCenterY, kCoverCenterZ}, kCoverSize, Const::LAYER_COVER_INVISIBLE);
    Box("CoverWall", {kStartWall.x, kCoverCenterY, kCoverCenterZ}, kCoverSize, Const::LAYER_COVER);
    // The face toward +z is the one that counts: 4.35 - 0.25 puts the centre at 4.1, and half of
    // the 0.5 depth brings the face back to 4.35. The lane starts at z = 4.6, a quarter unit in
    // front of it.
    Box("WallBehind", {kStartWall.x, 1.5f, kWallFaceZ - 0.25f}, {6.0f, 3.0f, 0.5f}, Const::LAYER_DEFAULT);

    // Markers of the lanes' start points, facing +z.
    const struct {
        const char* name;
        Vector3 position;
    } starts[] = {{"StartFront", kStartFront},         {"StartAngled", kStartAngled}, {"StartGlancing", kStartGlancing},
                  {"StartInvisible", kStartInvisible}, {"StartWall", kStartWall},     {"StartNoCover", kStartNoCover}};
    for (const auto& start : starts) GameObject::Create(start.name)->transform()->SetPosition(start.position);
}

// Returns the fire button's object, since the aiming input needs it; the other widgets are reached
// through their parent.
GameObject* BuildHud() {
    GameObject* hud = GameObject::Create("HUD");
    GameObject* fire = GameObject::Create("FireButton", hud->transform());
    fire->AddComponent<drennvale::GUIFireBtn>();
    GameObject::Create("Weapon", hud->transform())->AddComponent<drennvale::UIWeapon>();
    GameObject::Create("ReloadIndicator", hud->transform())->AddComponent<drennvale::GUIReloadIndicator>();
    GameObject::Create("ReloadCTA", hud->transform())->AddComponent<drennvale::GUIReloadCTA>();
    return fire;
}

}  // namespace

void BuildCombatArena() {
    // The player template stands for the whole set: if it is known, the others are taken as
    // registered too, and a second build doesn't register them again.
    if (!engine::Templates::Exists(kPlayerTemplate)) RegisterCombatTemplates();
    BuildGeometry();
    engine::Instantiate(kDummyTemplate, arena::kDummyNear, Quaternion::identity);
    engine::Instantiate(kDummyTemplate, arena::kDummyFar, Quaternion::identity);

    GameObject* player = engine::Instantiate(kPlayerTemplate, arena::kStartFront, Quaternion::identity);
    engine::Instantiate(kCameraRigTemplate);

    auto* game = GameObject::Create("Game")->AddComponent<drennvale::Game>();
    game->player = player->GetComponent<drennvale::CPlayerHealth>();
    // The stage's weapons lie beside the start until the run hands out the default one.
    const drennvale::WeaponType stageWeapons[] = {drennvale::WeaponType::Pistol, drennvale::WeaponType::Ak47};
    // The weapons are laid in a row behind the start: the pistol at x = 3 and the rifle at x = 4,
    // both at z = -3.
    float x = 3.0f;
    for (drennvale::WeaponType type : stageWeapons) {
        GameObject* weapon =
            engine::Instantiate(WeaponTemplatePath(type), Vector3(x, 0.2f, -3.0f), Quaternion::identity);
        game->weapons.emplace_back(weapon->GetComponent<drennvale::InteractiveWeapon>());
        x += 1.0f;
    }

    auto* stage = GameObject::Create("StageManager")->AddComponent<drennvale::StageManager>();
    // One stage with a single layout, whose player pose matches the place where the player was
    // instantiated above.
    auto layout = std::make_shared<drennvale::StageData>();
    layout->playerData.pos = arena::kStartFront;
    layout->playerData.rot = Vector3::zero;
    stage->stages = {{layout}};
    // The arena is no run: its stage manager only answers for the stage, it never starts or loads one.
    stage->SetEnabled(false);
    GameObject::Create("EnemiesManager")->AddComponent<drennvale::EnemiesManager>();
    GameObject::Create("AbilitiesManager")->AddComponent<drennvale::AbilitiesManager>();

    GameObject* fireButton = BuildHud();
    auto* input = GameObject::Create("InputDrag")->AddComponent<drennvale::InputDrag>();
    input->fireButton = fireButton;
    input->eventSystem = &engine::EventSystem::current();
}

// The build index comes from the caller and must not clash with one already in use.
void RegisterCombatArenaScene(int buildIndex) {
    engine::SceneManager::Register(buildIndex, std::string(kCombatArenaScene), BuildCombatArena);
}

}  // namespace content

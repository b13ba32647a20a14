/*
 * Assembles the playable stage whenever the scene is built. BuildStageScene registers the
 * templates that are still missing, then creates the ground, the player and the effects, the Game
 * object with its weapons, the managers with their pools, the popups, the fade, and last the HUD
 * and the aiming input. Later steps use the results of earlier ones: the HUD needs the game and
 * the popups, and the input needs the HUD's fire button. Objects are linked by setting fields
 * right after creation.
 */
#include "content/scenes/StageScene.h"

#include <string>

#include "content/scenes/StageCanvas.h"
#include "content/scenes/StagePopups.h"
#include "content/templates/CombatTemplates.h"
#include "content/templates/DataTemplates.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/FoundationTemplates.h"
#include "content/templates/ProjectileTemplates.h"
#include "content/templates/StageRunTemplates.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/template/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/InputDrag.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/core/effects/ImageFade.h"
#include "game/core/pools/PoolItem.h"
#include "game/core/sound/MixLevels.h"
#include "game/core/sound/MusicManager.h"
#include "game/core/utilities/Const.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/CollidersPool.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/EnemiesPool.h"
#include "game/stage/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/UIXPAndLevelBar.h"

namespace content {
namespace {

using drennvale::Const;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr int kEnemyPrewarm = 2;

// One template stands for its whole group in each check, so a group already registered by another
// scene is left alone. A group must therefore keep registering the template it is tested by. The
// foundation group has no check and is registered on each build, so it must bear repetition.
void RegisterTemplates() {
    if (!engine::Templates::Exists("_AssetManager")) RegisterDataTemplates();
    RegisterFoundationTemplates();
    if (!engine::Templates::Exists(kBallisticsTemplate)) RegisterProjectileTemplates();
    if (!engine::Templates::Exists(kPlayerTemplate)) RegisterCombatTemplates();
    if (!engine::Templates::Exists(kEnemyLaserTemplate)) RegisterEnemyTemplates();
}

// A fixed pool of `count` inactive items under one root; `fill` completes each item.
template <class Pool, class Fill>
Pool* BuildPool(const char* name, int count, Fill fill) {
    GameObject* root = GameObject::Create(name);
    for (int i = 0; i < count; ++i) {
        GameObject* item = GameObject::Create(std::string(name) + "Item", root->transform());
        item->AddComponent<drennvale::PoolItem>();
        fill(item);
    }
    // The pool component is added last, when every item exists and `fill` has completed it, so the
    // pool's start-up code can already rely on its children.
    return root->AddComponent<Pool>();
}

// Enemies are not created here: each entry pairs a template with a count and its kind. The
// templates must be registered before this runs, and the list is filled only after the component
// was added.
drennvale::EnemiesPool* BuildEnemiesPool() {
    GameObject* root = GameObject::Create("EnemiesPool");
    auto* pool = root->AddComponent<drennvale::EnemiesPool>();
    for (drennvale::EnemyType type : EnemyTemplateKinds())
        pool->enemiesPool.push_back({engine::Templates::Find(EnemyTemplatePath(type)), kEnemyPrewarm, type});
    return pool;
}

// The in-stage canvas with the run-level interface beside its HUD (the ability choice hides the HUD, and
// the bar keeps filling toward a next level meanwhile), the choice under the popups; returns the fire
// button the aiming input leaves alone.
GameObject* BuildHud(drennvale::Game* game, GameObject* popups) {
    // Both names looked up below must exist in the canvas that BuildStageCanvas makes, as the
    // results are used at once. Renaming "HUD" or "FireButton" there means changing it here too.
    GameObject* canvas = BuildStageCanvas(game);
    BuildRunLevelInterface(canvas->transform(), popups->transform());
    engine::Transform* hud = canvas->transform()->Find("HUD");
    return hud->Find("FireButton")->gameObject();
}

}  // namespace

void BuildStageScene() {
    // Comes first because everything below instantiates or finds templates by name.
    RegisterTemplates();
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top face lies at height 0, where the player is
    // placed. It reaches 200 to each side of the start.
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});

    GameObject* player = engine::Instantiate(kPlayerTemplate, Vector3::zero, Quaternion::identity);
    engine::Instantiate(kCameraRigTemplate);
    engine::Instantiate(kBallisticsTemplate);
    engine::Instantiate(kVfxTemplate);
    drennvale::MixLevels::Instance();
    // Its tracks are read from disk while the scene is built, not in the frame that first plays one.
    drennvale::MusicManager::Instance();

    auto* game = GameObject::Create("Game")->AddComponent<drennvale::Game>();
    game->player = player->GetComponent<drennvale::CPlayerHealth>();
    game->vfxHealPrefab = engine::Templates::Find(kHealVfxTemplate);
    game->vfxFreezePrefab = engine::Templates::Find(kFreezeVfxTemplate);
    // Every weapon the player may be given lies beside the start until the run hands out the default one.
    float x = 3.0f;
    // Walks the weapon kinds by number, both ends included, so the list follows the order of the
    // enum. A kind without a template is skipped before x advances and leaves no gap: the first
    // weapon found lies at x = 3, the next at 4.
    for (int t = static_cast<int>(drennvale::WeaponType::Pistol); t <= static_cast<int>(drennvale::WeaponType::M40);
         ++t) {
        const std::string path = WeaponTemplatePath(static_cast<drennvale::WeaponType>(t));
        if (!engine::Templates::Exists(path)) continue;
        GameObject* weapon = engine::Instantiate(path, Vector3(x, 0.2f, -3.0f), Quaternion::identity);
        // If nothing was instantiated, the list gets no empty entry, but the place in the row
        // stays free.
        if (weapon) game->weapons.emplace_back(weapon->GetComponent<drennvale::InteractiveWeapon>());
        x += 1.0f;
    }

    GameObject::Create("StageManager")->AddComponent<drennvale::StageManager>();
    auto* enemies = GameObject::Create("EnemiesManager")->AddComponent<drennvale::EnemiesManager>();
    enemies->pool = BuildEnemiesPool();
    // Each pooled box carries the wall tag, so code that asks for the tag treats it like any other
    // wall.
    BuildPool<drennvale::CollidersPool>("Colliders", kStageColliders, [](GameObject* item) {
        item->SetTag(std::string(Const::TAG_WALL));
        item->AddComponent<engine::BoxCollider>();
    });
    BuildStageRunObjects();  // barrels, targets and drops with their pools
    GameObject::Create("AbilitiesManager")->AddComponent<drennvale::AbilitiesManager>();
    GameObject* popups = BuildStagePopups()->gameObject();
    GameObject* fade = GameObject::Create("Fade");
    // In C++17 the right side of an assignment runs first, so the Image is on the object before
    // ImageFade is added.
    fade->AddComponent<drennvale::ImageFade>()->img = fade->AddComponent<engine::Image>();

    GameObject* fireButton = BuildHud(game, popups);
    auto* input = GameObject::Create("InputDrag")->AddComponent<drennvale::InputDrag>();
    input->fireButton = fireButton;
    input->eventSystem = &engine::EventSystem::current();
}

// Only hands over the function; the stage is built when the scene manager calls it. Index 2
// follows the start scene at 0 and the menu at 1.
void RegisterStageScene() {
    engine::SceneManager::Register(kStageSceneIndex, std::string(kStageScene), BuildStageScene);
}

}  // namespace content

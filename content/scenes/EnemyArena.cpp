/*
 * Extends the combat stage into an arena with enemies and gives each kind a route around the
 * player. BuildEnemyArena has to run first, because it registers the enemy templates and sets up
 * the stage whose managers the spawning code uses. SpawnArenaEnemies then walks the known kinds,
 * finds a chapter that defines each, picks a route and passes both to SpawnEnemy, which lists the
 * new enemy with the enemies manager. Routes are lists of way points whose first entry is also the
 * spawn position.
 */
#include "content/scenes/EnemyArena.h"

#include <string>

#include "content/scenarios/CombatScenario.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/StageRunTemplates.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/template/Templates.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/data/AssetManager.h"
#include "game/enemies/CEnemy.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/enemies/IEnemyController.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/Game.h"
#include "game/stage/hud/GUIHitIndicator.h"
#include "game/stage/hud/UIDamageTextPool.h"
#include "game/stage/hud/UILifeBar.h"
#include "game/stage/hud/UILifeBarPool.h"

namespace content {
namespace {

using drennvale::EnemyType;
using drennvale::EnemyWayPoint;
using engine::GameObject;
using engine::Vector3;
using Move = EnemyWayPoint::MovementType;
using Pose = EnemyWayPoint::PoseType;

constexpr int kLifeBars = 16;
constexpr int kDamageTexts = 16;
constexpr float kPostWait = 1000;  // seconds: a post is held for the whole fight

// Both values of waitTime get the same number, so the wait is fixed instead of varying from visit
// to visit.
EnemyWayPoint Point(const Vector3& at, Move reach, Pose shoot, float wait, bool shootAndMove = false) {
    EnemyWayPoint point;
    point.position = at;
    point.reachMode = reach;
    point.shootMode = shoot;
    point.waitTime = {wait, wait};
    point.shootAndMove = shootAndMove;
    return point;
}

// A way there and then back and forth between the last two points for as long as the enemy lives.
drennvale::StageEnemyData Loop(const Vector3& from, const Vector3& a, const Vector3& b, float wait) {
    // The way points are 0 = from, 1 = a, 2 = b. The last one sends the enemy to index 1, so the
    // path is from, a, b, a, b and so on, and the starting point is never visited again. A point
    // inserted before `a` would need a new goTo.
    drennvale::StageEnemyData entry;
    EnemyWayPoint back = Point(b, Move::Walk, Pose::Standing, wait, true);
    // The repeat count of -1 is what keeps the jump going without end; shooting while moving is on
    // for both ends of the loop.
    back.repeatCount = -1;
    back.goTo = 1;
    entry.wayPoints = {Point(from, Move::Walk, Pose::None, 0), Point(a, Move::Walk, Pose::Standing, wait, true), back};
    return entry;
}

// A walk (or run) from `from` to a post held for the whole fight; one point when both are the same.
drennvale::StageEnemyData Post(const Vector3& from, const Vector3& post, Move reach = Move::Walk,
                               Pose pose = Pose::Standing) {
    drennvale::StageEnemyData entry;
    // With equal points the walking leg is dropped, leaving one way point that is both the spawn
    // place and the post. The test is for an exact zero distance, so even a tiny offset yields two
    // points.
    if ((post - from).sqrMagnitude() > 0) entry.wayPoints.push_back(Point(from, Move::Walk, Pose::None, 0));
    entry.wayPoints.push_back(Point(post, reach, pose, kPostWait));
    return entry;
}

}  // namespace

void BuildEnemyArena() {
    // The combat stage comes first, as it creates the Game object that is fetched and written to
    // just below.
    BuildCombatStage();
    if (!engine::Templates::Exists(kEnemyLaserTemplate)) RegisterEnemyTemplates();
    drennvale::Game* game = drennvale::Game::Current();
    game->vfxFreezePrefab = engine::Templates::Find(kFreezeVfxTemplate);
    RegisterStageRunTemplates();
    engine::Instantiate(kDropManagerTemplate);  // with its pools, so kills drop as in a stage
    GameObject* bars = GameObject::Create("LifeBars");
    // The bars are made before the pool component is added to their parent, so they are already
    // its children when the pool starts.
    for (int i = 0; i < kLifeBars; ++i)
        GameObject::Create("LifeBar", bars->transform())->AddComponent<drennvale::UILifeBar>();
    bars->AddComponent<drennvale::UILifeBarPool>();
    GameObject* texts = GameObject::Create("DamageTexts");
    for (int i = 0; i < kDamageTexts; ++i) {
        GameObject* item = GameObject::Create("DamageText", texts->transform());
        // The right side of an assignment is evaluated first, so the Text is on the object before
        // the damage text component that points to it.
        item->AddComponent<drennvale::UIDamageText>()->text = item->AddComponent<engine::Text>();
    }
    texts->AddComponent<drennvale::UIDamageTextPool>();
    GameObject::Create("HitIndicator")->AddComponent<drennvale::GUIHitIndicator>();
}

// Chapters are tried from 0 upward and the first hit wins: a kind defined in chapters 2 and 4
// gives 2. The asset manager must exist before this is called.
int ShippedChapterOf(EnemyType type) {
    const drennvale::AssetManager* assets = drennvale::AssetManager::Instance();
    for (int chapter = 0; chapter < static_cast<int>(assets->enemyData.size()); ++chapter)
        if (assets->GetEnemyData(chapter, type)) return chapter;
    return -1;
}

drennvale::CEnemyHealth* SpawnEnemy(EnemyType type, const drennvale::StageEnemyData& entry, int chapter,
                                    std::shared_ptr<const drennvale::EnemyData> definition) {
    // An entry without way points puts the enemy at the origin.
    const Vector3 at = entry.wayPoints.empty() ? Vector3::zero : entry.wayPoints[0].position;
    GameObject* go = engine::Instantiate(EnemyTemplatePath(type), at, engine::Quaternion::identity);
    // A missing template and a template without a health component take the same way out, with an
    // error and null, before anything is listed.
    auto* health = go ? go->GetComponent<drennvale::CEnemyHealth>() : nullptr;
    if (!health) {
        engine::Log::Error("Enemy arena> no enemy template for ", drennvale::ToString(type));
        return nullptr;
    }
    // The chapter matters only when no definition is passed in; a given one is used as it is.
    if (!definition) definition = drennvale::AssetManager::Instance()->GetEnemyData(chapter, type);
    go->GetComponent<drennvale::CEnemy>()->Setup(definition);
    health->Revive();
    health->disableHurtAnimation = entry.disableHurtAnimation;
    // The controller is optional; an enemy without one is still set up and listed. The entry goes
    // in after the definition and the revival, so the route starts on an enemy that is ready.
    if (auto* controller = go->GetComponent<drennvale::IEnemyController>()) controller->SetEnemyData(entry);
    // Each enemy gets a spawner entry of its own holding just itself and its route, so the manager
    // can count it among the stage's living enemies.
    drennvale::EnemiesManager::EnemySpawner spawner;
    spawner.alive.emplace_back(health);
    spawner.stageEnemyData = entry;
    drennvale::EnemiesManager::Instance()->spawner.push_back(std::move(spawner));
    return health;
}

std::vector<drennvale::CEnemyHealth*> SpawnArenaEnemies(const Vector3& playerAt) {
    // Routes are laid out from the ground under the player, so the player's height is dropped. For
    // a player at (2, 1.5, 1) the base is (2, 0, 1), and the soldier runs from (-4, 0, 11) to
    // (-1.2, 0, 1).
    const Vector3 p(playerAt.x, 0.0f, playerAt.z);
    auto at = [&p](float x, float y, float z) { return p + Vector3(x, y, z); };
    auto routeOf = [&](EnemyType type) -> drennvale::StageEnemyData {
        switch (type) {
            // The riflemen close in on the flanks of the cover, where their scatter still finds the player.
            case EnemyType::Soldier: return Post(at(-6, 0, 10), at(-3.2f, 0, 0), Move::Run);
            case EnemyType::Rocketeer: return Post(at(5, 0, 18), at(4, 0, 13), Move::Walk, Pose::Crouching);
            // The same point twice makes a single way point: the sniper appears at its post and
            // doesn't walk.
            case EnemyType::Sniper: return Post(at(-6, 0, 16), at(-6, 0, 16));
            case EnemyType::Grenader: return Post(at(7, 0, 15), at(7, 0, 15));
            case EnemyType::Gunner: return Post(at(6, 0, 10), at(3.2f, 0, 0.3f));
            case EnemyType::ShotGun: return Post(at(-5, 0, 6), at(-2.2f, 0, -1.2f));
            // Up to the cover, within reach of a player who rises from it.
            case EnemyType::Flammer: return Post(at(-1, 0, 10), at(-0.4f, 0, 3.4f));
            case EnemyType::Melee: return Post(at(1, 0, 9), at(0.3f, 0, 1.7f));
            // Arrives from (-10, 6, 30) and then shuttles between x = 8 and x = -8 at z = 24, six
            // units up, with a wait of 2 at each end.
            case EnemyType::Helicopter: return Loop(at(-10, 6, 30), at(8, 6, 24), at(-8, 6, 24), 2);
            case EnemyType::Chopper: return Loop(at(-10, 3, 12), at(-5, 3, 2), at(-6, 3, -1), 3);
            case EnemyType::Tank: return Loop(at(-16, 0, 14), at(-9, 0, 2), at(-10, 0, -2), 4);
            case EnemyType::ArmoredCar: return Loop(at(12, 0, 14), at(4.5f, 0, 2), at(5, 0, -1.5f), 3);
            // Any kind not named above lands here too, so a new kind without a route stands still
            // beside the player.
            default: return Post(at(3.5f, 0, -1), at(3.5f, 0, -1));  // the turret on its mount
        }
    };
    std::vector<drennvale::CEnemyHealth*> spawned;
    for (EnemyType type : EnemyTemplateKinds()) {
        const int chapter = ShippedChapterOf(type);
        // A kind that no chapter defines is skipped silently, and one whose spawn fails is left
        // out, so the result can be shorter than the list of kinds and its index is not a kind.
        if (chapter < 0) continue;
        if (drennvale::CEnemyHealth* enemy = SpawnEnemy(type, routeOf(type), chapter)) spawned.push_back(enemy);
    }
    return spawned;
}

}  // namespace content

/*
 * Builds a fresh combat stage for each test that derives from it and gives the tests short ways to
 * put enemies into it and read the outcome. SetUp resets state kept in statics, builds the arena,
 * adds the drop manager and two HUD pools, then steps the engine until the player has settled in
 * cover. A test turns points into a route, spawns an enemy on it, steps the engine by kDt and
 * looks at drops, texts or bullets. The raw pointers are null until SetUp has filled them.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenarios/CombatScenario.h"
#include "content/scenes/EnemyArena.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/StageRunTemplates.h"
#include "engine/audio/AudioLog.h"
#include "engine/math/Random.h"
#include "engine/template/Templates.h"
#include "engine/ui/Text.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/BallisticManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/data/AssetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/enemies/CEnemy.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/enemies/IEnemyController.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/DropManager.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "game/stage/hud/UIDamageTextPool.h"
#include "game/stage/hud/UILifeBar.h"
#include "game/stage/hud/UILifeBarPool.h"

namespace content {

// The combat arena with the enemy templates, the stage's drop manager, life bars and floating texts; the
// player waits in cover at the front start. Enemies are spawned the way the stage's pools prepare them.
class EnemyStageTest : public ::testing::Test {
protected:
    // One frame of simulated time: 50 frames make a second, so a wait of 0.5 s is 25 frames.
    static constexpr float kDt = 0.02f;
    static constexpr int kLifeBars = 4;
    static constexpr int kTexts = 8;

    // The statics are reset and the random seed is fixed before the stage is built, so whatever
    // the build and the first frames draw comes from the same sequence in each test.
    void SetUp() override {
        drennvale::PlayerProfile::Reset();
        drennvale::GameProgress::kills = 0;
        drennvale::GameProgress::collectedItems.clear();
        drennvale::CEnemyHealth::ResetStatics();
        engine::Random::InitState(11);
        BuildCombatStage();
        // The laser template stands for the whole group: once it is registered, the enemy
        // templates count as present and are not registered again.
        if (!engine::Templates::Exists(kEnemyLaserTemplate)) RegisterEnemyTemplates();
        game = drennvale::Game::Current();
        game->vfxFreezePrefab = engine::Templates::Find(kFreezeVfxTemplate);
        game->EnemyCount = 10;
        RegisterStageRunTemplates();
        drops = engine::Instantiate(kDropManagerTemplate)->GetComponent<drennvale::DropManager>();

        engine::GameObject* bars = engine::GameObject::Create("LifeBars");
        // The bars exist before the pool component joins their parent. Nothing here hands them to
        // the pool; they are only placed beneath it.
        for (int i = 0; i < kLifeBars; ++i)
            engine::GameObject::Create("LifeBar", bars->transform())->AddComponent<drennvale::UILifeBar>();
        lifeBars = bars->AddComponent<drennvale::UILifeBarPool>();
        engine::GameObject* texts = engine::GameObject::Create("DamageTexts");
        for (int i = 0; i < kTexts; ++i) {
            engine::GameObject* item = engine::GameObject::Create("DamageText", texts->transform());
            // The right side of an assignment runs first since C++17, so the Text is added before
            // the UIDamageText that points to it.
            item->AddComponent<drennvale::UIDamageText>()->text = item->AddComponent<engine::Text>();
        }
        damageTexts = texts->AddComponent<drennvale::UIDamageTextPool>();
        enemies = drennvale::EnemiesManager::Instance();
        abilities = drennvale::AbilitiesManager::Instance();
        player = drennvale::CPlayer::Instance();
        engine.Step(kDt);
        // The bound of 300 frames, 6 s, keeps a player who does not reach cover from hanging the
        // test.
        for (int i = 0; i < 300 && player->controller->state() != drennvale::CPlayerController::PlayerState::Covering;
             ++i)
            engine.Step(kDt);
        // Forgets the sounds logged during the build and the walk to cover, so a test finds only
        // those of its own frames.
        engine::AudioLog::Clear();
    }
    // Runs while the engine member is still alive, because gtest destroys the fixture object only
    // after TearDown.
    void TearDown() override { drennvale::CEnemyHealth::ResetStatics(); }

    // Keeps the order of the points and sets only their positions; the other fields of each
    // waypoint stay at their defaults.
    static drennvale::StageEnemyData Route(std::vector<engine::Vector3> points) {
        drennvale::StageEnemyData route;
        for (const engine::Vector3& p : points) {
            drennvale::EnemyWayPoint point;
            point.position = p;
            route.wayPoints.push_back(point);
        }
        return route;
    }

    // Takes an enemy of the kind out of nowhere as the stage's pool would: placed and activated, its
    // definition assigned, revived, the entry's hurt flag copied, its controller started on the entry.
    drennvale::CEnemyHealth* Spawn(drennvale::EnemyType type, const drennvale::StageEnemyData& entry, int chapter = 0,
                                   std::shared_ptr<const drennvale::EnemyData> definition = nullptr) {
        return SpawnEnemy(type, entry, chapter, std::move(definition));
    }

    drennvale::CEnemyHealth* SpawnAt(drennvale::EnemyType type, const engine::Vector3& at, int chapter = 0,
                                     std::shared_ptr<const drennvale::EnemyData> definition = nullptr) {
        return Spawn(type, Route({at}), chapter, std::move(definition));
    }

    // The chapter's definition of the kind with other hit points.
    static std::shared_ptr<drennvale::EnemyData> Sturdy(drennvale::EnemyType type, int hp, int chapter = 0) {
        // Works on a copy, so the asset manager's own definition keeps its hit points for later
        // spawns. The kind must exist in the chapter, as the result of the lookup is dereferenced.
        auto copy =
            std::make_shared<drennvale::EnemyData>(*drennvale::AssetManager::Instance()->GetEnemyData(chapter, type));
        copy->hp = hp;
        return copy;
    }

    // Drops of a kind shown once the bursts of the kills so far are out (0.2 s on).
    int DropsAfterBursts(drennvale::DropType type) {
        // Moves the whole stage on by 10 frames, enemies and bullets included, so readings that
        // belong to the moment of the kill must be taken before this call.
        engine.StepFrames(10, kDt);
        return drops->CountActive(type);
    }

    // Texts on screen, in the pool's order.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> out;
        // Looks at the item's own flag and not at its parents'.
        for (const auto& item : damageTexts->items)
            if (item->gameObject()->activeSelf()) out.push_back(item->text->text());
        return out;
    }

    // Projectiles of a kind in flight.
    std::vector<drennvale::Bullet*> InFlight(drennvale::BulletType type) const {
        std::vector<drennvale::Bullet*> out;
        // Goes by the whole hierarchy, so a bullet beneath a switched-off parent is left out even
        // if its own flag is on.
        for (drennvale::Bullet* bullet : drennvale::Bullet::instances())
            if (bullet->bType == type && bullet->gameObject()->activeInHierarchy()) out.push_back(bullet);
        return out;
    }

    engine::Engine engine;
    drennvale::Game* game = nullptr;
    drennvale::DropManager* drops = nullptr;
    drennvale::UILifeBarPool* lifeBars = nullptr;
    drennvale::UIDamageTextPool* damageTexts = nullptr;
    drennvale::EnemiesManager* enemies = nullptr;
    drennvale::AbilitiesManager* abilities = nullptr;
    drennvale::CPlayer* player = nullptr;
};

}  // namespace content

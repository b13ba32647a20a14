/*
 * Blows up a barrel after a short random delay and passes the blast on to what lies within the
 * radius. Explode is the way in, also for neighbouring barrels, and starts Blast, which waits,
 * deals out force and damage in one pass and switches the object off. The exploding flag ties
 * these together and is cleared when the object is enabled again.
 */
#include "game/stage/ExplosiveBarrelScript.h"

#include <algorithm>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/world/GameObject.h"
#include "game/combat/CombatFx.h"
#include "game/core/utilities/Const.h"
#include "game/data/AssetManager.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/Game.h"
#include "game/stage/TargetScript.h"

namespace drennvale {

void ExplosiveBarrelScript::Explode() {
    if (exploding) return;
    // Set before the wait, so two barrels in reach of each other go off once each. If the blast
    // finds its own barrel, Explode does nothing for it.
    exploding = true;
    StopAllRoutines();
    StartRoutine(Blast());
}

void ExplosiveBarrelScript::OnDrawSelected(engine::PreviewDrawer& drawer) {
    Game* game = Game::Current();
    const float radius = game ? game->Data().barrelRadius : AssetManager::Instance()->gameData->barrelRadius;
    drawer.DrawWireSphere(transform()->position(), radius);
}

engine::Routine ExplosiveBarrelScript::Blast() {
    co_await engine::Seconds(engine::Random::Range(minTime, maxTime));
    const engine::Vector3 p = transform()->position();
    Game* game = Game::Current();
    // Without a run the defaults of a fresh GameData apply.
    const float radius = game ? game->Data().barrelRadius : GameData().barrelRadius;
    const float damage = game ? game->Data().barrelDamage : GameData().barrelDamage;
    std::vector<CEnemyHealth*> hurt;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(p, radius)) {
        if (!engine::IsAlive(collider)) continue;
        if (engine::Rigidbody* body = collider->GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(explosionForce * 50, p, radius);
        if (collider->CompareTag(Const::TAG_EXPLOSIVE_BARREL)) {
            if (auto* barrel = collider->GetComponent<ExplosiveBarrelScript>()) barrel->Explode();
        } else if (collider->CompareTag(Const::TAG_DUMMY_TARGET)) {
            if (auto* target = collider->GetComponent<TargetScript>()) target->isHit = true;
        } else if (collider->CompareTag(Const::TAG_ENEMY)) {
            CEnemyHealth* enemy = collider->GetComponentInParent<CEnemyHealth>();
            // An enemy built from several colliders turns up once per collider; the list lets only
            // the first one hurt it, while the push above still reaches each collider's body.
            if (!enemy || std::find(hurt.begin(), hurt.end(), enemy) != hurt.end()) continue;
            hurt.push_back(enemy);
            const engine::Vector3 at = collider->transform()->position();
            enemy->TakeDamage(at, engine::Vector3::Normalize(at - p), damage, nullptr, nullptr, true);
        }
    }
    CombatFx::PlayFlat(Sfx::VO_Surprise);
    CombatFx::ShowVfx(VfxType::BarrelExplosion, p, engine::Quaternion::Euler(-90, 0, 0));
    gameObject()->SetActive(false);
}

}  // namespace drennvale

/*
 * Tests a shot at the player with a single line cast, where hitting nothing means a free line.
 */
#include "game/enemies/EnemyWeapon.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayer.h"

namespace drennvale {

bool EnemyWeapon::LineOfFireToPlayer(const engine::Vector3& from) {
    static constexpr char kObstacleTag[] = "Obstacle";
    static constexpr int kLineOfFireMask = 1;  // the default layer only
    const CPlayer* player = CPlayer::Instance();
    const engine::Transform* aim = player ? player->target.get() : nullptr;
    if (!aim) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(from, aim->position(), hit, kLineOfFireMask)) return true;
    const engine::Collider* collider = hit.collider.get();
    // Just the reported hit is judged: an untagged collider there counts as free even when a
    // tagged one stands further along.
    return !collider || !collider->CompareTag(kObstacleTag);
}

}  // namespace drennvale

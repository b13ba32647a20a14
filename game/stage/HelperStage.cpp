/*
 * Works out the box a stage takes up from the markers below it and draws that box. Nothing is
 * cached: each call reads the markers again, so the box follows them as they are moved.
 */
#include "game/stage/HelperStage.h"

#include <algorithm>
#include <limits>

#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/stage/HelperManager.h"
#include "game/stage/HelperSpawnCollider.h"
#include "game/stage/HelperSpawnEnemy.h"
#include "game/stage/HelperSpawnPlayer.h"

namespace drennvale {

using engine::Vector3;

engine::Bounds HelperStage::GetBounds() const {
    // Reversed infinities let the first included point replace both corners without a special
    // case.
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    Vector3 min{kInfinity, kInfinity, kInfinity};
    Vector3 max{-kInfinity, -kInfinity, -kInfinity};
    bool any = false;
    auto include = [&](const Vector3& point) {
        min = Vector3::Min(min, point);
        max = Vector3::Max(max, point);
        any = true;
    };

    if (const HelperSpawnPlayer* start = gameObject()->GetComponentInChildren<HelperSpawnPlayer>())
        include(start->transform()->position());
    for (const HelperSpawnEnemy* enemy : gameObject()->GetComponentsInChildren<HelperSpawnEnemy>())
        for (const EnemyWayPoint& point : enemy->wayPoints) {
            // Route points are taken as stored; the marker's own transform does not enter.
            include(point.position);
            include(point.position + point.attackRelativePosition);
        }
    for (const HelperSpawnCollider* box : gameObject()->GetComponentsInChildren<HelperSpawnCollider>()) {
        const Vector3 half = box->transform()->lossyScale() * 0.5f;
        // Including both corners lets Min and Max sort them per axis, so a negative scale works
        // too.
        include(box->transform()->position() - half);
        include(box->transform()->position() + half);
    }
    // Without a point the corners would still be infinite and the centre not a number.
    if (!any) min = max = transform()->position();

    // Clamping changes the size but keeps the centre: markers from x = 0 to 80 give a centre of 40
    // and a size of 50, so the box covers 15 to 65.
    const Vector3 extent = max - min;
    const Vector3 size{std::clamp(extent.x, 4.0f, 50.0f), std::clamp(extent.y, 4.0f, 10.0f),
                       std::clamp(extent.z, 4.0f, 50.0f)};
    return {(min + max) * 0.5f, size * 0.5f};
}

void HelperStage::OnDrawSelected(engine::PreviewDrawer& drawer) {
    drawer.SetColor(HelperManager::Instance()->colorStage);
    const engine::Bounds bounds = GetBounds();
    drawer.DrawWireCube(bounds.center, bounds.size());
}

}  // namespace drennvale

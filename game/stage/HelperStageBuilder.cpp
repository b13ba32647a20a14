/*
 * Turns the stored data of a stage into a tree of marker objects, and draws such a tree. Build
 * creates a root with a HelperStage and puts the markers directly below it, where
 * HelperStage::GetBounds looks for them. PlaceMarker makes each object and sets its position and
 * rotation; what is special to a kind is filled in afterwards on the marker it returns. DrawAll
 * reaches the markers through their common preview interface.
 */
#include "game/stage/HelperStageBuilder.h"

#include <string>

#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/data/AssetManager.h"
#include "game/stage/HelperSpawnBarrel.h"
#include "game/stage/HelperSpawnCollider.h"
#include "game/stage/HelperSpawnEnemy.h"
#include "game/stage/HelperSpawnPlayer.h"
#include "game/stage/HelperSpawnTarget.h"
#include "game/stage/HelperStage.h"

namespace drennvale {

using engine::GameObject;
using engine::Quaternion;

namespace {

// Position and rotation are set relative to the parent. The scale is left alone, so a kind that
// needs one sets it afterwards.
template <class Marker>
Marker* PlaceMarker(const std::string& name, engine::Transform* parent, const engine::Vector3& position,
                    const engine::Vector3& euler) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    object->transform()->SetLocalRotation(Quaternion::Euler(euler));
    return object->AddComponent<Marker>();
}

// A setting added to both types has to be copied here too, or the marker keeps its default.
void CopyEntry(const StageEnemyData& entry, int chapter, HelperSpawnEnemy& marker) {
    marker.eType = entry.eType;
    marker.isCinematic = entry.isCinematic;
    marker.useParachute = entry.useParachute;
    marker.firstSpawnDelay = entry.firstSpawnDelay;
    marker.maxAliveUnitsInStage = entry.maxAliveUnitsInStage;
    marker.spawnCount = entry.spawnCount;
    marker.minAliveUnits = entry.minAliveUnits;
    marker.maxAliveUnits = entry.maxAliveUnits;
    marker.timeBetweenSpawns = entry.timeBetweenSpawns;
    marker.disableHurtAnimation = entry.disableHurtAnimation;
    marker.wayPoints = entry.wayPoints;
    // Only a named override is looked up, by chapter and name; otherwise the marker's pointer
    // stays null, which means none.
    if (!entry.enemyDataOverride.empty())
        marker.enemyDataOverride = AssetManager::Instance()->GetEnemyData(chapter, entry.enemyDataOverride);
}

}  // namespace

HelperStage* HelperStageBuilder::Build(const StageData& stage, int chapter, engine::Transform* parent) {
    GameObject* root = GameObject::Create(stage.name.empty() ? "Stage" : stage.name, parent);
    auto* helper = root->AddComponent<HelperStage>();
    engine::Transform* under = root->transform();

    PlaceMarker<HelperSpawnPlayer>("PlayerSpawn", under, stage.playerData.pos, stage.playerData.rot);
    for (std::size_t i = 0; i < stage.enemiesData.size(); ++i) {
        const StageEnemyData& entry = stage.enemiesData[i];
        // The first route point only places the marker object, with the origin standing in for an
        // empty route. The figures are drawn from wayPoints, so moving the object does not move
        // the route.
        const engine::Vector3 at = entry.wayPoints.empty() ? engine::Vector3::zero : entry.wayPoints[0].position;
        auto* marker = PlaceMarker<HelperSpawnEnemy>("Enemy " + std::to_string(i) + " " + ToString(entry.eType), under,
                                                     at, engine::Vector3::zero);
        CopyEntry(entry, chapter, *marker);
    }
    for (std::size_t i = 0; i < stage.colliderData.size(); ++i) {
        const ColliderData& box = stage.colliderData[i];
        auto* marker =
            PlaceMarker<HelperSpawnCollider>("Collider " + std::to_string(i), under, box.position, box.rotation);
        // The scale carries the box's size: both the box's preview and HelperStage::GetBounds read
        // it from the transform.
        marker->transform()->SetLocalScale(box.size);
        marker->cover = box.cover;
    }
    for (std::size_t i = 0; i < stage.barrelData.size(); ++i)
        PlaceMarker<HelperSpawnBarrel>("Barrel " + std::to_string(i), under, stage.barrelData[i].position,
                                       stage.barrelData[i].rotation);
    for (std::size_t i = 0; i < stage.targetData.size(); ++i)
        PlaceMarker<HelperSpawnTarget>("Target " + std::to_string(i), under, stage.targetData[i].position,
                                       stage.targetData[i].rotation);
    return helper;
}

// The previews share one drawer and its current colour, so a new marker kind has to set its colour
// before it draws, as the present ones do.
void HelperStageBuilder::DrawAll(const HelperStage& stage, engine::PreviewDrawer& drawer) {
    for (engine::DrawsSelectedPreview* preview :
         stage.gameObject()->GetComponentsInChildren<engine::DrawsSelectedPreview>())
        preview->OnDrawSelected(drawer);
}

}  // namespace drennvale

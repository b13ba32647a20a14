#pragma once
#include <vector>

#include "engine/data/Handles.h"
#include "engine/math/Color.h"
#include "engine/world/Object.h"
#include "game/core/singletons/AutoSingleton.h"
#include "game/data/Enums.h"
#include "game/stage/HelperEnemyPoses.h"

namespace drennvale {

// The palette of the level-design markers: their colours and meshes, and a pose set per enemy kind. The one
// placed in the loaded scenes, else an empty one with the defaults and no meshes.
class HelperManager : public AutoSingleton<HelperManager> {
public:
    struct EnemyPoses {
        EnemyType type = EnemyType::None;
        engine::Ref<HelperEnemyPoses> poses;
        engine::Color meshColor = engine::Color::white;  // colour of that kind's figures
    };

    engine::Color colorPlayer{0, 0, 1, 1};       // the player start; cover boxes
    engine::Color colorStage{1, 1, 1, 1};        // the stage bounds
    engine::Color colorCollider{0, 1, 0, 0.7f};  // boxes that are not cover
    engine::Color colorBarrel{0, 1, 0, 0.7f};
    engine::Color colorTarget{1, 1, 1, 1};
    engine::ModelHandle meshArrow;  // the direction arrows of the player start
    float sizeArrow = 5;
    engine::ModelHandle meshPlayer;
    float sizePlayer = 3;
    engine::ModelHandle meshCollider;  // a box, drawn as a wire mesh
    engine::ModelHandle meshBarrel;
    engine::ModelHandle meshTarget;
    std::vector<EnemyPoses> enemyPoses;  // the first entry is the default kind

    // The pose set of the kind, else the first entry's; null when there are no entries (or the entry's set is
    // gone).
    HelperEnemyPoses* GetEnemyPoseHelper(EnemyType enemyType) const;
    // The kind's figure colour; red when the kind has no entry.
    engine::Color GetEnemyColor(EnemyType enemyType) const;
};

}  // namespace drennvale

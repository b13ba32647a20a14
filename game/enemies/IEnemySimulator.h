#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/data/StageData.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace drennvale {

// A preview enemy that walks a stage entry's route for level design, without playing the stage.
class IEnemySimulator {
public:
    virtual ~IEnemySimulator() = default;

    virtual bool Dead() const = 0;
    // The object that carries the preview.
    virtual engine::GameObject* PreviewObject() const = 0;
    virtual void Simulate(float dt) = 0;
    virtual void SetEnemyData(const StageEnemyData& enemyData, const engine::Vector3& playerPos, int chapter,
                              const engine::Vector2& dieTimeRange) = 0;
    // Turns the preview's life bar toward the view and shows the life left.
    virtual void DrawLifeBar(engine::Camera* view) = 0;
};

}  // namespace drennvale

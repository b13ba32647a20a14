#pragma once

namespace engine {
class Camera;
}

namespace drennvale {

// A preview enemy that walks a stage entry's route for level design.
class IEnemySimulator {
public:
    virtual ~IEnemySimulator() = default;
    // Turns the preview's life bar toward the view and shows the life left.
    virtual void DrawLifeBar(engine::Camera* view) = 0;
};

}  // namespace drennvale

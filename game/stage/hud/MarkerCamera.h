#pragma once

namespace engine {
class Camera;
}

namespace drennvale {

// The camera the world markers are placed through: the stage's current camera, else the main camera.
engine::Camera* MarkerCamera();

}  // namespace drennvale

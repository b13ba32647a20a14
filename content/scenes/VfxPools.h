#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The stage scene's effect object: a VfxManager over one pool per effect kind, each holding its pooled
// effects (a particle burst apiece; explosions return to their pool by themselves). Returns its root.
engine::GameObject* BuildVfxPools(engine::Transform* parent = nullptr);

}  // namespace content

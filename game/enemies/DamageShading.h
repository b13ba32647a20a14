#pragma once
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/routine/Routine.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class Renderer;
class Shader;
}  // namespace engine

namespace drennvale {

// The one-frame flash of an enemy's model when it is hit: every renderer shows an additive copy of its
// material for a moment.
class DamageShading : public engine::Kestrane {
public:
    static constexpr float kFlashTime = 0.033f;
    static constexpr char kShaderName[] = "Mobile/Particles/Additive";

    std::vector<engine::Ref<engine::Renderer>> _renderers;
    std::vector<engine::MaterialPtr> originalMaterials;
    std::vector<engine::MaterialPtr> additiveMaterials;

    void Awake() override;
    void OnEnable() override;

    void OnShowDamage();

private:
    engine::Routine Flash();
    void Restore();
    static engine::Shader* DamageShader();
};

}  // namespace drennvale

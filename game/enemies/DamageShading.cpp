/*
 * Swaps an enemy's renderers to prepared material copies for a moment after a hit. Awake fills
 * three parallel lists in which one index means one renderer; Flash shows the additive entry,
 * waits and calls Restore. OnEnable restores as well, so an enemy that is switched on again starts
 * with its own look.
 */
#include "game/enemies/DamageShading.h"

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/world/GameObject.h"

namespace drennvale {

engine::Shader* DamageShading::DamageShader() {
    // Looked up on the first call and then shared by every instance.
    static engine::Shader* shader = engine::Shader::Find(kShaderName);
    return shader;
}

void DamageShading::Awake() {
    _renderers.clear();
    originalMaterials.clear();
    additiveMaterials.clear();
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(true)) {
        engine::MaterialPtr shared = renderer->sharedMaterial();
        if (!shared) continue;  // nothing to flash or restore
        engine::MaterialPtr additive = engine::Material::Copy(*shared);
        additive->SetShader(DamageShader());
        _renderers.emplace_back(renderer);
        originalMaterials.push_back(std::move(shared));
        additiveMaterials.push_back(std::move(additive));
    }
}

void DamageShading::OnEnable() { Restore(); }

void DamageShading::OnShowDamage() {
    // With no renderers listed, or on an inactive object, no routine is started.
    if (_renderers.empty() || !gameObject()->activeInHierarchy()) return;
    StartRoutine(Flash());
}

engine::Routine DamageShading::Flash() {
    for (size_t i = 0; i < _renderers.size(); ++i)
        if (engine::Renderer* renderer = _renderers[i].get()) renderer->SetMaterial(additiveMaterials[i]);
    co_await engine::Seconds(kFlashTime);
    Restore();
}

void DamageShading::Restore() {
    for (size_t i = 0; i < _renderers.size(); ++i)
        if (engine::Renderer* renderer = _renderers[i].get()) renderer->SetSharedMaterial(originalMaterials[i]);
}

}  // namespace drennvale

#pragma once
#include <optional>
#include <vector>

#include "engine/data/Handles.h"
#include "engine/graphics/Material.h"
#include "engine/world/Component.h"

namespace engine {

// Base of everything drawn. Headless it only keeps the render state: materials, enabled, visibility.
//
// Materials follow the usual engine's rule: `sharedMaterial` is the asset, possibly shared by many
// renderers; reading `material()` gives this renderer its own copy the first time (named
// "<name> (Instance)") and the same copy afterwards, so a tweak never leaks into other renderers.
class Renderer : public Behaviour {
public:
    // True while enabled, active in the hierarchy and on screen. Nothing decides "on screen" headless:
    // it stays true unless a test (or a future front end) says otherwise through SetVisible.
    bool isVisible() const { return isActiveAndEnabled() && m_OnScreen; }
    void SetVisible(bool onScreen) { m_OnScreen = onScreen; }

    MaterialPtr sharedMaterial() const { return m_Materials.empty() ? nullptr : m_Materials[0].material; }
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own copy of slot 0 (made on first access); nullptr without a material.
    MaterialPtr material();
    // Uses `material` as this renderer's own material in slot 0 (no copy is made).
    void SetMaterial(MaterialPtr material);

    std::vector<MaterialPtr> sharedMaterials() const;
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    // Own copies of every slot, made on first access like material().
    std::vector<MaterialPtr> materials();
    int materialCount() const { return static_cast<int>(m_Materials.size()); }

    // How many copies material()/materials() made: a renderer copying every frame is a leak.
    int instancedCount() const { return m_InstanceCount; }

private:
    struct Slot {
        MaterialPtr material;
        bool own = false;
    };
    MaterialPtr Own(Slot& slot);

    std::vector<Slot> m_Materials;
    bool m_OnScreen = true;
    int m_InstanceCount = 0;
};

class MeshRenderer : public Renderer {};

// Drawn from an animated skeleton; headless the same as any renderer, plus the mesh it shows.
class SkinnedMeshRenderer : public Renderer {
public:
    const ModelHandle& sharedMesh() const { return m_Mesh; }
    void SetSharedMesh(ModelHandle mesh) { m_Mesh = std::move(mesh); }

private:
    ModelHandle m_Mesh;
};

// Which mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    const ModelHandle& sharedMesh() const { return m_Mesh; }
    void SetSharedMesh(ModelHandle mesh) { m_Mesh = std::move(mesh); }

private:
    ModelHandle m_Mesh;
};

}  // namespace engine

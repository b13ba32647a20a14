#pragma once
#include "engine/math/Color.h"
#include "engine/world/Component.h"

namespace engine {

// Draws an outline or a see-through silhouette around the object's meshes, as recorded state.
class Outline : public Behaviour {
public:
    enum class Mode {
        OutlineAll,            // the whole mesh outlined, hidden parts too
        OutlineVisible,        // only where the mesh is visible
        OutlineHidden,         // only where it is hidden behind geometry
        OutlineAndSilhouette,  // outlined, and a flat colour where hidden
        SilhouetteOnly         // only a flat colour where hidden
    };

    Mode outlineMode() const { return m_Mode; }
    void SetOutlineMode(Mode value) { m_Mode = value; }
    const Color& outlineColor() const { return m_Color; }
    void SetOutlineColor(const Color& value) { m_Color = value; }
    float outlineWidth() const { return m_Width; }
    void SetOutlineWidth(float value) { m_Width = value < 0.0f ? 0.0f : value; }

private:
    Mode m_Mode = Mode::OutlineAll;
    Color m_Color = Color::white;
    float m_Width = 2.0f;
};

}  // namespace engine

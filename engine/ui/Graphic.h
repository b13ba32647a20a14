#pragma once
#include <memory>

#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas. Headless nothing is drawn: the colour and flags are recorded, and an
// enabled graphic with raycastTarget set takes pointer hits inside its rectangle.
class Graphic : public Behaviour {
public:
    const Color& color() const { return m_Color; }
    void SetColor(const Color& value) { m_Color = value; }
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }

    // The material it is drawn with; none draws with the canvas's default. Shared, never copied.
    const std::shared_ptr<Material>& material() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }
    // The texture it samples: none for a plain graphic.
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above this object.
    Canvas* canvas() const;
    // Colour alpha times the canvas groups above.
    float effectiveAlpha() const;
    // Drawn at all: enabled on an active object under an enabled canvas.
    bool isDrawn() const;
    // Whether a screen point (pixels) falls inside the rectangle (minimum edges inclusive).
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> m_Material;
    Color m_Color = Color::white;
    bool m_RaycastTarget = true;
};

}  // namespace engine

#pragma once
#include <utility>

#include "engine/data/Handles.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite drawn in a rectangle; a filled image shows only the fraction fillAmount of it.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const SpriteHandle& sprite() const { return m_Sprite; }
    void SetSprite(SpriteHandle sprite) { m_Sprite = std::move(sprite); }
    // The sprite's texture (named after it); none without a sprite.
    std::shared_ptr<Texture> mainTexture() const override;

    Type type() const { return m_Type; }
    void SetType(Type type) { m_Type = type; }
    // Always in [0, 1]; a NaN leaves the amount unchanged.
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float value);
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    // Which edge or corner the fill starts from (meaning depends on the method).
    int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool value) { m_FillClockwise = value; }
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool value) { m_PreserveAspect = value; }

private:
    SpriteHandle m_Sprite;
    Type m_Type = Type::Simple;
    float m_FillAmount = 1.0f;
    FillMethod m_FillMethod = FillMethod::Radial360;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};

}  // namespace engine

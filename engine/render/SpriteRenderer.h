/*
 * Stores which sprite to show, its colour and its two flip flags; the setters only record values
 * and trigger nothing else.
 */
#pragma once
#include <utility>

#include "engine/data/Handles.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Color.h"

namespace engine {

// Shows a sprite (by its handle; empty: none), as recorded state.
class SpriteRenderer : public Renderer {
public:
    const SpriteHandle& sprite() const { return m_Sprite; }
    // Taken by value and moved in, so a caller passing a temporary can hand over its handle
    // without a copy.
    void SetSprite(SpriteHandle sprite) { m_Sprite = std::move(sprite); }
    const Color& color() const { return m_Color; }
    void SetColor(const Color& value) { m_Color = value; }
    bool flipX() const { return m_FlipX; }
    void SetFlipX(bool value) { m_FlipX = value; }
    bool flipY() const { return m_FlipY; }
    void SetFlipY(bool value) { m_FlipY = value; }

private:
    SpriteHandle m_Sprite;
    Color m_Color = Color::white;
    bool m_FlipX = false;
    bool m_FlipY = false;
};

}  // namespace engine

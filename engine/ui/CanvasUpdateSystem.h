#pragma once
#include <vector>

#include "engine/world/EngineSystem.h"

namespace engine {

class Canvas;
class Graphic;
class ILayoutController;
class RectTransform;

// The interface toolkit's part of the frame: keeps the enabled canvases, graphics and layout
// controllers of the current engine, re-anchors the canvases when the screen changes (start of the
// frame) and runs the layout pass (end of the frame, after LateUpdate, as before drawing).
class CanvasUpdateSystem : public EngineSystem {
public:
    SystemOrder order() const override { return SystemOrder::Canvases; }
    // The current engine's (created on first use).
    static CanvasUpdateSystem& Get();
    // The current engine's when it already exists (never creates one while an engine shuts down).
    static CanvasUpdateSystem* Find();

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void Register(Graphic* graphic);
    void Unregister(Graphic* graphic);
    void Register(ILayoutController* controller);
    void Unregister(ILayoutController* controller);

    // Enabled graphics in the order they were enabled.
    const std::vector<Graphic*>& graphics() const { return m_Graphics; }
    const std::vector<Canvas*>& canvases() const { return m_Canvases; }

    // Lays out every enabled controller (nullptr), or those at and under `root`.
    void RebuildLayout(RectTransform* root);
    void ReanchorCanvases();

    void OnInput() override;
    void OnEndOfFrame() override;

private:
    struct Entry {
        ILayoutController* controller;
        int depth;
    };

    std::vector<Canvas*> m_Canvases;
    std::vector<Graphic*> m_Graphics;
    std::vector<ILayoutController*> m_Controllers;
    std::vector<Entry> m_Scratch;  // reused by each layout pass
    int m_ScreenWidth = -1;
    int m_ScreenHeight = -1;
};

}  // namespace engine

#pragma once

namespace engine {

// The order of the engine's systems within each phase of a frame, first to last. The one place that
// ranks them: a system returns its entry from order(), and no two share a rank.
//   input:        Input (device state) before EventSystem (pointer events), before the canvases' layout
//   fixed step:   Physics (contacts, triggers) before Routines (fixed-step waits)
//   after update: Particles before Routines (waits, delayed calls, task continuations)
//   end of frame: RenderState and Canvases before Routines (end-of-frame waits)
//   frame end:    Scenes (pending loads, after the deferred destroys)
enum class SystemOrder : int {
    Input,
    EventSystem,
    Physics,
    Cameras,
    Audio,
    Animators,
    RenderState,
    Canvases,
    Particles,
    Routines,
    Scenes,
};

}  // namespace engine

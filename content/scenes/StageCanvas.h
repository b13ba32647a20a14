#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace drennvale {
class Game;
}

namespace content {

// The in-stage canvas, portrait with a reference size of 1080 x 1920: the HUD (pause, crosshair, fire
// button, weapon and ammunition, reload indicator and prompt, hit indicator, rocket lock, the player's
// life bar), the counters, the stage-clear and perfect banners, the cover signs and the marker pools
// (floating texts, hazard markers, enemy life bars).
namespace stage_canvas {
inline constexpr int kHazardMarkers = 8;
inline constexpr int kLifeBars = 12;
inline constexpr int kDamageTexts = 24;
inline constexpr int kMagazineSlots = 30;
// Clip lengths of the banners and the moment the stage-clear banner asks for the perfect one.
inline constexpr float kStageClearClip = 2.5f;
inline constexpr float kTryPerfectAt = 0.6f;  // normalised time of the stage-clear clip
inline constexpr float kPerfectClip = 1.5f;
inline constexpr std::string_view kBannerState = "Show";
}  // namespace stage_canvas

// Builds the canvas into the scene being built and returns its root. With a run state, its player's
// life bar and hit-point text are wired to the canvas's own.
engine::GameObject* BuildStageCanvas(drennvale::Game* game = nullptr);

// The canvas as a template; its builder wires the run state of the loaded scenes, when there is one.
inline constexpr std::string_view kStageCanvasTemplate = "Canvas_Stage";
void RegisterStageCanvasTemplate();

}  // namespace content

#pragma once
#include <string_view>

namespace engine {
class Transform;
}

namespace content {

// Template paths of a run's drops, barrels, targets and the run-level interface.
inline constexpr std::string_view kDropXpTemplate = "Drops/XP";
inline constexpr std::string_view kDropBlueprintTemplate = "Drops/Blueprint";
inline constexpr std::string_view kDropItemTemplate = "Drops/Item";
inline constexpr std::string_view kDropHeartTemplate = "Drops/Heart";
// The drop manager with its four ring pools (sizes below).
inline constexpr std::string_view kDropManagerTemplate = "DropManager";
inline constexpr int kXpDropPoolSize = 48;
inline constexpr int kBlueprintDropPoolSize = 6;
inline constexpr int kItemDropPoolSize = 4;
inline constexpr int kHeartDropPoolSize = 12;

inline constexpr std::string_view kBarrelTemplate = "ExplosiveBarrel";
inline constexpr std::string_view kTargetTemplate = "Target";
// The ring pools of barrels and targets, kStagePropPoolSize of each.
inline constexpr std::string_view kBarrelsPoolTemplate = "BarrelsPool";
inline constexpr std::string_view kTargetsPoolTemplate = "TargetsPool";
inline constexpr int kStagePropPoolSize = 8;
// A target's clips and how long it stays down.
inline constexpr float kTargetClipLength = 0.3f;
inline constexpr float kTargetMinDownTime = 2.0f;
inline constexpr float kTargetMaxDownTime = 4.0f;

// The run-level interface: the bar, the ability choice popup (three buttons, inactive until opened), the
// banner of the chosen ability and the acquired-abilities panel (kAcquiredPanelItems items).
inline constexpr std::string_view kXPAndLevelBarTemplate = "UI/XPAndLevelBar";
inline constexpr std::string_view kLevelUpPopupTemplate = "UI/PopupLevelUp";
inline constexpr std::string_view kAbilityFeedbackTemplate = "UI/AbilityFeedback";
inline constexpr std::string_view kAcquiredAbilitiesTemplate = "UI/AcquiredAbilities";
inline constexpr int kAcquiredPanelItems = 12;

// Registers every template above (once per process).
void RegisterStageRunTemplates();

// Into the scene being built: the drop manager with its pools and the barrel and target pools.
void BuildStageRunObjects();
// Into the scene being built: the run-level bar, the ability banner and the acquired panel under the
// stage's canvas, and the ability choice under the stage's popup manager (which lists it when it wakes).
void BuildRunLevelInterface(engine::Transform* canvas, engine::Transform* popups);

}  // namespace content

/*
 * Shows a short reload text and replaces it with the instructions once the timer passes
 * instruccionsDelay. The object's own active flag is the showing state, and Show puts timer and
 * texts back to the start.
 */
#include "game/stage/hud/GUIReloadCTA.h"

#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/combat/CombatFx.h"

namespace drennvale {

void GUIReloadCTA::Awake() {
    SceneInstance::Awake();
    Hide();
}

bool GUIReloadCTA::IsShowing() const { return gameObject()->activeSelf(); }

void GUIReloadCTA::Show() {
    // Repeated calls while the prompt is up neither restart the delay nor replay the voice line.
    if (IsShowing()) return;
    timer = 0.0f;
    CombatFx::PlayFlat(Sfx::VO_Reload);
    if (engine::Text* text = reloadText.get()) text->SetEnabled(true);
    gameObject()->SetActive(true);
    if (engine::GameObject* help = instructions.get(); help && help->activeSelf()) help->SetActive(false);
}

void GUIReloadCTA::Hide() {
    if (IsShowing()) gameObject()->SetActive(false);
}

void GUIReloadCTA::Update() {
    timer += engine::Time::deltaTime();
    engine::GameObject* help = instructions.get();
    // Checking that the instructions are still hidden makes the swap happen once per showing.
    if (timer > instruccionsDelay && help && !help->activeSelf()) {
        if (engine::Text* text = reloadText.get()) text->SetEnabled(false);
        help->SetActive(true);
    }
}

}  // namespace drennvale

#pragma once
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace drennvale {

// The reload prompt shown when the player fires with an empty magazine: a short prompt that gives way
// to the instructions after a while.
class GUIReloadCTA : public SceneInstance<GUIReloadCTA> {
public:
    engine::Ref<engine::Text> reloadText;
    engine::Ref<engine::GameObject> instructions;
    float instruccionsDelay = 3.0f;
    float timer = 0.0f;

    void Awake() override;
    void Update() override;
    bool IsShowing() const;
    // Shows the prompt with its voice line; nothing when already showing.
    void Show();
    void Hide();
};

}  // namespace drennvale

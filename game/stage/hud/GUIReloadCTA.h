#pragma once
#include "game/core/singletons/SceneInstance.h"

namespace drennvale {

// The reload prompt shown when the player fires with an empty magazine.
class GUIReloadCTA : public SceneInstance<GUIReloadCTA> {
public:
    void Awake() override;
    bool IsShowing() const;
    // Shows the prompt with its voice line; nothing when already showing.
    void Show();
    void Hide();
};

}  // namespace drennvale

#pragma once
#include "game/core/singletons/SceneInstance.h"

namespace drennvale {

// The banner for a stage cleared without a hit taken.
class UIPerfect : public SceneInstance<UIPerfect> {
public:
    void Awake() override;
    // Restarts the banner with its voice line.
    void Show();
    void Hide();
};

}  // namespace drennvale

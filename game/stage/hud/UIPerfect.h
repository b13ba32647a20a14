#pragma once
#include "game/core/singletons/SceneInstance.h"

namespace drennvale {

// The perfect banner.
class UIPerfect : public SceneInstance<UIPerfect> {
public:
    void Awake() override;
    void Show();
    void Hide();
};

}  // namespace drennvale

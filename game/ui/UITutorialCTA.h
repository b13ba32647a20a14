#pragma once
#include "engine/world/Component.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "game/ui/CTAManager.h"

namespace drennvale {

// A first-run marker: shows `container` while any of its flags is on. A marker on a bottom-bar button
// also hides while the screen its flags lead to is the open one.
class UITutorialCTA : public engine::Kestrane {
public:
    CTAType type = static_cast<CTAType>(0);
    engine::Ref<engine::GameObject> container;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateCTA(bool cta);
    bool IsBottomBar() const { return HasAll(type, CTAType::bottom_bar); }

private:
    bool BottomBarCheck() const;
};

}  // namespace drennvale

#pragma once
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/world/GameObject.h"
#include "engine/world/MethodTable.h"

namespace drennvale {

// The game-services button: signs in or out, and shows the platform's signed-in state, refreshed every
// half second while enabled.
class GameServicesButton : public engine::Kestrane {
public:
    static constexpr float kRefreshPeriod = 0.5f;

    engine::Ref<engine::Graphic> buttonBackground;
    engine::Color connectedColor = engine::Color::green;
    engine::Color disconnectedColor = engine::Color::white;
    bool connected = true;  // the state last shown

    static const engine::MethodTable<GameServicesButton>& Methods();

    void OnEnable() override;
    void OnDisable() override;

    void OnClickGameServices();
    void UpdateInfo();
};

}  // namespace drennvale

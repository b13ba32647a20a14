#pragma once
#include "engine/world/Component.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "game/ui/AlertManager.h"

namespace drennvale {

// A badge: shows `alert` while any of its flags is on. Subscribes to the badge hub while enabled.
class UIAlertItem : public engine::Kestrane {
public:
    engine::Ref<engine::GameObject> alert;
    AlertType type = static_cast<AlertType>(0);

    void OnEnable() override;
    void OnDisable() override;

    void UpdateAlert(bool value);
};

}  // namespace drennvale

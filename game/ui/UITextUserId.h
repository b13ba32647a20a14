#pragma once
#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace drennvale {

// "User ID: " and the player's backend id, written when enabled.
class UITextUserId : public engine::Kestrane {
public:
    engine::Ref<engine::Text> userId;

    void OnEnable() override;
};

}  // namespace drennvale

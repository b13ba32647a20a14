#pragma once
#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace drennvale {

// "VERSION: v" and the application's version, written when enabled.
class UITextVersion : public engine::Kestrane {
public:
    engine::Ref<engine::Text> version;

    void OnEnable() override;
};

}  // namespace drennvale

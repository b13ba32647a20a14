#pragma once
#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace drennvale {

// The hard-currency amount as a plain number (no separators), rewritten when enabled and on request.
class UIHC : public engine::Kestrane {
public:
    engine::Ref<engine::Text> hcText;

    void OnEnable() override { Reload(); }
    void Reload();
};

}  // namespace drennvale

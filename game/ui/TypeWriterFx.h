#pragma once
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace drennvale {

// Reveals its label one character at a time inside a popup; a tap shows the rest at once, and once all is
// shown a tap-to-close hint appears and the next tap closes the popup. Waits are real time.
class TypeWriterFx : public engine::Kestrane {
public:
    float waitBetweenChars = 0.01f;
    engine::Ref<engine::Text> textTapToClose;
    engine::Ref<engine::Text> textFx;
    bool skipFx = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The tap on the text.
    void OnClickedText();

private:
    engine::Routine OnAnimateTypeWriter();
};

}  // namespace drennvale

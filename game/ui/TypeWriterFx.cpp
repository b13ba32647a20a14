/*
 * Runs the reveal as a routine that starts on each enable and stops on disable, so reopening types
 * the text from the beginning. The tap handler and the routine meet in `skipFx` and in the hint's
 * enabled state.
 */
#include "game/ui/TypeWriterFx.h"

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

void TypeWriterFx::Awake() { textFx = GetComponent<engine::Text>(); }

void TypeWriterFx::OnEnable() { StartRoutine(OnAnimateTypeWriter()); }

void TypeWriterFx::OnDisable() { StopAllRoutines(); }

void TypeWriterFx::OnClickedText() {
    const engine::Text* hint = textTapToClose.get();
    // The hint's visibility is the sign that the reveal is over; until then a tap only asks the
    // routine to finish.
    if (!hint || !hint->enabled()) {
        skipFx = true;
        return;
    }
    if (UIPopup* popup = GetComponentInParent<UIPopup>(true))
        popup->OnClickClose();
    else
        engine::Log::Error(gameObject()->name(), ": the typewriter text is not inside a popup; nothing to close");
}

engine::Routine TypeWriterFx::OnAnimateTypeWriter() {
    engine::Text* label = textFx.get();
    if (label) label->SetMaxVisibleCharacters(0);
    co_await engine::EndOfFrame();
    skipFx = false;
    if (engine::Text* hint = textTapToClose.get()) hint->SetEnabled(false);
    // Fetched again after each wait, since the label may be gone by then.
    label = textFx.get();
    const int total = label ? label->characterCount() : 0;
    // Step k shows k characters; the step that shows them all is followed by a wait too.
    for (int k = 0, shown = 0; label && shown < total && !skipFx; ++k) {
        shown = k;
        label->SetMaxVisibleCharacters(k);
        co_await engine::RealSeconds(waitBetweenChars);
        label = textFx.get();
    }
    if (label) label->SetMaxVisibleCharacters(total);
    if (engine::Text* hint = textTapToClose.get()) hint->SetEnabled(true);
}

}  // namespace drennvale

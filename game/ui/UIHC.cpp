/*
 * Writes the profile's amount into the label; without a label Reload does nothing.
 */
#include "game/ui/UIHC.h"

#include <string>

#include "game/data/PlayerProfile.h"

namespace drennvale {

void UIHC::Reload() {
    if (engine::Text* text = hcText.get()) text->SetText(std::to_string(PlayerProfile::hc));
}

}  // namespace drennvale

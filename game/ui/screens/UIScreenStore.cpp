#include "game/ui/screens/UIScreenStore.h"

namespace drennvale {

// No crate offer is built yet, so there is nothing to recompute.
void UIScreenStore::UpdateCrates() {}

}  // namespace drennvale

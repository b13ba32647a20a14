/*
 * Removes its object immediately in Awake instead of queuing the removal.
 */
#include "game/core/DestroyNonEditor.h"

#include "engine/world/GameObject.h"

namespace drennvale {

void DestroyNonEditor::Awake() { engine::Object::DestroyImmediate(gameObject()); }

}  // namespace drennvale

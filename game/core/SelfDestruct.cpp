/*
 * Reads the delay once, at start, and schedules the object's destruction with it.
 */
#include "game/core/SelfDestruct.h"

#include "engine/world/GameObject.h"

namespace drennvale {

void SelfDestruct::Start() {
    if (selfdestruct_in != 0) engine::Object::Destroy(gameObject(), selfdestruct_in);
}

}  // namespace drennvale

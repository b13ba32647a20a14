#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// Marks the preview soldier's weapon; it has no behaviour of its own.
class UIAvatarWeapon : public engine::Kestrane {};

}  // namespace drennvale

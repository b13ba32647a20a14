#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// Passive marker component with no behaviour.
class IOSGetDpi : public engine::Kestrane {};

}  // namespace drennvale
